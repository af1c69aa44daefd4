// Holds the pointer through an X pointer grab on the library's own connection, so the library
// still receives every motion and button of it.
#include "display/pointer_hold.h"

#include <allegro.h>
#include <xalleg.h>

#include "display/display.h"

namespace {

bool holding;

}  // namespace

void hold_pointer(bool held) {
    held = held && !display_shown.full_screen && _xwin.display && _xwin.window;
    if (held == holding) return;
    XLOCK();
    if (held) {
        constexpr unsigned EVENTS = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
        // Refused while the window is not viewable or another client holds the pointer: the
        // next pass asks again.
        holding = XGrabPointer(_xwin.display, _xwin.window, True, EVENTS, GrabModeAsync, GrabModeAsync,
                               _xwin.window, None, CurrentTime) == GrabSuccess;
    } else {
        XUngrabPointer(_xwin.display, CurrentTime);
        holding = false;
    }
    XFlush(_xwin.display);
    XUNLOCK();
}
