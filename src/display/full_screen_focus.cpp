// The X input focus, looked at over a connection of the game's own while in full screen: a move
// to another window is the player switching away.
#include "display/full_screen_focus.h"

#include <X11/Xlib.h>

#include <chrono>

#include "base/clock.h"

namespace {

constexpr std::chrono::milliseconds LOOK_EVERY{250};

Display* own_link;      // opened on the first full screen; kept for the run
bool watching;
bool known;             // `game_focus` holds the focus the game had
Window game_focus;
bool away;              // the focus is elsewhere and that was told once
ClockTime next_look;

}  // namespace

void watch_full_screen_focus(bool full_screen) {
    watching = full_screen;
    forget_full_screen_focus();
    if (watching && !own_link) own_link = XOpenDisplay(nullptr);
}

bool full_screen_focus_moved() {
    if (!watching || !own_link) return false;
    const ClockTime now = clock_now();
    if (now < next_look) return false;
    next_look = now + LOOK_EVERY;
    Window focus = None;
    int revert_to = 0;
    XGetInputFocus(own_link, &focus, &revert_to);
    if (!known) {
        game_focus = focus;
        known = true;
        return false;
    }
    if (focus == game_focus) {
        away = false;
        return false;
    }
    if (away) return false;
    away = true;
    return true;
}

void forget_full_screen_focus() {
    known = false;
    away = false;
}
