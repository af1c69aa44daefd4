// The P pause and the Escape quit prompt, drawn straight on the screen over the last frame.
#include "game/pause.h"

#include "base/state.h"
#include "base/ticks.h"
#include "display/display.h"
#include "display/input.h"
#include "display/window_events.h"

namespace {

constexpr int PAUSE_X = 500, PAUSE_Y = 450;
constexpr int PAUSE_COLOUR = 0xC20000;

constexpr int PROMPT_LEFT = 205, PROMPT_TOP = 220, PROMPT_RIGHT = 430, PROMPT_BOTTOM = 258;
constexpr int PROMPT_COLOUR = 0x000000;
constexpr int FRAME_LEFT = 206, FRAME_TOP = 221, FRAME_RIGHT = 429, FRAME_BOTTOM = 257;
constexpr int FRAME_COLOUR = 0xFFFFFF;
constexpr int PROMPT_TEXT_X = 320, PROMPT_LINE1_Y = 230, PROMPT_LINE2_Y = 240;
constexpr int PROMPT_TEXT_COLOUR = 0xE0E0E0;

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
        while (!input_key_down(KEY_P)) wait_for_tick();
        spin_until_released(KEY_P);
        forget_focus_loss();  // the player is back: a switch away during the pause is over
    }
    clear_keybuf();
}

// The window's close button asks as Escape does, and confirms as a second Escape.
bool quit_prompt() {
    if (!input_key_down(KEY_ESC) && !input_close_requested()) return false;
    return ask_to_quit();
}

bool ask_to_quit() {
    rectfill(screen, PROMPT_LEFT, PROMPT_TOP, PROMPT_RIGHT, PROMPT_BOTTOM, PROMPT_COLOUR);
    rect(screen, FRAME_LEFT, FRAME_TOP, FRAME_RIGHT, FRAME_BOTTOM, FRAME_COLOUR);
    textout_centre_ex(screen, font, "Press [ESC] again to exit,", PROMPT_TEXT_X, PROMPT_LINE1_Y,
                      PROMPT_TEXT_COLOUR, OPAQUE);
    textout_centre_ex(screen, font, "any other key to continue .", PROMPT_TEXT_X, PROMPT_LINE2_Y,
                      PROMPT_TEXT_COLOUR, OPAQUE);
    show_picture();
    spin_until_released(KEY_ESC);
    for (;;) {
        clear_keybuf();  // the Escape that opened the prompt must not count as another key
        wait_for_tick();
        if (input_key_down(KEY_ESC) || input_close_requested()) {
            spin_until_released(KEY_ESC);
            clear_keybuf();
            return true;
        }
        if (input_keypressed()) return false;
    }
}
