// Capsules: spawning into slots, blinking, collection by a ball's centre, and every power-up.
#include <cstdlib>
#include <string>

#include "play/capsules.h"
#include "play_support.h"

namespace {

using play_test::f;

class Capsules : public play_test::PlayTest {
protected:
    // Ball `slot`, already in play, collects a capsule of `kind` left on the cell under its
    // centre, in the frame's capsule update.
    static void collect(int kind, int slot) {
        const Ball& ball = balls[slot];
        // Adding 8 gives the centre of the 16-pixel ball, and the field starts two rows down the
        // screen. For a ball at 222.5, 180.25 the centre is 230.5, 188.25: column 14, row 5 - 2 =
        // 3.
        const int col = static_cast<int>(static_cast<double>(ball.x) + 8) / CELL_W;
        const int row = static_cast<int>(static_cast<double>(ball.y) + 8) / CELL_H - 2;
        spawn_capsule(col, row, kind);
        update_capsules();
    }
};

TEST_F(Capsules, SpawnFillsTheFirstFreeSlotWithItsBlinkTimes) {
    const struct {
        int kind, a, b;
    } kinds[] = {{CAPSULE_BROAD, 100, 104},      {CAPSULE_GLUE, 100, 104}, {CAPSULE_LASER, 100, 104},
                 {CAPSULE_EXTRA_BALL, 100, 104}, {CAPSULE_TRIPLE_BALL, 100, 104},
                 {CAPSULE_BOMB, 5, 10},          {CAPSULE_DOUBLE_SCORE, 15, 30}};
    // With slot 0 taken, the first capsule must go to slot 1, and each later one to the slot
    // after.
    capsules[0].active = 1;
    int slot = 1;
    for (const auto& k : kinds) {
        // A used slot may hold an old count; spawning has to start it at 0, or the new capsule
        // would begin in the middle of a blink.
        capsules[slot].blink_counter = 77;
        spawn_capsule(3 + slot, slot % GRID_ROWS, k.kind);
        const Capsule& c = capsules[slot];
        EXPECT_EQ(c.active, 1) << k.kind;
        // Capsules keep screen pixels, not cells: slot 1 holds column 4, so x 64, and row 1, so y
        // (1 + 2) * 32 = 96.
        EXPECT_EQ(c.x, (3 + slot) * 16) << k.kind;
        EXPECT_EQ(c.y, (slot % GRID_ROWS + 2) * 32) << k.kind;
        EXPECT_EQ(c.kind, k.kind);
        EXPECT_EQ(c.blink_a, k.a) << k.kind;
        EXPECT_EQ(c.blink_b, k.b) << k.kind;
        EXPECT_EQ(c.blink_counter, 0) << k.kind;
        slot++;
    }
}

TEST_F(Capsules, NoSlotNoCapsuleAndClearFreesThemAll) {
    for (int i = 0; i < CAPSULE_SLOTS; i++) spawn_capsule(i, 0, CAPSULE_GLUE);
    Capsule before[CAPSULE_SLOTS];
    std::copy(std::begin(capsules), std::end(capsules), before);
    // With the slots full the new capsule is dropped quietly, and none of the old ones gives way
    // to it.
    spawn_capsule(30, 5, CAPSULE_BOMB);
    for (int i = 0; i < CAPSULE_SLOTS; i++) {
        EXPECT_EQ(capsules[i].x, before[i].x);
        EXPECT_EQ(capsules[i].kind, CAPSULE_GLUE);
    }
    clear_capsules();
    for (const Capsule& c : capsules) EXPECT_EQ(c.active, 0);
    spawn_capsule(30, 5, CAPSULE_BOMB);
    EXPECT_EQ(capsules[0].kind, CAPSULE_BOMB);
}

TEST_F(Capsules, BlinkShowsTheSecondImageLateInEachCycle) {
    // The cycle is blink_b + 1 frames and the second image starts at blink_a + 1. The bomb's 5 and
    // 10 give 11 frames, with the first image in frames 0 to 5 and the second in 6 to 10.
    const struct {
        int kind, cycle, second_from;
    } kinds[] = {{CAPSULE_LASER, 105, 101}, {CAPSULE_BOMB, 11, 6}, {CAPSULE_DOUBLE_SCORE, 31, 16}};
    for (const auto& k : kinds) {
        clear_capsules();
        spawn_capsule(10, 3, k.kind);
        const int first = object_colour(OBJ_CAPSULE_FIRST + 2 * k.kind);
        const int second = object_colour(OBJ_CAPSULE_FIRST + 2 * k.kind + 1);
        // Two full cycles and three frames more, so that an error of one frame at the wrap would
        // show.
        for (int frame = 0; frame < 2 * k.cycle + 3; frame++) {
            clear_buffer();
            update_capsules();
            int phase = frame % k.cycle;
            int expected = phase >= k.second_from ? second : first;
            ASSERT_EQ(pixel(back_buffer, 160, 160), expected) << "kind " << k.kind << " frame " << frame;
            ASSERT_EQ(pixel(back_buffer, 175, 191), expected);
        }
    }
}

// A ball's top left corner, and whether its centre, 8 further right and down, falls in the
// capsule's cell.
struct CentreCase {
    float x, y;
    bool collects;
};

TEST_F(Capsules, BallCollectsWhenItsCentreIsInTheCell) {
    // Capsule on column 10, row 3: x 160..175, y 160..191.
    const CentreCase cases[] = {
        {152.0f, 150.0f, false},  // centre (160, 158): the band above
        {152.0f, 152.0f, true},   // centre (160, 160)
        {151.9f, 152.0f, false},  // centre x 159.9
        {167.9f, 183.9f, true},   // centre (175.9, 191.9)
        {168.0f, 170.0f, false},  // centre x 176
        {160.0f, 184.0f, false},  // centre y 192
    };
    for (const CentreCase& c : cases) {
        play_test::fresh_balls();
        clear_capsules();
        spawn_capsule(10, 3, CAPSULE_DOUBLE_SCORE);
        // The timer is the visible effect of this kind, so it starts from zero for each case.
        double_timer = 0;
        put_ball(5, c.x, c.y, 0.0f, 0.0f);
        update_capsules();
        EXPECT_EQ(capsules[0].active, c.collects ? 0 : 1) << c.x << ", " << c.y;
        EXPECT_EQ(double_timer, c.collects ? 1000 : 0) << c.x << ", " << c.y;
    }
}

TEST_F(Capsules, HeldBallCollectsOnColumnOneAndTheCapsuleIsDrawnOnceMore) {
    spawn_capsule(1, 4, CAPSULE_DOUBLE_SCORE);  // y 192..223
    // The held ball's centre is 24, 208: column 1, row 4. The carried ball's centre is in the same
    // cell.
    balls[0] = Ball{1, 0, 1, 16.0f, 200.0f, 2.0f, 0.0f};
    balls[3] = Ball{0, 1, 0, 20.0f, 200.0f, 2.0f, 0.0f};  // carried: never collects
    double_timer = 400;
    update_capsules();
    EXPECT_EQ(capsules[0].active, 0);
    EXPECT_EQ(double_timer, 1000) << "set, not added";
    // The update that frees the slot still draws the capsule; it is gone from the screen one frame
    // later.
    EXPECT_EQ(pixel(back_buffer, 16, 192), object_colour(OBJ_CAPSULE_FIRST + 2 * CAPSULE_DOUBLE_SCORE));
    clear_buffer();
    update_capsules();
    EXPECT_EQ(pixel(back_buffer, 16, 192), BACKGROUND_COLOUR);
}

TEST_F(Capsules, OnlyActiveBallsCollectAndTheFirstOneWins) {
    spawn_capsule(10, 3, CAPSULE_EXTRA_BALL);
    balls[1] = Ball{0, 1, 0, 155.0f, 165.0f, 3.0f, 0.0f};  // carried
    put_ball(2, 155.0f, 165.0f, -4.3f, -2.7f);
    // Balls 2 and 6 both have their centres in the cell. The lower slot wins, which the clone's x
    // of 155 instead of 156 shows.
    put_ball(6, 156.0f, 166.0f, 1.0f, 1.0f);
    update_capsules();
    // The clone goes to slot 0 and comes from ball 2 (its speeds' whole parts are 4 and 2).
    EXPECT_EQ(balls[0].active, 1);
    EXPECT_EQ(balls[0].x, 155.0f);
    EXPECT_GE(balls[0].vx, 4.0f);
    EXPECT_EQ(balls_in_play, 3);
}

// What a paddle power-up should leave behind: the mode, the height, the banner and the sound.
struct PaddlePower {
    int kind;
    int mode, height;
    const char* text;
    int sound;  // -1: none
};

TEST_F(Capsules, PaddlePowerUpsSetModeHeightBannerAndSound) {
    const PaddlePower cases[] = {
        {CAPSULE_BROAD, PADDLE_BROAD, 64, "BROAD", OBJ_SND_BROAD},
        {CAPSULE_GLUE, PADDLE_GLUE, 32, "GLUE", -1},
        {CAPSULE_LASER, PADDLE_LASER, 32, "LASER", OBJ_SND_LASER},
    };
    put_ball(0, 200.0f, 200.0f, 0.0f, 0.0f);
    for (const PaddlePower& c : cases) {
        fake::reset();
        // Starting from a broad paddle shows that glue and laser bring the height back to 32 and
        // do not merely leave it alone.
        paddle_mode = PADDLE_BROAD;  // a power-up running already is replaced
        paddle_height = 64;
        banner_timer = 3;
        laser_x = 200;
        collect(c.kind, 0);
        EXPECT_EQ(paddle_mode, c.mode) << c.text;
        EXPECT_EQ(paddle_height, c.height) << c.text;
        EXPECT_STREQ(banner_text, c.text);
        EXPECT_EQ(banner_timer, 1024) << c.text;
        EXPECT_EQ(laser_x, 200) << "a shot in flight goes on";
        if (c.sound < 0) {
            EXPECT_TRUE(fake::sounds.empty()) << c.text;
        } else {
            ASSERT_EQ(fake::sounds.size(), 1u) << c.text;
            EXPECT_EQ(fake::sounds[0].sample, res_sample(c.sound));
            EXPECT_EQ(fake::sounds[0].volume, 255);
            EXPECT_EQ(fake::sounds[0].pan, 127);
            EXPECT_EQ(fake::sounds[0].frequency, 1000);
        }
    }
}

TEST_F(Capsules, CloneSpeedsTakeTheWholeMagnitudeAndTwoRandomTenths) {
    put_ball(3, 222.5f, 180.25f, -4.3f, -2.7f);
    // The same seed gives the same numbers, so the two draws are taken here first and then
    // repeated by the clone. This holds while collecting draws nothing before them and the
    // horizontal speed is drawn first.
    srand(7);
    const int r1 = rand() % 10;
    const int r2 = rand() % 10;
    srand(7);
    collect(CAPSULE_EXTRA_BALL, 3);
    const Ball& clone = balls[0];
    EXPECT_EQ(clone.active, 1);
    EXPECT_EQ(clone.carried, 0);
    EXPECT_EQ(clone.x, 222.5f);
    EXPECT_EQ(clone.y, 180.25f);
    // The sign and fraction of the collecting ball are dropped: -4.3 gives 4, plus 0.0 to 0.9 from
    // the draw. A clone therefore heads right and down whichever way its source was going.
    EXPECT_EQ(clone.vx, f(r1 / 10.0 + 4));
    EXPECT_EQ(clone.vy, f(r2 / 10.0 + 2));
    EXPECT_EQ(balls_in_play, 2);
    // Over many draws the speeds stay in 4.0..4.9 and 2.0..2.9.
    for (int n = 0; n < 200; n++) {
        // Slot 0 is freed so that the next clone lands there again, and so that the last one,
        // lying on the same cell, does not collect in place of ball 3. The count of balls is left
        // to grow and is not checked after this.
        balls[0].active = 0;
        collect(CAPSULE_EXTRA_BALL, 3);
        EXPECT_GE(balls[0].vx, 4.0f);
        EXPECT_LE(balls[0].vx, 4.9f + 1e-6f);
        EXPECT_GE(balls[0].vy, 2.0f);
        EXPECT_LE(balls[0].vy, 2.9f + 1e-6f);
    }
}

TEST_F(Capsules, TripleBallAddsThreeClonesOfTheCollectingBall) {
    put_ball(5, 300.0f, 200.0f, 3.0f, -2.0f);
    collect(CAPSULE_TRIPLE_BALL, 5);
    EXPECT_EQ(balls_in_play, 4);
    // Clones take the lowest free slots and pass over the collecting ball in slot 5, so slot 3
    // stays empty.
    for (int slot : {0, 1, 2}) {
        EXPECT_EQ(balls[slot].active, 1) << "slot " << slot;
        EXPECT_EQ(balls[slot].x, 300.0f) << "slot " << slot;
        EXPECT_EQ(balls[slot].y, 200.0f) << "slot " << slot;
    }
    EXPECT_EQ(balls[3].active, 0);
}

TEST_F(Capsules, TripleBallWithTwoFreeSlotsAddsTwo) {
    for (int i = 0; i < BALL_SLOTS; i++) put_ball(i, 100.0f + i, 200.0f, 3.0f, 1.0f);
    // Its centre of 308, 208 is in column 19, while the others are in columns 6 to 8; otherwise
    // ball 0 would collect first.
    balls[2].x = 300.0f;  // alone on its cell
    balls[7].active = 0;   // free
    balls[20].active = 0;  // carried: its slot is taken and it will not come back
    balls[20].carried = 1;
    // Two balls were taken out by hand, so the count is set to match. Two clones bring it back to
    // 32, and the third finds no slot.
    balls_in_play = 30;
    collect(CAPSULE_TRIPLE_BALL, 2);
    EXPECT_EQ(balls_in_play, 32);
    EXPECT_EQ(balls[7].active, 1);
    EXPECT_EQ(balls[7].x, 300.0f);
    EXPECT_EQ(balls[20].active, 1);
    EXPECT_EQ(balls[20].carried, 0);
    EXPECT_EQ(balls[20].x, 300.0f);

    collect(CAPSULE_EXTRA_BALL, 2);
    EXPECT_EQ(balls_in_play, 32) << "no slot: used up without effect";
}

// The grid cell the bomb lies on.
struct BombCase {
    int col, row;
};

TEST_F(Capsules, BombBlastsThenHitsItsTwentyFiveCellsRowByRowThenSounds) {
    // Two opposite corners, where much of the blast falls outside the grid, and a cell one column
    // from the left edge.
    const BombCase cases[] = {{0, 0}, {39, 10}, {1, 5}};
    for (const BombCase& b : cases) {
        play_test::fresh_balls();
        clear_capsules();
        put_ball(0, static_cast<float>(CELL_W * b.col), static_cast<float>(CELL_H * (b.row + 2)), 0.0f, 0.0f);
        collect(CAPSULE_BOMB, 0);
        std::string name = "bomb at " + std::to_string(b.col) + ", " + std::to_string(b.row);
        ASSERT_EQ(fake::effects_added.size(), 1u) << name;
        const EffectAdded& blast = fake::effects_added[0];
        EXPECT_EQ(blast.col, b.col) << name;
        EXPECT_EQ(blast.row, b.row + 2) << name << ": a screen row";
        EXPECT_EQ(blast.counter, 21);
        EXPECT_EQ(blast.kind, EFFECT_BLAST);
        // The effect records how many brick hits came before it, which fixes the order: blast,
        // hits, sound.
        EXPECT_EQ(blast.hits_before, 0u) << name << ": the blast comes before any hit";
        // There are 25 hits even in a corner: for cell 0, 0 they run from -2, -2 to 2, 2. The bomb
        // does not clip its square, so the brick hit must cope with cells outside the grid.
        ASSERT_EQ(fake::brick_hits.size(), 25u) << name;
        int n = 0;
        for (int row = b.row - 2; row <= b.row + 2; row++)
            for (int col = b.col - 2; col <= b.col + 2; col++) {
                EXPECT_EQ(fake::brick_hits[n].col, col) << name << " hit " << n;
                EXPECT_EQ(fake::brick_hits[n].row, row) << name << " hit " << n;
                EXPECT_EQ(fake::brick_hits[n].sounds_before, 0u) << name << ": the bomb sounds last";
                n++;
            }
        ASSERT_EQ(fake::sounds.size(), 1u) << name;
        EXPECT_EQ(fake::sounds[0].sample, res_sample(OBJ_SND_BOMB));
        EXPECT_EQ(fake::sounds[0].volume, 255);
        EXPECT_EQ(fake::sounds[0].pan, 127);
        EXPECT_EQ(fake::sounds[0].frequency, 1000);
    }
}

TEST_F(Capsules, BombAtTheEdgeBreaksOnlyTheCellsThatExist) {
    int8_t* grid = stages[0].grid;
    // More than the four bricks placed, so breaking two cannot bring the count to zero.
    stages[0].bricks_left = 10;
    grid[grid_index(0, 0)] = 1;
    grid[grid_index(2, 2)] = 1;
    grid[grid_index(3, 0)] = 1;   // out of reach
    grid[grid_index(1, 10)] = 1;  // row 10 of the column: nowhere near row 0
    spawn_capsule(0, 0, CAPSULE_BOMB);
    put_ball(0, 0.0f, 60.0f, 3.0f, 0.0f);  // centre (8, 68): the capsule's cell
    update_capsules();
    // The bomb's slot may be empty or already hold a capsule of another kind; either way the bomb
    // is gone.
    EXPECT_TRUE(capsules[0].active == 0 || capsules[0].kind != CAPSULE_BOMB) << "collected";
    ASSERT_EQ(fake::brick_hits.size(), 25u);
    EXPECT_EQ(grid[grid_index(0, 0)], 0);
    EXPECT_EQ(grid[grid_index(2, 2)], 0);
    EXPECT_EQ(grid[grid_index(3, 0)], 1);
    // A row above the grid turned into an index unchecked could land on another column's cell, so
    // this brick has to survive.
    EXPECT_EQ(grid[grid_index(1, 10)], 1);
}

}  // namespace
