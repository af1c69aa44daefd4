// The P pause and the quit prompt of a game, drawn straight on the screen over the last frame.
#include "game/pause.h"

#include "base/play_constants.h"
#include "base/state.h"
#include "base/ticks.h"
#include "display/display.h"
#include "display/input_events.h"
#include "display/input_gamepad.h"
#include "display/input.h"
#include "display/release_wait.h"
#include "display/pointer_hold.h"
#include "display/quit_prompt.h"
#include "display/window_events.h"
#include "settings/display_keys.h"

namespace {

constexpr int PAUSE_X = 500, PAUSE_Y = 450;
constexpr int PAUSE_COLOUR = 0xC20000;

constexpr int HINT_X = PAUSE_X - 24, HINT_Y = PAUSE_Y + 12;
constexpr int HINT_COLOUR = 0xA0A0A0;

// The release must be seen at once. The player holds the key meanwhile, so the ticks of that
// time are not play time.
void wait_for_release(int scancode) {
    wait_until_key_up(scancode);
    discard_waiting_ticks();
}

}  // namespace

void draw_pause_label() { draw_pause_label_on(screen, "P or click: go on"); }

void draw_pause_label_on(BITMAP* bmp, const char* hint) {
    textout_ex(bmp, font, "**PAUSED**", PAUSE_X, PAUSE_Y, PAUSE_COLOUR, OPAQUE);
    textout_ex(bmp, font, hint, HINT_X, HINT_Y, HINT_COLOUR, OPAQUE);
}

void check_pause() {
    // Switching away from the window pauses the game as P does, and so does pulling out the
    // gamepad in use. A tap of P quicker than a frame is seen in the keyboard buffer.
    const bool tapped = input_key_typed(KEY_P);
    const bool pad = input_pad_lost() || input_pad_pressed(PAD_BUTTON_START);
    if (input_focus_lost() || input_key_down(KEY_P) || tapped || pad) {
        wait_for_release(KEY_P);
        hold_pointer(false);  // the player may leave the window now
        draw_pause_label();
        show_picture();
        start_events(GATHER_MOUSE);
        while (!input_key_down(KEY_P)) {
            wait_for_tick();
            if (close_prompt()) break;
            if (take_left_click()) {  // a click goes on, as P does, and the gamepad's A or Start
                wait_until_buttons_up();  // the click that goes on must not launch a ball
                break;
            }
            // F11 keeps the pause in the other mode: the frame and the label again.
            if (check_full_screen_key()) {
                show_frame();
                draw_pause_label();
                show_picture();
            }
        }
        wait_for_release(KEY_P);
        forget_focus_loss();  // the player is back: a switch away during the pause is over
    }
    input_forget_typed_keys();
}

// A second Escape in a game ends the game; the close button's prompt ends the program.
bool quit_prompt() {
    const bool closed = input_close_requested();
    if (!closed && !input_key_down(KEY_ESC) && !input_pad_pressed(PAD_BUTTON_BACK)) return false;
    return ask_to_quit(closed, false);
}

bool ask_to_quit() { return ask_to_quit(false, false); }

