// The window's close button and focus changes, caught by the library's callbacks on its own
// thread and handed to the game loop as flags.
#include "display/window_events.h"

#include <allegro.h>

#include <atomic>
#include <chrono>

#include "base/clock.h"
#include "display/display.h"
#include "display/full_screen_focus.h"

namespace {

std::atomic<bool> close_requested{false};
std::atomic<bool> focus_lost{false};
// Until then a switch-out may be the game's own mode change moving the focus, not the player.
std::atomic<std::chrono::steady_clock::rep> quiet_until{0};
// A window's switch-out in that time, not yet followed by a switch-in. The old window's
// switch-out of a mode change is followed by the new window's switch-in; a player who switches
// away at once is not, and counts once the quiet time is over.
std::atomic<bool> out_while_quiet{false};
// The mode install_window_events saw, for the callbacks: they run on the library's own thread,
// which must not read display_shown while a mode change writes it.
std::atomic<bool> in_a_window{true};

std::chrono::steady_clock::rep now() { return clock_now().time_since_epoch().count(); }

void on_close_button() { close_requested = true; }
END_OF_FUNCTION(on_close_button)

void on_switch_out() {
    if (now() >= quiet_until)
        focus_lost = true;
    else if (in_a_window)  // in full screen the X focus watch tells a real switch
        out_while_quiet = true;
}
END_OF_FUNCTION(on_switch_out)

// Where the library keeps nothing of a screen switched away from, all of it is shown again.
void on_switch_in() {
    out_while_quiet = false;
    show_everything_again();
}
END_OF_FUNCTION(on_switch_in)

}  // namespace

void install_window_events() {
    quiet_until = now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(MODE_CHANGE_QUIET).count();
    focus_lost = false;
    out_while_quiet = false;
    in_a_window = !display_shown.full_screen;
    set_close_button_callback(on_close_button);
    // In the background the game keeps its timer and draws its pause label; switching away
    // is what pauses it.
    if (set_display_switch_mode(SWITCH_BACKGROUND) != 0) set_display_switch_mode(SWITCH_BACKAMNESIA);
    set_display_switch_callback(SWITCH_OUT, on_switch_out);
    set_display_switch_callback(SWITCH_IN, on_switch_in);
    watch_full_screen_focus(display_shown.full_screen);
}

bool take_close_request() { return close_requested.exchange(false); }

bool take_focus_loss() {
    if (now() >= quiet_until) {
        if (out_while_quiet.exchange(false)) focus_lost = true;
        if (full_screen_focus_moved()) focus_lost = true;
    }
    return focus_lost.exchange(false);
}

void forget_focus_loss() {
    focus_lost = false;
    out_while_quiet = false;
    forget_full_screen_focus();
}
