// Stage transitions: advancing, retreating with its penalty, and completing the game.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/file_places.h"
#include "base/resources.h"
#include "base/state.h"
#include "stages/effects.h"
#include "stages/levels.h"
#include "stages/scenery.h"
#include "stages/transitions.h"
#include "stages_support.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

using namespace stage_test;

// Drives advance_stage, retreat_stage and complete_game from a prepared global state and checks
// what they leave in it. A transition changes current_stage, rebuilds the scenery, frees the
// effects, drops the capsules and brings balls back in, so a test spoils these first to make the
// change visible. Advancing from stage 31 completes the game, which reads the level file again and
// waits for a key. The Completion tests therefore need a level file in the working folder and a
// queued key before they call it.
void fill_effects() {
    for (int i = 0; i < EFFECT_SLOTS; i++) add_effect(i, 0, 10, EFFECT_FLASH);
}

bool all_effects_free() {
    // A counter of -1 marks a free slot; the tests first occupy the slots through fill_effects, so
    // that this has something to prove.
    for (const Effect& e : effects)
        if (e.counter != -1) return false;
    return true;
}

class Transitions : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        clear_effects();
    }
};

TEST_F(Transitions, AdvanceBuildsTheNextStageAndFreesTheEffects) {
    current_stage = 3;
    put(4, 2, 2, 5);
    put(4, 3, 2, BRICK_SOLID);
    put(4, 4, 2, BRICK_ARMOURED);
    stages[4].barrier_hits = 6;
    fill_effects();
    advance_stage();
    EXPECT_EQ(current_stage, 4);
    // Three bricks were placed and the solid one does not count. Pixel (32, 64) below is the
    // corner of cell (2, 2), whose type 5 shows image 4.
    EXPECT_EQ(stages[4].bricks_left, 2);
    EXPECT_EQ(stages[4].barrier_hits, 6);
    EXPECT_EQ(pixel(brick_layer, 32, 64), brick_image_colour(4));
    EXPECT_EQ(pixel(backdrop_layer, 0, 32), backdrop_tile_colour(0, 0));
    EXPECT_TRUE(all_effects_free());
}

TEST_F(Transitions, AdvanceBringsTheCarriedBallsAndDropsTheCapsules) {
    current_stage = 9;
    // The first three values are active, carried and held. A carried ball is out of play until the
    // next stage brings it in, which is why balls_in_play starts at 0 and ends at 2; slot 4 is not
    // carried and stays out.
    balls[2] = {0, 1, 0, 650.0f, 120.0f, 3.5f, 0.5f};
    balls[7] = {0, 1, 0, 641.0f, 300.0f, 2.0f, -1.0f};
    balls[4] = {0, 0, 0, -20.0f, 200.0f, -3.0f, 0.0f};  // lost at the left earlier
    balls_in_play = 0;
    capsules[3].active = 1;
    capsules[15].active = 1;
    advance_stage();
    EXPECT_EQ(current_stage, 10);
    EXPECT_EQ(balls_in_play, 2);
    for (int i = 0; i < BALL_SLOTS; i++) {
        EXPECT_EQ(balls[i].active, i == 2 || i == 7) << i;
        EXPECT_EQ(balls[i].carried, 0) << i;
    }
    // A carried ball enters at the left edge with its height and velocity unchanged, whatever x it
    // left with.
    EXPECT_EQ(balls[2].x, 17.0f);
    EXPECT_EQ(balls[2].y, 120.0f);
    EXPECT_EQ(balls[2].vx, 3.5f);
    EXPECT_EQ(balls[7].y, 300.0f);
    for (const Capsule& c : capsules) EXPECT_EQ(c.active, 0);
}

TEST_F(Transitions, RetreatKeepsOnlyTheLostBall) {
    current_stage = 4;
    for (Ball& b : balls) b = {0, 0, 0, 100.0f, 100.0f, 1.0f, 1.0f};
    balls[5] = {0, 0, 1, -17.0f, 333.0f, -6.0f, 2.0f};
    capsules[0].active = 1;
    retreat_stage(5);
    for (int i = 0; i < BALL_SLOTS; i++) {
        EXPECT_EQ(balls[i].active, i == 5) << i;
        EXPECT_EQ(balls[i].carried, 0) << i;
    }
    EXPECT_EQ(balls[5].x, 620.0f);
    EXPECT_EQ(balls[5].y, 333.0f);
    EXPECT_EQ(balls[5].held, 0);
    EXPECT_EQ(balls_in_play, 1);
    EXPECT_EQ(capsules[0].active, 0);
}

