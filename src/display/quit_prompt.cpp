// The quit prompt over whatever the screen shows, and the close button's answer on the
// screens that wait.
#include "display/quit_prompt.h"

#include <allegro.h>

#include "base/state.h"
#include "base/ticks.h"
#include "display/display.h"
#include "display/input.h"
#include "display/window_events.h"

bool program_ending = false;

namespace {

constexpr int PROMPT_LEFT = 205, PROMPT_TOP = 220, PROMPT_RIGHT = 430, PROMPT_BOTTOM = 258;
constexpr int PROMPT_COLOUR = 0x000000;
constexpr int FRAME_LEFT = 206, FRAME_TOP = 221, FRAME_RIGHT = 429, FRAME_BOTTOM = 257;
constexpr int FRAME_COLOUR = 0xFFFFFF;
constexpr int PROMPT_TEXT_X = 320, PROMPT_LINE1_Y = 230, PROMPT_LINE2_Y = 240;
constexpr int PROMPT_TEXT_COLOUR = 0xE0E0E0;

// Busy wait: the release must be seen at once. The ticks of that time are not play time.
void spin_until_escape_released() {
    while (input_key_down(KEY_ESC)) {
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

}  // namespace

bool ask_to_quit(bool by_close, bool waiting) {
    BITMAP* under = waiting ? create_bitmap(SCREEN_W_PX, SCREEN_H_PX) : nullptr;
    if (under) blit(screen, under, 0, 0, 0, 0, SCREEN_W_PX, SCREEN_H_PX);
    // The prompt reads the player even over a recorded game being watched.
    const InputSource source = input_source;
    input_source = INPUT_LIVE;
    draw_quit_prompt();
    spin_until_escape_released();
    bool confirmed = false;
    for (;;) {
        clear_keybuf();  // the Escape that opened the prompt must not count as another key
        wait_for_tick();
        const bool closed = input_close_requested();
        if (input_key_down(KEY_ESC) || closed) {
            spin_until_escape_released();
            clear_keybuf();
            confirmed = true;
            if (by_close || closed) program_ending = true;
            break;
        }
        if (input_keypressed()) break;
    }
    input_source = source;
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

bool close_prompt() { return take_close_request() && ask_to_quit(true, true); }
