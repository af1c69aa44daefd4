// The heads-up display in the top and bottom strips, and the double-score countdown.
#include "game/hud.h"

#include <cstdio>
#include <cstring>

#include "base/assists.h"
#include "base/resources.h"
#include "base/state.h"

namespace {

// Draws the score, lives, push meter, stage and assist mark from the shared game state into the
// back buffer, and the double-score bar while its timer runs. It does more than draw: each call
// also takes one frame off that timer, so it must run just once per frame of play or the double
// score lasts a different time.
constexpr int SCORE_X = 16, SCORE_Y = 8;
constexpr int SCORE_COLOUR = 0xFFFFFF;


constexpr int PUSH_LABEL_X = 16, PUSH_LABEL_Y = 450;
constexpr int PUSH_LABEL_COLOUR = 0xE0E0E0;

constexpr int STAGE_X = 300, STAGE_Y = 450;
constexpr int STAGE_COLOUR = 0xFFFFFF;

constexpr int PUSH_BAR_X = 52, PUSH_BAR_TOP = 450, PUSH_BAR_BOTTOM = 458;
constexpr int PUSH_BAR_COLOUR = 0xFF0000;

constexpr int DOUBLE_LABEL_X = 128, DOUBLE_LABEL_Y = 8;
constexpr int DOUBLE_LABEL_COLOUR = 0xFFE500;
constexpr int DOUBLE_BAR_X = 146, DOUBLE_BAR_TOP = 8, DOUBLE_BAR_BOTTOM = 15;
constexpr int DOUBLE_BAR_COLOUR = 0xCDB200;
constexpr int DOUBLE_FRAMES_PER_PIXEL = 64;

// Right of the stage number, where the bottom strip is empty: the speed and the extra lives.
constexpr int ASSIST_X = 408, ASSIST_Y = 450;
constexpr int ASSIST_COLOUR = 0x8FC8FF;

void draw_assist_mark() {
    if (!any_assist(game_assists)) return;
    char text[32];
    std::snprintf(text, sizeof text, "ASSIST %d%%", game_assists.speed_percent);
    // Appended after the first part, with the size cut by what is already used: 80 percent and 2
    // lives give "ASSIST 80% +2".
    if (game_assists.extra_lives)
        std::snprintf(text + std::strlen(text), sizeof text - std::strlen(text), " +%d", game_assists.extra_lives);
    textout_ex(back_buffer, font, text, ASSIST_X, ASSIST_Y, ASSIST_COLOUR, OPAQUE);
}

}  // namespace

void draw_hud() {
    textprintf_ex(back_buffer, font, SCORE_X, SCORE_Y, SCORE_COLOUR, OPAQUE, "SCORE %lu",
                  static_cast<unsigned long>(score));
    // Draws nothing at 0 or -1 lives.
    for (int i = 0; i < lives; i++)
        draw_sprite(back_buffer, res_bitmap(OBJ_LIFE_ICON), LIFE_X + LIFE_SPACING * i, LIFE_Y);
    textout_ex(back_buffer, font, "PUSH", PUSH_LABEL_X, PUSH_LABEL_Y, PUSH_LABEL_COLOUR, OPAQUE);
    textprintf_ex(back_buffer, font, STAGE_X, STAGE_Y, STAGE_COLOUR, OPAQUE, "STAGE %d",
                  current_stage + 1);
    // Both end columns are filled, so an empty meter still shows a line one pixel wide at 52, and
    // 10 fills 52 to 62.
    rectfill(back_buffer, PUSH_BAR_X, PUSH_BAR_TOP, PUSH_BAR_X + push_meter, PUSH_BAR_BOTTOM,
             PUSH_BAR_COLOUR);
    draw_assist_mark();
    if (double_timer > 0) {
        textout_ex(back_buffer, font, "x2", DOUBLE_LABEL_X, DOUBLE_LABEL_Y, DOUBLE_LABEL_COLOUR,
                   OPAQUE);
        rectfill(back_buffer, DOUBLE_BAR_X, DOUBLE_BAR_TOP,
                 DOUBLE_BAR_X + double_timer / DOUBLE_FRAMES_PER_PIXEL, DOUBLE_BAR_BOTTOM,
                 DOUBLE_BAR_COLOUR);
        // Lowered after drawing, so a timer of 1 is still shown once; below 64 the bar is a single
        // column.
        double_timer--;
    }
}
