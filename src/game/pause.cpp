// The P pause and the quit prompt of a game, drawn straight on the screen over the last frame.
#include "game/pause.h"

#include "base/state.h"
#include "base/ticks.h"
#include "display/display.h"
#include "display/input.h"
#include "display/quit_prompt.h"
#include "display/window_events.h"
#include "settings/display_keys.h"

namespace {

constexpr int PAUSE_X = 500, PAUSE_Y = 450;
constexpr int PAUSE_COLOUR = 0xC20000;

// Busy wait: the release must be seen at once. The player holds the key meanwhile, so the
// ticks of that time are not play time.
void spin_until_released(int scancode) {
    while (input_key_down(scancode)) {
    }
    discard_waiting_ticks();
}

}  // namespace

void draw_pause_label() {
    textout_ex(screen, font, "**PAUSED**", PAUSE_X, PAUSE_Y, PAUSE_COLOUR, OPAQUE);
}

void check_pause() {
    // Switching away from the window pauses the game as P does.
    if (input_focus_lost() || input_key_down(KEY_P)) {
        spin_until_released(KEY_P);
        draw_pause_label();
        show_picture();
        while (!input_key_down(KEY_P)) {
            wait_for_tick();
            if (close_prompt()) break;
            // F11 keeps the pause in the other mode: the frame and the label again.
            if (check_full_screen_key()) {
                show_frame();
                draw_pause_label();
                show_picture();
            }
        }
        spin_until_released(KEY_P);
        forget_focus_loss();  // the player is back: a switch away during the pause is over
    }
    clear_keybuf();
}

// A second Escape in a game ends the game; the close button's prompt ends the program.
bool quit_prompt() {
    const bool closed = input_close_requested();
    if (!closed && !input_key_down(KEY_ESC)) return false;
    return ask_to_quit(closed, false);
}

bool ask_to_quit() { return ask_to_quit(false, false); }

