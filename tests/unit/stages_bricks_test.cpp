// Brick hits: sounds, layer patches, bricks_left and the barrier, points, the capsule roll.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/resources.h"
#include "base/state.h"
#include "play/sound.h"
#include "stages/bricks.h"
#include "stages/effects.h"
#include "stages/scenery.h"
#include "stages_support.h"
#include "support/game_fixture.h"

namespace {

using namespace stage_test;

// Drives hit_brick() on small hand-made grids and reads the results back from the shared game
// state: the stage records, the layers, the effect slots, the capsules, the score and the sounds
// the fake recorded. A typical test places bricks with put(), calls build(), hits a cell and
// compares. No frames are run here, so an effect that a hit starts stays as it was claimed. Random
// behaviour is checked by seeding rand() and replaying the same sequence beside the code under
// test.
void expect_sound(const SoundCall& s, int sample, int volume, int pan, int frequency) {
    EXPECT_EQ(s.sample, res_sample(sample));
    EXPECT_EQ(s.volume, volume);
    EXPECT_EQ(s.pan, pan);
    EXPECT_EQ(s.frequency, frequency);
    EXPECT_EQ(s.loop, 0);
}

// How many rand() draws `action` takes after srand(seed): the next value is looked up in
// the sequence the seed gives.
template <typename Action>
int draws_taken(unsigned seed, Action action) {
    srand(seed);
    action();
    // This draw comes right after those of the action, so its place in the replayed sequence is
    // their number: after two draws it is the third value, found at n == 2. The action must not
    // seed again itself. An equal value earlier in the sequence would give too low a count.
    int next = rand();
    srand(seed);
    for (int n = 0; n < 100; n++)
        if (rand() == next) return n;
    // Not among the first 100 values; -1 matches no expected count, so the caller's check fails.
    return -1;
}

// Each test starts on stage 4 with no live effect. The barrier starts at 12 hits, so one that has
// dropped to 0 can be told from one left alone.
class BrickHit : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        current_stage = 4;
        stages[4].barrier_hits = 12;
        clear_effects();
    }
    void build() { build_stage_scenery(); }
};

TEST_F(BrickHit, CellsOutsideTheGridAndEmptyCellsAreIgnored) {
    // The filled row and the corner brick give a wrapped or unchecked index something to hit; on
    // an empty grid such a hit would go unnoticed.
    for (int c = 0; c < GRID_COLS; c++) put(c, 0, 1);
    put(0, 10, 1);
    build();
    StageRecord before[STAGE_COUNT];
    std::memcpy(before, stages, sizeof stages);
    // The last cell, (5, 5), is inside the grid but empty. The lowest int is written as a
    // subtraction because 2147483648 does not fit an int.
    struct { int col, row; } cells[] = {{-1, 5}, {40, 0}, {3, 11}, {0, -1}, {-2147483647 - 1, 0},
                                         {5, 5}};
    EXPECT_EQ(draws_taken(1, [&] {
                  for (auto c : cells) hit_brick(c.col, c.row);
              }),
              0);  // no capsule roll either
    EXPECT_EQ(std::memcmp(before, stages, sizeof stages), 0);
    EXPECT_TRUE(fake::sounds.empty());
    EXPECT_EQ(score, 0u);
    EXPECT_EQ(effects[0].counter, -1);
}

TEST_F(BrickHit, SoundOfEveryTypeWithVolumePanAndFrequency) {
    for (int t = 1; t <= 15; t++) {
        put(10, 2, t);
        put(30, 2, 1);  // keeps bricks_left above 0, so only the brick's own sound plays
        build();
        fake::sounds.clear();
        hit_brick(10, 2);
        ASSERT_EQ(fake::sounds.size(), 1u) << "type " << t;
        if (t == BRICK_SOLID)
            expect_sound(fake::sounds[0], OBJ_SND_SOLID, 255, 64, 1000);
        else if (t == BRICK_ARMOURED)
            expect_sound(fake::sounds[0], OBJ_SND_ARMOURED, 255, 64, 1000);
        else
            expect_sound(fake::sounds[0], OBJ_SND_BRICK, 64, 64, 1000 + 16 * t);
        // Nothing counts the effects down here, so the flash or rebuild of this type would stay
        // live into the next pass.
        clear_effects();
    }
}

