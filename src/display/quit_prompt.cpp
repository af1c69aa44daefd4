// The quit prompt over whatever the screen shows, and the close button's answer on the
// screens that wait.
#include "display/quit_prompt.h"

#include <allegro.h>

#include "base/state.h"
#include "base/ticks.h"
#include "display/buttons.h"
#include "display/display.h"
#include "display/input_events.h"
#include "display/input.h"
#include "display/release_wait.h"
#include "display/pointer_hold.h"
#include "display/window_events.h"

bool program_ending = false;

namespace {

constexpr int PROMPT_LEFT = 205, PROMPT_TOP = 220, PROMPT_RIGHT = 430, PROMPT_BOTTOM = 258;
constexpr int PROMPT_COLOUR = 0x000000;
constexpr int FRAME_LEFT = 206, FRAME_TOP = 221, FRAME_RIGHT = 429, FRAME_BOTTOM = 257;
constexpr int FRAME_COLOUR = 0xFFFFFF;
constexpr int PROMPT_TEXT_X = 320, PROMPT_LINE1_Y = 230, PROMPT_LINE2_Y = 240;
constexpr int PROMPT_TEXT_COLOUR = 0xE0E0E0;

// The release must be seen at once. The ticks of that time are not play time.
void wait_for_escape_release() {
    wait_until_key_up(KEY_ESC);
    discard_waiting_ticks();
}

// The answers for the mouse, under the box: the player without keys quits or goes on here.
constexpr ScreenButton QUIT_BUTTON = {213, 264, 313, 281, "Quit"};
constexpr ScreenButton GO_ON_BUTTON = {322, 264, 422, 281, "Go on"};

void draw_quit_prompt(bool by_close) {
    rectfill(screen, PROMPT_LEFT, PROMPT_TOP, PROMPT_RIGHT, PROMPT_BOTTOM, PROMPT_COLOUR);
    rect(screen, FRAME_LEFT, FRAME_TOP, FRAME_RIGHT, FRAME_BOTTOM, FRAME_COLOUR);
    // The close button's question says how to answer it with the close button.
    textout_centre_ex(screen, font, by_close ? "Close again or Esc to exit," : "Press [ESC] again to exit,",
                      PROMPT_TEXT_X, PROMPT_LINE1_Y, PROMPT_TEXT_COLOUR, OPAQUE);
    textout_centre_ex(screen, font, "any other key to continue .", PROMPT_TEXT_X, PROMPT_LINE2_Y,
                      PROMPT_TEXT_COLOUR, OPAQUE);
    show_picture();
}

// The button under the pointer is lit, as on every other screen: 1 Quit, 0 Go on, -1 none.
int lit_button = -2;
void light_buttons() {
    const int x = picture_mouse_x(), y = picture_mouse_y();
    const int lit = over_button(QUIT_BUTTON, x, y) ? 1 : over_button(GO_ON_BUTTON, x, y) ? 0 : -1;
    if (lit == lit_button) return;
    lit_button = lit;
    draw_button(screen, QUIT_BUTTON, lit == 1);
    draw_button(screen, GO_ON_BUTTON, lit == 0);
    show_picture();
}

}  // namespace

bool ask_to_quit(bool by_close, bool waiting) {
    BITMAP* under = waiting ? create_bitmap(SCREEN_W_PX, SCREEN_H_PX) : nullptr;
    if (under) blit(screen, under, 0, 0, 0, 0, SCREEN_W_PX, SCREEN_H_PX);
    // The prompt reads the player even over a recorded game being watched.
    const InputSource source = input_source;
    input_source = INPUT_LIVE;
    hold_pointer(false);  // the answer may be a click
    draw_quit_prompt(by_close);
    lit_button = -2;
    light_buttons();
    wait_for_escape_release();
    bool confirmed = false;
    start_events(GATHER_MOUSE);  // a click before the prompt is no answer to it
    for (;;) {
        input_forget_typed_keys();  // the Escape that opened the prompt must not count as another key
        wait_for_tick();
        const bool closed = input_close_requested();
        gather_events(GATHER_MOUSE);
        light_buttons();
        int clicked = -1;
        for (InputEvent event; clicked < 0 && take_event(&event);)
            clicked = event.kind == EVENT_KEY  // the gamepad's: B or Back quits, A or Start goes on
                          ? (event.scancode == KEY_ESC ? 1 : 0)
                          : button_clicked(QUIT_BUTTON, event) ? 1 : button_clicked(GO_ON_BUTTON, event) ? 0 : -1;
        if (clicked >= 0) swallow_buttons_until_up();  // the click answers the prompt only
        if (clicked == 0) break;
        if (input_key_down(KEY_ESC) || closed || clicked == 1) {
            wait_for_escape_release();
            input_forget_typed_keys();
            confirmed = true;
            if (by_close || closed) program_ending = true;
            break;
        }
        if (input_keypressed()) break;
    }
    if (waiting && !confirmed) input_forget_typed_keys();  // the key that went on answers nothing else
    input_source = source;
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
