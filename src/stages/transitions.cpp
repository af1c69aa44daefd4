// Moving between stages, and completing the game after the 32nd.
#include "stages/transitions.h"

#include <cstdint>

#include "base/state.h"
#include "base/ticks.h"
#include "display/display.h"
#include "base/play_constants.h"
#include "display/input_events.h"
#include "display/input.h"
#include "display/release_wait.h"
#include "display/quit_prompt.h"
#include "play/balls.h"
#include "play/capsules.h"
#include "stages/effects.h"
#include "stages/played_stages.h"
#include "stages/run_setup.h"
#include "stages/scenery.h"

namespace {

constexpr int PENALTY_PER_STAGE = 10;  // 10 x (stage index + 10)
constexpr int PENALTY_BASE_STAGES = 10;
constexpr float RETURN_X = 620.0f;     // a returning ball comes in from the right
constexpr float RETURN_VX = -8.1234f;

constexpr int8_t MOST_LIVES = INT8_MAX;  // one more would wrap to a negative count and end the game

constexpr int BOX_LEFT = 180, BOX_TOP = 190, BOX_RIGHT = 458, BOX_BOTTOM = 288;
constexpr int BOX_COLOUR = 0x000000;
constexpr int FRAME_COLOUR = 0xFFFFFF;  // one pixel inside the box's edge
constexpr int TEXT_X = 320;

struct BoxLine {
    const char* text;
    int y;
    int colour;
};

// Under the box, for a player with only a mouse.
constexpr int CLICK_HINT_Y = BOX_BOTTOM + 6, CLICK_HINT_COLOUR = 0xA0A0A0;

constexpr BoxLine COMPLETION_LINES[] = {
    {"Congratulations!", 200, 0xFF0000},
    {"You broke all them bricks.", 230, 0xFFFFFF},
    {"Thanks for playing.", 240, 0xFFFFFF},
    {"Press any key to continue...", 270, 0xC8C8C8},
};

void draw_completion_box() {
    rectfill(screen, BOX_LEFT, BOX_TOP, BOX_RIGHT, BOX_BOTTOM, BOX_COLOUR);
    rect(screen, BOX_LEFT + 1, BOX_TOP + 1, BOX_RIGHT - 1, BOX_BOTTOM - 1, FRAME_COLOUR);
    for (const BoxLine& line : COMPLETION_LINES)
        textout_centre_ex(screen, font, line.text, TEXT_X, line.y, line.colour, BACKGROUND_COLOUR);
    textout_centre_ex(screen, font, "or click", TEXT_X, CLICK_HINT_Y, CLICK_HINT_COLOUR, BACKGROUND_COLOUR);
    show_picture();
}

// Only a key pressed after the box appeared dismisses it, or a click. The close button asks
// meanwhile.
void wait_for_box_answer() {
    input_forget_typed_keys();
    start_events(GATHER_MOUSE);  // a button held from play is no answer
    bool leaving = false, clicked = false;
    while (!input_keypressed() && !leaving && !clicked) {
        leaving = close_prompt();
        wait_for_tick();
        clicked = take_left_click();  // as any key does
    }
    if (clicked) wait_until_buttons_up();  // the click must not launch the ball served next
    else if (!leaving) input_readkey();
}

}  // namespace

void advance_stage() {
    const int next = next_played_stage(current_stage);
    if (next == STAGE_COUNT) {
        complete_game();
        return;
    }
    current_stage = static_cast<uint16_t>(next);
    reset_balls_for_stage();
    build_stage_scenery();
    clear_capsules();
    clear_effects();
}

void retreat_stage(int slot) {
    Ball& ball = balls[slot];
    ball.carried = 1;
    reset_balls_for_stage();
    ball.x = RETURN_X;
    ball.vx = RETURN_VX;
    ball.held = 0;
    balls_in_play = 1;

    uint32_t penalty = PENALTY_PER_STAGE * (current_stage + PENALTY_BASE_STAGES);
    if (score > penalty) score -= penalty;

    current_stage = static_cast<uint16_t>(previous_played_stage(current_stage));
    clear_capsules();
    clear_effects();
    build_stage_scenery();
}

void complete_game() {
    draw_completion_box();
    // A recorded game never waits, and leaves the keys and buttons to the screen that shows it.
    if (input_source == INPUT_LIVE) wait_for_box_answer();

    set_up_run(RUN_AFTER_COMPLETION);
    if (lives < MOST_LIVES) lives++;
    score += COMPLETION_BONUS;
    discard_waiting_ticks();  // the wait for the key and the reload are not play time
}