TEST_F(BrickHit, PanFollowsTheColumn) {
    // The pan is the brick's left edge, column * 16, divided by 2.5 and cut: column 1 gives 16 /
    // 2.5 = 6.4, so 6, and column 39 gives 624 / 2.5 = 249.6, so 249.
    struct { int col, pan; } cases[] = {{0, 0}, {1, 6}, {10, 64}, {20, 128}, {39, 249}};
    for (auto c : cases) {
        put(c.col, 0, BRICK_SOLID);
        fake::sounds.clear();
        hit_brick(c.col, 0);
        ASSERT_EQ(fake::sounds.size(), 1u);
        EXPECT_EQ(fake::sounds[0].pan, c.pan) << "column " << c.col;
    }
}

TEST_F(BrickHit, PlaySampleAtTruncatesTheXOverTwoAndAHalf) {
    // Truncation goes toward zero: -3 / 2.5 = -1.2 becomes -1, where rounding down would give -2.
    // The negative result is passed on without clamping.
    struct { int x, pan; } cases[] = {{0, 0}, {2, 0}, {3, 1}, {5, 2}, {637, 254}, {639, 255}, {-3, -1}};
    for (auto c : cases) {
        fake::sounds.clear();
        play_sample_at(OBJ_SND_WALL, 77, 1234, c.x);
        ASSERT_EQ(fake::sounds.size(), 1u);
        EXPECT_EQ(fake::sounds[0].sample, res_sample(OBJ_SND_WALL));
        EXPECT_EQ(fake::sounds[0].volume, 77);
        EXPECT_EQ(fake::sounds[0].frequency, 1234);
        EXPECT_EQ(fake::sounds[0].pan, c.pan) << "x " << c.x;
        EXPECT_EQ(fake::sounds[0].loop, 0);
    }
}

TEST_F(BrickHit, PlaySoundTakesThePanAsGiven) {
    // A pan of 213 would arrive as 85 if it were scaled like an x position.
    struct { int pan; } cases[] = {{0}, {127}, {213}, {255}};
    for (auto c : cases) {
        fake::sounds.clear();
        play_sound(OBJ_SND_PADDLE, 200, c.pan, 1016);
        ASSERT_EQ(fake::sounds.size(), 1u);
        EXPECT_EQ(fake::sounds[0].sample, res_sample(OBJ_SND_PADDLE));
        EXPECT_EQ(fake::sounds[0].volume, 200);
        EXPECT_EQ(fake::sounds[0].pan, c.pan);
        EXPECT_EQ(fake::sounds[0].frequency, 1016);
        EXPECT_EQ(fake::sounds[0].loop, 0);
    }
}

TEST_F(BrickHit, SolidOnlySounds) {
    put(7, 3, BRICK_SOLID);
    put(8, 3, 1);
    build();
    // Comparing the whole record covers the grid, bricks_left and barrier_hits in one go.
    StageRecord before = stages[4];
    EXPECT_EQ(draws_taken(1, [] { hit_brick(7, 3); }), 0);
    EXPECT_EQ(std::memcmp(&before, &stages[4], sizeof before), 0);
    // A cell is 16 pixels wide and 32 high, and a brick's image number is one below its type.
    EXPECT_EQ(pixel(brick_layer, 7 * 16, 3 * 32), brick_image_colour(7));
    EXPECT_EQ(pixel(shadow_layer, 7 * 16, 3 * 32), 0x000000);
    EXPECT_EQ(score, 0u);
    EXPECT_EQ(effects[0].counter, -1);
}

