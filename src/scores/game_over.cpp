// The game-over screen: drawn over the field, answered by a click or a key.
#include "scores/game_over.h"

#include <allegro.h>

#include <cstdio>

#include "base/play_constants.h"
#include "base/state.h"
#include "base/ticks.h"
#include "display/display.h"
#include "display/input.h"
#include "display/quit_prompt.h"
#include "game/big_text.h"
#include "game/feedback.h"
#include "game/screen_loop.h"
#include "scores/score_table.h"
#include "settings/display_keys.h"
#include "settings/settings.h"
#include "stages/levels.h"
#include "stages/scenery.h"

namespace {

// Shows the result of a lost game in a panel over the field and waits for an answer.
// show_game_over takes a snapshot of the result, and the screen loop then draws from that snapshot
// and passes events to over_respond until over_done sees the answer. The snapshot and the answer
// live in file-level variables because the loop's callbacks get no other context, so they must be
// set before each run.
constexpr int PANEL_LEFT = 140, PANEL_TOP = 140, PANEL_RIGHT = 499, PANEL_BOTTOM = 339;
constexpr int PANEL_ALPHA = 208;
constexpr int FRAME_COLOUR = 0xFFFFFF;
// The middle of the panel: (140 + 499) / 2, rounded up.
constexpr int TEXT_X = 320;

constexpr int TITLE_Y = 158, TITLE_SCALE = 3, TITLE_COLOUR = 0xFF0000;
constexpr int SCORE_Y = 204, SCORE_SCALE = 2, SCORE_COLOUR = 0xFFFFFF;
constexpr int STAGE_Y = 238, STAGE_COLOUR = 0xFFE500;
constexpr int NAME_Y = 252, NAME_COLOUR = 0xFFFFFF;
constexpr int PLACE_Y = 278, PLACE_COLOUR = 0x00E100, NO_PLACE_COLOUR = 0xC8C8C8;
constexpr int HINT_Y = 314, HINT_COLOUR = 0xC8C8C8;

// 11 to 13 must be caught before the last digit is looked at, or 11 would become "11st"; 21 still
// gives "21st".
const char* ordinal_suffix(int n) {
    if (n % 100 >= 11 && n % 100 <= 13) return "th";
    switch (n % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

}  // namespace

// The stage is the furthest one reached, which need not be the current one. Stage and place count
// from 0, and a negative place means outside the top ten.
GameOver game_over_now() { return GameOver{score, feedback.furthest_stage, score_place(score)}; }

// Place 0 reads "1st place in the top ten!".
void place_text(int place, char* out, size_t size) {
    if (place < 0)
        std::snprintf(out, size, "Not in the top ten");
    else
        std::snprintf(out, size, "%d%s place in the top ten!", place + 1, ordinal_suffix(place + 1));
}

// Draws from back to front, starting with the field, so each call rebuilds the whole picture. The
// -1 given to the text calls leaves their background transparent, so the panel shows between the
// letters.
void draw_game_over(const GameOver& over) {
    draw_field();
    notice_panel(back_buffer, PANEL_LEFT, PANEL_TOP, PANEL_RIGHT, PANEL_BOTTOM, PANEL_ALPHA, FRAME_COLOUR);
    big_text_centre(back_buffer, "GAME OVER", TEXT_X, TITLE_Y, TITLE_COLOUR, TITLE_SCALE);
    // One buffer serves several lines in turn, so each text must be drawn before the next is
    // formatted into it.
    char line[48];
    std::snprintf(line, sizeof line, "SCORE %lu", static_cast<unsigned long>(over.score));
    big_text_centre(back_buffer, line, TEXT_X, SCORE_Y, SCORE_COLOUR, SCORE_SCALE);
    std::snprintf(line, sizeof line, "Stage reached: %d", over.stage + 1);
    textout_centre_ex(back_buffer, font, line, TEXT_X, STAGE_Y, STAGE_COLOUR, -1);
    textout_centre_ex(back_buffer, font, stage_name(over.stage), TEXT_X, NAME_Y, NAME_COLOUR, -1);
    place_text(over.place, line, sizeof line);
    textout_centre_ex(back_buffer, font, line, TEXT_X, PLACE_Y, over.place < 0 ? NO_PLACE_COLOUR : PLACE_COLOUR, -1);
    textout_centre_ex(back_buffer, font, "Click or press a key...", TEXT_X, HINT_Y, HINT_COLOUR, -1);
}

// F11 changes the display and leaves the screen up.
bool game_over_answer(int scancode, bool click) { return click || (scancode != 0 && scancode != KEY_F11); }

namespace {

GameOver shown_over;
int answered_key;  // the key that went on, 0 for a click
bool answered;

// Scancode 0 stands for "no key", so other events, such as the right mouse button, come out as
// neither click nor key and leave the screen up.
bool over_respond(const InputEvent& event) {
    const bool click = event.kind == EVENT_BUTTON && event.button == MOUSE_BUTTON_1;
    const int scancode = event.kind == EVENT_KEY ? event.scancode : 0;
    if (game_over_answer(scancode, click)) {
        answered = true;
        answered_key = scancode;
    }
    return true;
}

void over_draw() { draw_game_over(shown_over); }
bool over_done() { return answered; }

// The null entry is the tick function: nothing on this screen moves by itself, and only an answer
// changes its state.
constexpr Screen GAME_OVER_SCREEN = {SCREEN_GAME_OVER, over_respond, nullptr, over_draw, over_done, true, false, true, GATHER_KEYS | GATHER_MOUSE};

}  // namespace

void show_game_over() {
    // Lives fall to -1 only when the last one is lost, so a game left with lives in hand gets no
    // panel.
    if (lives >= 0 || program_ending || run_settings.classic_screens) return;
    // Taken once, before the loop, so every redraw shows the same score, stage and place.
    shown_over = game_over_now();
    // Still true from the previous game over; left so, over_done would end the screen at once.
    answered = false;
    answered_key = 0;
    // Keys typed in play and a button still held from it are no answer (the loop's start).
    run_screen(GAME_OVER_SCREEN);
    // The title must not take the click for a start, nor the name entry a held key for typing.
    while (input_button_down(MOUSE_BUTTON_1) || (answered_key && input_key_down(answered_key))) wait_for_tick();
    // Must follow the wait above, so that keys typed while it lasted are forgotten too.
    input_forget_typed_keys();
    discard_waiting_ticks();
}
