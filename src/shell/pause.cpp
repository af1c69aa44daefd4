// The P pause and the Escape quit prompt, drawn straight on the screen over the last frame.
#include "shell/pause.h"

#include "display/display.h"
#include "display/display_keys.h"
#include "display/window_events.h"
#include "shell/game_loop.h"
#include "shell/input.h"
#include "shell/state.h"

bool program_ending = false;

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

// The prompt reads the player live even while a recorded game is watched.
void spin_until_escape_released() {
    while (key[KEY_ESC]) {
    }
    discard_waiting_ticks();
}

void draw_quit_prompt() {
    rectfill(screen, PROMPT_LEFT, PROMPT_TOP, PROMPT_RIGHT, PROMPT_BOTTOM, PROMPT_COLOUR);
    rect(screen, FRAME_LEFT, FRAME_TOP, FRAME_RIGHT, FRAME_BOTTOM, FRAME_COLOUR);
    textout_centre_ex(screen, font, "Press [ESC] again to exit,", PROMPT_TEXT_X, PROMPT_LINE1_Y,
                      PROMPT_TEXT_COLOUR, OPAQUE);
    textout_centre_ex(screen, font, "any other key to continue .", PROMPT_TEXT_X, PROMPT_LINE2_Y,
                      PROMPT_TEXT_COLOUR, OPAQUE);
    show_picture();
}

// The prompt over whatever the screen shows. A prompt the close button opened, or confirmed,
// leaves the program. On "continue" a screen that waits (`waiting`: the pause, the name entry,
// a box, a page) gets its picture back and the key is spent; a game's frame loop draws its next
// frame over the prompt and keeps the key in the buffer, as it always has.
bool ask_to_quit(bool by_close, bool waiting) {
    BITMAP* under = waiting ? create_bitmap(SCREEN_W_PX, SCREEN_H_PX) : nullptr;
    if (under) blit(screen, under, 0, 0, 0, 0, SCREEN_W_PX, SCREEN_H_PX);
    draw_quit_prompt();
    spin_until_escape_released();
    bool confirmed = false;
    for (;;) {
        clear_keybuf();  // the Escape that opened the prompt must not count as another key
        wait_for_tick();
        const bool closed = take_close_request();
        if (key[KEY_ESC] || closed) {
            spin_until_escape_released();
            clear_keybuf();
            confirmed = true;
            if (by_close || closed) program_ending = true;
            break;
        }
        if (keypressed()) break;
    }
    if (waiting && !confirmed) clear_keybuf();
    if (under) {
        if (!confirmed) {
            blit(under, screen, 0, 0, 0, 0, SCREEN_W_PX, SCREEN_H_PX);
            show_picture();
        }
        destroy_bitmap(under);
    }
    return confirmed;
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

bool close_prompt() { return take_close_request() && ask_to_quit(true, true); }
