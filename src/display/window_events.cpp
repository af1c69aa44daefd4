// The window's close button and focus changes, caught by the library's callbacks on its own
// thread and handed to the game loop as flags.
#include "display/window_events.h"

#include <allegro.h>

#include <atomic>

namespace {

std::atomic<bool> close_requested{false};
std::atomic<bool> focus_lost{false};

void on_close_button() { close_requested = true; }
END_OF_FUNCTION(on_close_button)

void on_switch_out() { focus_lost = true; }
END_OF_FUNCTION(on_switch_out)

}  // namespace

void install_window_events() {
    set_close_button_callback(on_close_button);
    // In the background the game keeps its timer and draws its pause label; switching away
    // is what pauses it.
    if (set_display_switch_mode(SWITCH_BACKGROUND) != 0) set_display_switch_mode(SWITCH_BACKAMNESIA);
    set_display_switch_callback(SWITCH_OUT, on_switch_out);
}

bool take_close_request() { return close_requested.exchange(false); }

bool take_focus_loss() { return focus_lost.exchange(false); }

void forget_focus_loss() { focus_lost = false; }