TEST_F(BrickHit, ArmouredStartsARebuildAndScoresNothing) {
    put(7, 3, BRICK_ARMOURED);
    build();
    EXPECT_EQ(draws_taken(1, [] { hit_brick(7, 3); }), 0);
    EXPECT_EQ(cell(7, 3), BRICK_ARMOURED);
    EXPECT_EQ(stages[4].bricks_left, 1);
    EXPECT_EQ(stages[4].barrier_hits, 12);
    EXPECT_EQ(score, 0u);
    // A counter of 19 lasts twenty updates, because 0 is still a live frame.
    EXPECT_EQ(effects[0].counter, 19);
    EXPECT_EQ(effects[0].col, 7);
    EXPECT_EQ(effects[0].row, 3);
    EXPECT_EQ(effects[0].kind, EFFECT_REBUILD);
    // The hit itself leaves the picture alone; the rebuild images appear only once
    // update_effects() runs.
    EXPECT_EQ(pixel(brick_layer, 7 * 16 + 3, 3 * 32 + 3), brick_image_colour(8));

    // A second hit while the rebuild runs starts another.
    hit_brick(7, 3);
    EXPECT_EQ(effects[1].counter, 19);
    EXPECT_EQ(effects[1].kind, EFFECT_REBUILD);
}

TEST_F(BrickHit, BreakablePatchesTheLayersAndEmptiesTheCell) {
    put(12, 6, 3);
    put(13, 6, 2);
    build();
    hit_brick(12, 6);
    EXPECT_EQ(cell(12, 6), 0);
    EXPECT_EQ(stages[4].bricks_left, 1);
    EXPECT_EQ(stages[4].barrier_hits, 12);
    // The corners of cell (12, 6): 12 * 16 = 192 to 207 across and 6 * 32 = 192 to 223 down.
    // Column 208 belongs to the neighbour, which must keep its image and shadow.
    for (int x : {192, 207})
        for (int y : {192, 223}) {
            EXPECT_EQ(pixel(brick_layer, x, y), WHITE);  // the flash
            EXPECT_EQ(pixel(shadow_layer, x, y), MASK_COLOUR);
        }
    EXPECT_EQ(pixel(brick_layer, 208, 192), brick_image_colour(1));
    EXPECT_EQ(pixel(shadow_layer, 208, 192), 0x000000);
    EXPECT_EQ(effects[0].counter, 5);
    EXPECT_EQ(effects[0].col, 12);
    EXPECT_EQ(effects[0].row, 6);
    EXPECT_EQ(effects[0].kind, EFFECT_FLASH);
}

TEST_F(BrickHit, WithEveryEffectSlotBusyNoFlashAndNoRebuild) {
    put(12, 6, 3);
    put(14, 6, BRICK_ARMOURED);
    build();
    // With no slot free, nothing could clear a white block later, so the brick goes straight to
    // the mask colour. The cell still empties and both sounds still play.
    for (int i = 0; i < EFFECT_SLOTS; i++) add_effect(0, 0, 50, EFFECT_SPARK);
    Effect before[EFFECT_SLOTS];
    std::memcpy(before, effects, sizeof effects);
    hit_brick(12, 6);
    hit_brick(14, 6);
    EXPECT_EQ(std::memcmp(before, effects, sizeof effects), 0);
    EXPECT_EQ(pixel(brick_layer, 192, 192), MASK_COLOUR);  // gone at once
    EXPECT_EQ(pixel(shadow_layer, 192, 192), MASK_COLOUR);
    EXPECT_EQ(cell(12, 6), 0);
    EXPECT_EQ(cell(14, 6), BRICK_ARMOURED);
    EXPECT_EQ(fake::sounds.size(), 2u);
}

