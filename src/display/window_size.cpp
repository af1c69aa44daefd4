// The window's size hints and its size, through the library's own connection to the X server.
#include "display/window_size.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>

#include <chrono>

#include "base/state.h"
#include "display/display.h"

namespace {

constexpr std::chrono::milliseconds LOOK_EVERY{250};
std::chrono::steady_clock::time_point next_look;

// The window the desktop manages; the library draws in a child of it.
Window managed_window() { return _xwin.display ? _xwin.wm_window : 0; }

// The window manager's maximised states, read from the window or asked of the manager.
constexpr const char* MAXIMISED[] = {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"};

bool maximised(Window window) {
    const Atom state = XInternAtom(_xwin.display, "_NET_WM_STATE", False);
    Atom kind = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(_xwin.display, window, state, 0, 64, False, XA_ATOM, &kind, &format, &count,
                           &after, &data) != Success || !data)
        return false;
    int found = 0;
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    for (const char* name : MAXIMISED) {
        const Atom wanted = XInternAtom(_xwin.display, name, False);
        for (unsigned long i = 0; i < count; i++) found += atoms[i] == wanted;
    }
    XFree(data);
    return found == 2;
}

// The manager forgets a window's maximised state when the library fixes its size; asked
// again, it keeps the window as it is.
void ask_to_stay_maximised(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(_xwin.display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;  // add
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(_xwin.display, MAXIMISED[0], False));
    event.xclient.data.l[2] = static_cast<long>(XInternAtom(_xwin.display, MAXIMISED[1], False));
    event.xclient.data.l[3] = 1;  // from an application
    XSendEvent(_xwin.display, DefaultRootWindow(_xwin.display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

bool was_maximised;    // when the desktop last gave the window its size
bool maximised_shown;  // the mode set is the maximised window's

}  // namespace

void let_window_grow() {
    const Window window = managed_window();
    if (!window) return;
    XLOCK();
    if (XSizeHints* hints = XAllocSizeHints()) {
        long supplied = 0;
        XGetWMNormalHints(_xwin.display, window, hints, &supplied);
        hints->flags &= ~PMaxSize;
        hints->flags |= PMinSize;
        hints->min_width = SCREEN_W_PX;
        hints->min_height = SCREEN_H_PX;
        XSetWMNormalHints(_xwin.display, window, hints);
        XFree(hints);
    }
    if (was_maximised) ask_to_stay_maximised(window);
    maximised_shown = was_maximised;
    was_maximised = false;
    XUNLOCK();
    next_look = std::chrono::steady_clock::now() + LOOK_EVERY;
}

bool window_given_size(int& width, int& height) {
    const Window window = managed_window();
    if (!window || !real_screen || display_shown.full_screen) return false;
    const auto now = std::chrono::steady_clock::now();
    if (now < next_look) return false;
    next_look = now + LOOK_EVERY;
    Window root = 0;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    XLOCK();
    const Status known = XGetGeometry(_xwin.display, window, &root, &x, &y, &w, &h, &border, &depth);
    was_maximised = known && maximised(window);
    XUNLOCK();
    if (!known) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    // Given back its size, the window may still have the maximised one: the manager kept that
    // as the size to go back to. The scale's own size, then.
    if (maximised_shown && !was_maximised) {
        width = SCREEN_W_PX * display_shown.scale;
        height = SCREEN_H_PX * display_shown.scale;
    }
    if (width == real_screen->w && height == real_screen->h) return false;
    return width >= SCREEN_W_PX && height >= SCREEN_H_PX;
}
