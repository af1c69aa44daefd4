// The window's class and icon, handed to the library's X11 port before it makes the window.
#include "display/window_identity.h"

#include <allegro.h>

// The X11 port's own hooks, which its public headers do not declare.
extern "C" {
extern char** allegro_icon;
void xwin_set_window_name(const char* name, const char* group);
}

namespace {

// The instance and class names of WM_CLASS, as the desktop entry's StartupWMClass names them.
constexpr char WINDOW_INSTANCE[] = "quelb";
constexpr char WINDOW_CLASS[] = "Quelb";

}  // namespace

const char* const* window_icon = nullptr;

void name_window_for_desktop() {
    xwin_set_window_name(WINDOW_INSTANCE, WINDOW_CLASS);
    // The library only reads the lines, when it makes the window.
    if (window_icon) allegro_icon = const_cast<char**>(window_icon);
}