TEST_F(Transitions, ARevisitedClearedStageShowsNoBarrier) {
    current_stage = 0;
    // The stage's grid is empty too, and advancing must not give the barrier new hits.
    stages[1].barrier_hits = 0;  // its bricks were all broken on an earlier visit
    advance_stage();
    EXPECT_EQ(stages[1].bricks_left, 0);
    clear_to_color(back_buffer, BACKGROUND_COLOUR);
    draw_field();
    EXPECT_EQ(pixel(back_buffer, 630, 200), backdrop_tile_colour(0, 1));
}

TEST_F(Transitions, RetreatPenaltyOnlyWhenTheScoreIsStrictlyGreater) {
    // The penalty is 100 plus 10 times the index of the stage being left: 110 for stage 1, 260 for
    // 16, 410 for 31. A score equal to the penalty is kept, so 110 stays 110 while 111 drops to 1.
    // The largest score has to be compared as unsigned, since as a signed number it would be -1
    // and escape the penalty.
    struct Case {
        int stage;
        uint32_t score;
        uint32_t expected;
    } cases[] = {
        {1, 500, 390}, {1, 110, 110}, {1, 111, 1}, {1, 0, 0}, {31, 410, 410}, {31, 1000, 590},
        {16, 0xFFFFFFFFu, 0xFFFFFFFFu - 260},
    };
    for (const Case& c : cases) {
        current_stage = c.stage;
        score = c.score;
        retreat_stage(0);
        EXPECT_EQ(score, c.expected) << "stage " << c.stage << " score " << c.score;
        EXPECT_EQ(current_stage, c.stage - 1);
    }
}

TEST_F(Transitions, RetreatBringsTheLostBallBackFromTheRight) {
    current_stage = 6;
    Ball& ball = balls[3];
    ball = {0, 0, 1, 2.5f, 250.25f, -3.0f, -1.75f};
    balls_in_play = 0;
    retreat_stage(3);
    EXPECT_EQ(ball.x, 620.0f);
    // The horizontal speed is set to a fixed value, not taken from the -3 the ball had, while
    // height and vertical speed carry over. The next check allows a few rounding steps, and its
    // constant differs by less than one step of a float this size.
    EXPECT_EQ(ball.vx, -8.1234f);
    EXPECT_FLOAT_EQ(ball.vx, -8.1233997f);
    EXPECT_EQ(ball.y, 250.25f);
    EXPECT_EQ(ball.vy, -1.75f);
    EXPECT_EQ(ball.held, 0);
    EXPECT_EQ(balls_in_play, 1);
}

TEST_F(Transitions, RetreatShowsTheBricksThatStillStand) {
    current_stage = 2;
    put(1, 0, 0, 3);
    put(1, 5, 5, BRICK_SOLID);
    // Stage 2 has another type in the same cell, so layers left over from it would show image 6 at
    // (0, 0) instead of image 2.
    put(2, 0, 0, 7);
    stages[1].barrier_hits = 4;
    fill_effects();
    retreat_stage(0);
    EXPECT_EQ(current_stage, 1);
    EXPECT_EQ(stages[1].bricks_left, 1);
    EXPECT_EQ(stages[1].barrier_hits, 4);
    EXPECT_EQ(pixel(brick_layer, 0, 0), brick_image_colour(2));
    EXPECT_EQ(pixel(brick_layer, 80, 160), brick_image_colour(7));
    EXPECT_EQ(pixel(backdrop_layer, 0, 32), backdrop_tile_colour(0, 1));
    EXPECT_TRUE(all_effects_free());
}

// Completion reads qlev.bof again; the fixture's working directory is a scratch folder.
class Completion : public Transitions {
protected:
    TempWorkDir dir;
    std::vector<unsigned char> level_file = std::vector<unsigned char>(LEVEL_FILE_BYTES);
    StageRecord loaded[STAGE_COUNT];

