// The cards, the warning and the flash drawn over the frame after the rules.
#include "game/feedback.h"

#include <cstdio>

#include "base/play_constants.h"
#include "base/resources.h"
#include "base/state.h"
#include "game/big_text.h"
#include "game/hud.h"
#include "play/paddle.h"
#include "settings/settings.h"
#include "stages/levels.h"
#include "stages/transitions.h"

// Compares the stage, lives and score with those kept from the frame before, and turns a
// difference into a card, a warning or a flash that lasts a set number of frames. This one record
// holds both the kept values and the frame counters. It must be filled when a game starts, before
// the first show call; each such call then notes changes, draws what has frames left and counts it
// down by one.
Feedback feedback;

namespace {

constexpr int CARD_LEFT = 160, CARD_RIGHT = 479, CARD_TOP = 204, CARD_BOTTOM = 263;
constexpr int CARD_X = 320, HEADING_Y = 216, NAME_Y = 242;
constexpr int CARD_ALPHA = 200;
constexpr int CARD_FRAME_COLOUR = 0xFFFFFF;
constexpr int STAGE_HEADING_COLOUR = 0xFF0000;
constexpr int RETREAT_HEADING_COLOUR = 0xFFE500;
constexpr int NAME_COLOUR = 0xFFFFFF;
constexpr int TEXT_SCALE = 2;

constexpr int WARNING_X = 604;        // the arrows' middle, just left of the barrier
constexpr int WARNING_COLOURS[2] = {0xFF0000, 0xFFE500};
constexpr int BLINK_FRAMES = 6;       // on for six frames, off for six
constexpr int FLASH_COLOUR = 0xFFFFFF;
constexpr int FLASH_MARGIN = 2;

// Counts from the end of the effect: 48 / 6 = 8 is on, 47 to 42 give 7 and are off, 41 to 36 are
// on again.
bool blink_on(int frames_left) { return (frames_left / BLINK_FRAMES) % 2 == 0; }

// The returning ball: the one farthest right.
int returning_ball_y() {
    int found = -1;
    for (int i = 0; i < BALL_SLOTS; i++)
        if (balls[i].active && !balls[i].carried && (found < 0 || balls[i].x > balls[found].x)) found = i;
    // -1 when no ball is free of the paddle; the caller then starts no warning.
    return found < 0 ? -1 : static_cast<int>(balls[found].y) + BALL_HALF;
}

void start_card(int card) {
    feedback.card = card;
    feedback.card_stage = current_stage;
    feedback.card_frames = CARD_FRAMES;
}

void note_changes() {
    const int stage = current_stage;
    // A step back goes to a stage before; so does the completion, to the first, with its bonus.
    const bool completed = score >= feedback.seen_score + COMPLETION_BONUS;
    // The bonus tells two drops apart: from stage 31 to 0 with it brings a plain stage card,
    // without it the retreat card and the warning. While seen_stage is -1 no stage is lower, so a
    // game's first frame takes the second branch.
    if (stage < feedback.seen_stage && !completed) {
        start_card(CARD_RETREAT);
        feedback.warning_y = returning_ball_y();
        feedback.warning_frames = feedback.warning_y < 0 ? 0 : WARNING_FRAMES;
    } else if (stage != feedback.seen_stage) {
        start_card(CARD_STAGE);
    }
    // Lives below 0 end the game, so that loss gives no flash. The HUD fills places 0 to lives -
    // 1, so a drop from 3 to 2 makes place 2 the one just emptied.
    if (lives < feedback.seen_lives && lives >= 0) {
        feedback.flash_frames = FLASH_FRAMES;
        feedback.flash_life = lives;
    }
    if (stage > feedback.furthest_stage) feedback.furthest_stage = stage;
    // Stored last, as the tests above need the old values.
    feedback.seen_stage = stage;
    feedback.seen_lives = lives;
    feedback.seen_score = score;
}

void draw_card() {
    char heading[32];
    card_heading(feedback.card, feedback.card_stage, heading, sizeof heading);
    notice_panel(back_buffer, CARD_LEFT, CARD_TOP, CARD_RIGHT, CARD_BOTTOM, CARD_ALPHA, CARD_FRAME_COLOUR);
    big_text_centre(back_buffer, heading, CARD_X, HEADING_Y,
                    feedback.card == CARD_RETREAT ? RETREAT_HEADING_COLOUR : STAGE_HEADING_COLOUR, TEXT_SCALE);
    textout_centre_ex(back_buffer, font, stage_name(feedback.card_stage), CARD_X, NAME_Y, NAME_COLOUR, -1);
}

void draw_warning() {
    const int y = feedback.warning_y - 8;
    // The blink picks the colour, yellow when on and red when off, so the arrows stay visible
    // throughout.
    big_text_centre(back_buffer, "<<", WARNING_X, y, WARNING_COLOURS[blink_on(feedback.warning_frames)], TEXT_SCALE);
}

void draw_flash() {
    if (!blink_on(feedback.flash_frames)) return;
    BITMAP* pad = res_bitmap(OBJ_PADDLE_FIRST + paddle_mode);
    // Two nested outlines, one and two pixels out, make a thicker frame.
    for (int m = 1; m <= FLASH_MARGIN; m++)
        rect(back_buffer, PADDLE_X - m, paddle_y - m, PADDLE_X + pad->w - 1 + m, paddle_y + paddle_height - 1 + m,
             FLASH_COLOUR);
    // The life just lost shows again, blinking in a frame, at the end of the row.
    BITMAP* icon = res_bitmap(OBJ_LIFE_ICON);
    const int x = LIFE_X + LIFE_SPACING * feedback.flash_life;
    rect(back_buffer, x - FLASH_MARGIN, LIFE_Y - FLASH_MARGIN, x + icon->w - 1 + FLASH_MARGIN,
         LIFE_Y + icon->h - 1 + FLASH_MARGIN, FLASH_COLOUR);
    draw_sprite(back_buffer, icon, x, LIFE_Y);
}

}  // namespace

void start_feedback() { feedback = Feedback{CARD_NONE, 0, 0, 0, 0, 0, 0, -1, lives, score, current_stage}; }

void show_feedback() {
    if (run_settings.classic_screens) return;
    note_changes();
    if (feedback.card_frames > 0) {
        draw_card();
        feedback.card_frames--;
    }
    if (feedback.warning_frames > 0) {
        draw_warning();
        feedback.warning_frames--;
    }
    if (feedback.flash_frames > 0) {
        draw_flash();
        feedback.flash_frames--;
    }
}

void card_heading(int card, int stage, char* out, size_t size) {
    std::snprintf(out, size, card == CARD_RETREAT ? "BACK TO STAGE %d" : "STAGE %d", stage + 1);
}