TEST_F(BrickHit, PointsPerTypeAndUnderDoubleScore) {
    // Types 10 to 15 have no table entry and score like type 7.
    const int points[16] = {0, 60, 70, 80, 90, 100, 110, 120, 0, 0, 120, 120, 120, 120, 120, 120};
    for (int t = 1; t <= 15; t++) {
        if (t == BRICK_SOLID || t == BRICK_ARMOURED) continue;
        // Only a timer above 0 doubles the points. Type 1 takes the score from 1000 to 1060 with 0
        // or -5, and to 1120 with 1 or 1000.
        for (int timer : {0, -5, 1, 1000}) {
            put(3, 3, t);
            put(4, 4, 1);
            build();
            clear_effects();
            score = 1000;
            double_timer = timer;
            hit_brick(3, 3);
            uint32_t expected = 1000 + points[t] * (timer > 0 ? 2 : 1);
            EXPECT_EQ(score, expected) << "type " << t << " double_timer " << timer;
        }
    }
}

TEST_F(BrickHit, TheLastCountedBrickDropsTheBarrierWithItsSound) {
    put(20, 5, 4);
    put(21, 5, BRICK_SOLID);
    put(22, 5, 11);
    build();
    // Three bricks stand but the solid one is not counted, as it can never be broken.
    ASSERT_EQ(stages[4].bricks_left, 2);
    hit_brick(20, 5);
    EXPECT_EQ(stages[4].barrier_hits, 12);
    ASSERT_EQ(fake::sounds.size(), 1u);

    // This break takes bricks_left from 1 to 0, so two sounds follow, the brick's first. Its pan
    // is 22 * 16 / 2.5 = 140.8, cut to 140, while the barrier's sound has a fixed pan of 127.
    hit_brick(22, 5);
    EXPECT_EQ(stages[4].bricks_left, 0);
    EXPECT_EQ(stages[4].barrier_hits, 0);
    ASSERT_EQ(fake::sounds.size(), 3u);
    expect_sound(fake::sounds[1], OBJ_SND_BRICK, 64, 140, 1000 + 16 * 11);
    expect_sound(fake::sounds[2], OBJ_SND_BARRIER_GONE, 255, 127, 1000);
    EXPECT_EQ(cell(21, 5), BRICK_SOLID);
}

TEST_F(BrickHit, AWornDownBarrierStillSoundsWhenTheBricksRunOut) {
    put(20, 5, 4);
    build();
    // The sound depends on bricks_left reaching 0, not on the barrier having hits left to lose.
    stages[4].barrier_hits = 0;
    hit_brick(20, 5);
    EXPECT_EQ(stages[4].barrier_hits, 0);
    ASSERT_EQ(fake::sounds.size(), 2u);
    EXPECT_EQ(fake::sounds[1].sample, res_sample(OBJ_SND_BARRIER_GONE));
}

TEST_F(BrickHit, AnArmouredLastBrickKeepsTheBarrierUp) {
    put(20, 5, BRICK_ARMOURED);
    build();
    hit_brick(20, 5);
    // An armoured brick is counted, but hitting it does not lower the count, so the stage is not
    // yet cleared.
    EXPECT_EQ(stages[4].bricks_left, 1);
    EXPECT_EQ(stages[4].barrier_hits, 12);
    EXPECT_EQ(fake::sounds.size(), 1u);
}

TEST_F(BrickHit, OnlyTheCurrentStageChanges) {
    // Stage 5 holds the same brick with its own count and barrier, so a write to the wrong record
    // would show. Stage 4 loses its only brick, which is why its barrier does fall.
    stages[5].grid[grid_index(3, 3)] = 2;
    stages[5].bricks_left = 1;
    stages[5].barrier_hits = 9;
    put(3, 3, 2);
    build();
    hit_brick(3, 3);
    EXPECT_EQ(stages[5].grid[grid_index(3, 3)], 2);
    EXPECT_EQ(stages[5].bricks_left, 1);
    EXPECT_EQ(stages[5].barrier_hits, 9);
    EXPECT_EQ(stages[4].barrier_hits, 0);
}