    void SetUp() override {
        Transitions::SetUp();
        // The mask keeps bits 0 and 3 of each half-byte: byte 1 is 29, or 0x1D, which becomes 0x19
        // and gives types 1 and 9.
        for (size_t i = 0; i < level_file.size(); i++)
            level_file[i] = static_cast<unsigned char>((i * 29 + i / 32) & 0x99);  // types 0, 1, 8, 9
        dir.write(LEVEL_FILE_NAME, level_file);
        load_levels();
        // Taken after loading and before the damage below, so it holds the decoded grids that
        // completion must bring back.
        std::memcpy(loaded, stages, sizeof stages);

        // A game played through: bricks broken, armoured ones rebuilt, barriers worn.
        for (int s = 0; s < STAGE_COUNT; s++) {
            for (int i = 0; i < GRID_CELLS; i += 3) stages[s].grid[i] = stages[s].grid[i] == 9 ? 1 : 0;
            stages[s].barrier_hits = s % 2;
        }
        current_stage = 31;
        score = 5000;
        lives = 3;
        paddle_height = 64;
        paddle_mode = PADDLE_BROAD;
        banner_timer = 300;
        banner_text = "BROAD";
        double_timer = 50;
        laser_x = 100;
        laser_y = 200;
        push_meter = 77;
        paddle_y = 150;
        for (Ball& b : balls) b = {1, 1, 0, 300.0f, 200.0f, 2.0f, 1.0f};
        balls_in_play = 0;
        for (Capsule& c : capsules) c = {1, 16, 96, 2, 3, 4, 1};
        fill_effects();
        clear_to_color(screen, 0x445566);
        // Keys typed during play must not dismiss the box, so completion has to empty the buffer
        // before it waits. The second queue supplies the key that arrives afterwards.
        fake::keys = {'a', 'b'};         // pressed before the box appeared
        fake::keys_after_clear = {'x'};  // pressed while it shows
    }
};

TEST_F(Completion, LeavingTheLastStageRestoresEveryStageAndGivesTheBonus) {
    srand(42);
    advance_stage();

    EXPECT_TRUE(fake::keys.empty());
    EXPECT_TRUE(fake::keys_after_clear.empty());
    // No key was asked for while none was waiting.
    EXPECT_EQ(fake::readkey_on_empty, 0);

    // The same seed replays the numbers that completion drew. This works only if the wall tiles
    // are drawn stage by stage and column by column, upper before lower, with no other rand call
    // before or between them.
    srand(42);
    for (int s = 0; s < STAGE_COUNT; s++) {
        EXPECT_EQ(std::memcmp(stages[s].grid, loaded[s].grid, GRID_CELLS), 0) << "stage " << s;
        EXPECT_EQ(stages[s].barrier_hits, 10 + s);
        for (int j = 0; j < WALL_COLUMNS; j++) {
            int upper = rand() % 3;
            int lower = rand() % 3;
            ASSERT_EQ(stages[s].wall_tiles[j][0], upper) << s << " " << j;
            ASSERT_EQ(stages[s].wall_tiles[j][1], lower) << s << " " << j;
        }
    }

    EXPECT_EQ(current_stage, 0);
    int counted = 0;
    for (int i = 0; i < GRID_CELLS; i++) counted += counts_as_breakable(loaded[0].grid[i]);
    EXPECT_EQ(stages[0].bricks_left, counted);
    for (int c = 0; c < GRID_COLS; c++)
        for (int r = 0; r < GRID_ROWS; r++) {
            int t = loaded[0].grid[grid_index(c, r)];
            // Reads the middle of each cell; an empty cell must show the mask colour, since type 0
            // has no image.
            ASSERT_EQ(pixel(brick_layer, 16 * c + 8, 32 * r + 16), t > 0 ? brick_image_colour(t - 1) : MASK_COLOUR);
        }
    EXPECT_EQ(pixel(top_wall, 0, 0), wall_tile_colour(stages[0].wall_tiles[0][0], 0));

    // All slots were active and carried before. One ball is left, held, because the new game
    // starts with a serve.
    for (int i = 0; i < BALL_SLOTS; i++) {
        EXPECT_EQ(balls[i].carried, 0) << i;
        EXPECT_EQ(balls[i].active, i == 0) << i;
    }
    EXPECT_EQ(balls[0].x, 16.0f);
    EXPECT_EQ(balls[0].y, 100.0f);
    EXPECT_EQ(balls[0].active, 1);
    EXPECT_EQ(balls[0].held, 1);
    EXPECT_EQ(balls_in_play, 1);
    for (const Capsule& c : capsules) {
        EXPECT_EQ(c.active, 0);
        EXPECT_EQ(c.blink_a, 100);
        EXPECT_EQ(c.blink_b, 104);
    }
    EXPECT_TRUE(all_effects_free());

    EXPECT_EQ(lives, 4);
    // 5000 from SetUp plus a bonus of 10000.
    EXPECT_EQ(score, 15000u);
    EXPECT_EQ(paddle_height, 32);
    EXPECT_EQ(paddle_mode, PADDLE_NORMAL);
    EXPECT_EQ(banner_timer, 0);
    EXPECT_EQ(double_timer, 0);
    EXPECT_EQ(laser_x, 0);
    EXPECT_EQ(laser_y, 0);
    // Left as they were.
    EXPECT_EQ(push_meter, 77);
    EXPECT_EQ(paddle_y, 150);
    EXPECT_STREQ(banner_text, "BROAD");
}

// A signed 8-bit count: one more life at 127 would wrap to -128 and end the game.
TEST_F(Completion, LivesStopAt127) {
    struct { int before, after; } cases[] = {{0, 1}, {126, 127}, {127, 127}};
    for (auto c : cases) {
        lives = c.before;
        // Each completion uses up one key, so a new one is queued for every round.
        fake::keys_after_clear = {'x'};
        complete_game();
        EXPECT_EQ(lives, c.after) << c.before;
    }
}

// Every pixel of the text's cells is the glyph colour or the cell background 1, and some are glyph.
void expect_text(const char* text, int y, int colour) {
    int w = text_length(font, text);
    int h = text_height(font);
    // Text is centred on x 320: one 128 pixels wide starts at x 256.
    int left = 320 - w / 2;
    int glyph = 0;
    for (int py = y; py < y + h; py++)
        for (int px = left; px < left + w; px++) {
            int p = pixel(screen, px, py);
            ASSERT_TRUE(p == colour || p == BACKGROUND_COLOUR) << text << " at " << px << "," << py;
            glyph += p == colour;
        }
    EXPECT_GT(glyph, 0) << text;
    // The box is filled with 0 and the text's cells with 1, so these pixels just outside fix the
    // text's left, right and top edges exactly.
    EXPECT_EQ(pixel(screen, left - 1, y), 0x000000) << text;
    EXPECT_EQ(pixel(screen, left + w, y), 0x000000) << text;
    EXPECT_EQ(pixel(screen, left, y - 1), 0x000000) << text;
}

TEST_F(Completion, BoxOnTheScreen) {
    fake::keys_after_clear = {'x'};  // the key that dismisses it
    complete_game();
    const int outside = 0x445566;
    // The box covers x 180..458, y 190..288, both ends included. These four points lie one pixel
    // outside it and keep the colour SetUp painted; the white frame runs one pixel inside the
    // edge, with black on both sides.
    EXPECT_EQ(pixel(screen, 179, 190), outside);
    EXPECT_EQ(pixel(screen, 180, 189), outside);
    EXPECT_EQ(pixel(screen, 459, 288), outside);
    EXPECT_EQ(pixel(screen, 458, 289), outside);
    EXPECT_EQ(pixel(screen, 180, 190), 0x000000);
    EXPECT_EQ(pixel(screen, 458, 288), 0x000000);
    EXPECT_EQ(pixel(screen, 300, 190), 0x000000);
    for (int x : {181, 300, 457}) {
        EXPECT_EQ(pixel(screen, x, 191), 0xFFFFFF) << x;
        EXPECT_EQ(pixel(screen, x, 287), 0xFFFFFF) << x;
    }
    for (int y : {191, 250, 287}) {
        EXPECT_EQ(pixel(screen, 181, y), 0xFFFFFF) << y;
        EXPECT_EQ(pixel(screen, 457, y), 0xFFFFFF) << y;
    }
    EXPECT_EQ(pixel(screen, 182, 192), 0x000000);
    EXPECT_EQ(pixel(screen, 456, 286), 0x000000);
    expect_text("Congratulations!", 200, 0xFF0000);
    expect_text("You broke all them bricks.", 230, 0xFFFFFF);
    expect_text("Thanks for playing.", 240, 0xFFFFFF);
    expect_text("Press any key to continue...", 270, 0xC8C8C8);
}

}  // namespace