// The roll draws one number, and a second (the capsule kind) only when the first mod 3 is 0.
TEST_F(BrickHit, CapsuleRollDrawsOnceOrTwice) {
    // The seeds are searched for at run time because rand() gives different sequences in different
    // C libraries. 0 means not found yet, so the search starts at 1.
    unsigned hit_seed = 0, miss_seed = 0;
    for (unsigned seed = 1; seed < 100 && (!hit_seed || !miss_seed); seed++) {
        srand(seed);
        (rand() % 3 == 0 ? hit_seed : miss_seed) = seed;
    }
    ASSERT_TRUE(hit_seed && miss_seed);
    struct { unsigned seed; int draws; } cases[] = {{hit_seed, 2}, {miss_seed, 1}};
    for (auto c : cases) {
        put(9, 9, 6);
        put(1, 1, 1);
        build();
        clear_effects();
        EXPECT_EQ(draws_taken(c.seed, [] { hit_brick(9, 9); }), c.draws) << "seed " << c.seed;
    }
}

// The capsule lies on the broken brick's cell; its kind is the second draw mod 7.
TEST_F(BrickHit, ASuccessfulRollLeavesACapsuleOfTheSecondDrawsKind) {
    int kinds_seen = 0;
    for (unsigned seed = 1; seed < 200; seed++) {
        // Reads the two values in advance; seeding again before the hit gives hit_brick() the same
        // pair. When the first is not a multiple of 3, the second goes unused.
        srand(seed);
        int r1 = rand();
        int kind = rand() % 7;
        // Emptied for each seed, so a new capsule lands in slot 0.
        std::memset(capsules, 0, sizeof capsules);
        put(9, 7, 6);
        put(1, 1, 1);
        build();
        clear_effects();
        srand(seed);
        hit_brick(9, 7);
        if (r1 % 3 != 0) {
            ASSERT_EQ(capsules[0].active, 0) << "seed " << seed;
            continue;
        }
        ASSERT_EQ(capsules[0].active, 1) << "seed " << seed;
        // Column 9 gives 9 * 16 = 144. Row 7 gives 7 * 32 = 224, plus 64 for the top of the field,
        // 288.
        EXPECT_EQ(capsules[0].x, 144);
        EXPECT_EQ(capsules[0].y, 288);
        EXPECT_EQ(capsules[0].kind, kind) << "seed " << seed;
        EXPECT_EQ(capsules[1].active, 0);
        // One bit per kind, so kinds 0 to 6 together make 0x7F.
        kinds_seen |= 1 << kind;
    }
    EXPECT_EQ(kinds_seen, 0x7F) << "every kind should turn up in 200 seeds";
}

TEST_F(BrickHit, SolidAndArmouredBricksLeaveNoCapsule) {
    for (unsigned seed = 1; seed < 30; seed++) {
        put(2, 2, BRICK_SOLID);
        put(3, 2, BRICK_ARMOURED);
        clear_effects();
        // About one roll in three succeeds, so over 29 seeds a roll made by mistake would almost
        // surely leave a capsule.
        srand(seed);
        hit_brick(2, 2);
        hit_brick(3, 2);
        for (const Capsule& c : capsules) ASSERT_EQ(c.active, 0) << "seed " << seed;
    }
}

TEST_F(BrickHit, EachBreakRollsItsOwnCapsule) {
    for (int r = 0; r < GRID_ROWS; r++) put(0, r, 1);
    build();
    srand(7);
    int expected = 0;
    // Counts as the game draws: one value per break and one more for each success, so two
    // successes in five breaks make 7.
    for (int r = 0; r < 5; r++, expected++)
        if (rand() % 3 == 0) rand(), expected++;
    // Without a success the total would be 5, and the second draw would go untested.
    ASSERT_GT(expected, 5) << "the seed should give at least one capsule";
    EXPECT_EQ(draws_taken(7, [] {
                  for (int r = 0; r < 5; r++) hit_brick(0, r);
              }),
              expected);
}

}  // namespace
