// Effects: slot claiming and freeing, and what each kind draws in each of its frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "base/resources.h"
#include "base/state.h"
#include "stages/bricks.h"
#include "stages/effects.h"
#include "stages/scenery.h"
#include "stages_support.h"
#include "support/game_fixture.h"

namespace {

using namespace stage_test;

// Steps the effect slots through update_effects() and samples pixels to see what each frame draws.
// An effect enters a slot through add_effect(), called directly or by hit_brick(), counts down
// once per update and frees the slot when its counter reaches -1. Flash and rebuild show on the
// brick layer, and a rebuild also writes the grid at its end; spark and blast go to back_buffer,
// which their tests clear before looking at a new frame. The fixture fills both bitmaps with a
// single colour, so stray drawing stands out.
class Effects : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        current_stage = 2;
        clear_effects();
        clear_to_color(brick_layer, MASK_COLOUR);
        clear_to_color(back_buffer, BACKGROUND_COLOUR);
    }
};

TEST_F(Effects, ClearFreesEverySlot) {
    // Counters from 0 up, so slots in their last frame and slots with frames to go must both be
    // freed.
    for (int i = 0; i < EFFECT_SLOTS; i++) effects[i] = {static_cast<int16_t>(i), 1, 2, 3};
    clear_effects();
    for (const Effect& e : effects) EXPECT_EQ(e.counter, -1);
}

TEST_F(Effects, AddClaimsTheFirstSlotWithANegativeCounter) {
    effects[0].counter = 0;  // live in its last frame
    effects[1].counter = 7;
    // Any negative counter means free, not only the -1 that clear_effects() writes. Slots 0 and 1
    // are live, so this is the first one free.
    effects[2].counter = -9;
    EXPECT_TRUE(add_effect(33, 12, 21, EFFECT_BLAST));
    EXPECT_EQ(effects[2].counter, 21);
    EXPECT_EQ(effects[2].col, 33);
    EXPECT_EQ(effects[2].row, 12);
    EXPECT_EQ(effects[2].kind, EFFECT_BLAST);
    EXPECT_EQ(effects[0].counter, 0);
    EXPECT_EQ(effects[3].counter, -1);
    EXPECT_TRUE(add_effect(1, 1, 5, EFFECT_FLASH));
    EXPECT_EQ(effects[3].counter, 5);
}

TEST_F(Effects, AllSixteenBusyRefusesThenAFreedSlotIsClaimedNextFrame) {
    // Slot 9 starts at 0 and is freed by a single update, while the others only go from 40 to 39.
    for (int i = 0; i < EFFECT_SLOTS; i++) ASSERT_TRUE(add_effect(0, 0, i == 9 ? 0 : 40, 99));
    Effect before[EFFECT_SLOTS];
    std::memcpy(before, effects, sizeof effects);
    EXPECT_FALSE(add_effect(5, 5, 5, EFFECT_FLASH));
    EXPECT_EQ(std::memcmp(before, effects, sizeof effects), 0);

    update_effects();  // slot 9 had its last frame
    EXPECT_EQ(effects[9].counter, -1);
    EXPECT_TRUE(add_effect(5, 6, 5, EFFECT_FLASH));
    EXPECT_EQ(effects[9].counter, 5);
    EXPECT_EQ(effects[9].row, 6);
    EXPECT_FALSE(add_effect(5, 5, 5, EFFECT_FLASH));
}

TEST_F(Effects, ACounterOfNIsUpdatedNPlusOneTimes) {
    // A counter of 5 is updated at 5, 4, 3, 2, 1 and 0, six times in all. Starting at 0 still
    // gives one update.
    for (int n : {0, 5, 19, 21}) {
        clear_effects();
        add_effect(0, 0, n, 7);
        for (int i = 0; i <= n; i++) {
            ASSERT_GE(effects[0].counter, 0) << n;
            update_effects();
        }
        EXPECT_EQ(effects[0].counter, -1) << n;
    }
}

TEST_F(Effects, UnknownKindCountsDownWithoutDrawing) {
    // The scenery is not built, so the layer stays all mask colour and anything drawn for this
    // cell would show.
    put(4, 4, BRICK_ARMOURED);
    add_effect(4, 4, 2, 4);
    add_effect(4, 4, 2, -1);
    for (int i = 0; i < 3; i++) update_effects();
    EXPECT_EQ(effects[0].counter, -1);
    EXPECT_EQ(effects[1].counter, -1);
    EXPECT_EQ(cell(4, 4), BRICK_ARMOURED);
    // Steps of 5 and 7 pixels sample each 16 by 32 cell several times without reading every pixel.
    for (int y = 0; y < FIELD_H; y += 7)
        for (int x = 0; x < FIELD_W; x += 5) ASSERT_EQ(pixel(brick_layer, x, y), MASK_COLOUR);
    for (int y = 0; y < SCREEN_H_PX; y += 7)
        for (int x = 0; x < SCREEN_W_PX; x += 5) ASSERT_EQ(pixel(back_buffer, x, y), BACKGROUND_COLOUR);
}

// A broken brick is white for five more updates and cleared to mask in the sixth.
TEST_F(Effects, FlashClearsTheWhiteBlockInItsLastUpdate) {
    put(6, 8, 2);
    put(7, 8, 3);
    build_stage_scenery();
    hit_brick(6, 8);
    // The checks run before each update, so the block must still be white just before the sixth,
    // which clears it. Cell (6, 8) covers 96 to 111 across and 256 to 287 down.
    for (int frame = 1; frame <= 6; frame++) {
        ASSERT_EQ(pixel(brick_layer, 96, 256), WHITE) << frame;
        ASSERT_EQ(pixel(brick_layer, 111, 287), WHITE) << frame;
        update_effects();
    }
    EXPECT_EQ(pixel(brick_layer, 96, 256), MASK_COLOUR);
    EXPECT_EQ(pixel(brick_layer, 111, 287), MASK_COLOUR);
    EXPECT_EQ(pixel(brick_layer, 112, 256), brick_image_colour(2));
    EXPECT_EQ(effects[0].counter, -1);
}

TEST_F(Effects, RebuildShowsImages11To8ThenTheCellBecomesType1) {
    put(30, 1, BRICK_ARMOURED);
    build_stage_scenery();
    hit_brick(30, 1);
    // Each image lasts five updates: 0 to 4 show image 11, and 15 to 19 show image 8. The cell
    // stays armoured until the twentieth update is done.
    const int images[4] = {11, 10, 9, 8};
    for (int update = 0; update < 20; update++) {
        ASSERT_EQ(cell(30, 1), BRICK_ARMOURED) << "before update " << update;
        update_effects();
        int colour = brick_image_colour(images[update / 5]);
        ASSERT_EQ(pixel(brick_layer, 480, 32), colour) << "update " << update;
        ASSERT_EQ(pixel(brick_layer, 495, 63), colour) << "update " << update;
    }
    EXPECT_EQ(cell(30, 1), 1);
    EXPECT_EQ(effects[0].counter, -1);
    EXPECT_EQ(pixel(brick_layer, 496, 32), MASK_COLOUR);
    EXPECT_EQ(stages[2].bricks_left, 1);
}

TEST_F(Effects, RebuildEndsAsType1EvenIfTheBrickWasBrokenMeanwhile) {
    put(30, 1, BRICK_ARMOURED);
    build_stage_scenery();
    hit_brick(30, 1);
    update_effects();
    hit_brick(30, 1);  // a second rebuild, in slot 1, one frame behind
    // Slot 0 has had one update already, so these 19 finish its twenty and turn the cell into type
    // 1. Slot 1 is then at counter 0, with one update to go.
    for (int i = 0; i < 19; i++) update_effects();
    ASSERT_EQ(cell(30, 1), 1);
    hit_brick(30, 1);  // breaks the type-1 brick; its flash takes slot 0
    EXPECT_EQ(cell(30, 1), 0);
    // Slot 1's last update writes type 1 whatever the cell holds, so the brick just broken comes
    // back.
    update_effects();
    EXPECT_EQ(effects[1].counter, -1);
    EXPECT_EQ(cell(30, 1), 1);
}

TEST_F(Effects, RebuildOfTheCurrentStageOnly) {
    stages[3].grid[grid_index(30, 1)] = BRICK_ARMOURED;
    put(30, 1, BRICK_ARMOURED);
    // Counter 0 goes straight to the final update, the one that writes the cell.
    add_effect(30, 1, 0, EFFECT_REBUILD);
    update_effects();
    EXPECT_EQ(cell(30, 1), 1);
    EXPECT_EQ(stages[3].grid[grid_index(30, 1)], BRICK_ARMOURED);
}

TEST_F(Effects, SparkJoltsTheBarrierOneOrTwoPixelsLeft) {
    int barrier = object_colour(OBJ_BARRIER_SEGMENT);
    for (unsigned seed = 1; seed <= 6; seed++) {
        srand(seed);
        // Predicts the jolt from the first draw, 622 or 623; seeding again lets the effect draw
        // the same value. The strip is 16 pixels wide and covers rows 64 to 415, so the checks sit
        // just inside and just outside its edges.
        int x = 622 + rand() % 2;
        srand(seed);
        clear_to_color(back_buffer, BACKGROUND_COLOUR);
        clear_effects();
        add_effect(0, 0, 5, EFFECT_SPARK);
        update_effects();
        EXPECT_EQ(pixel(back_buffer, x, 64), barrier) << seed;
        EXPECT_EQ(pixel(back_buffer, x + 15, 415), barrier) << seed;
        EXPECT_EQ(pixel(back_buffer, x - 1, 64), BACKGROUND_COLOUR) << seed;
        EXPECT_EQ(pixel(back_buffer, x + 16, 64), BACKGROUND_COLOUR) << seed;
        EXPECT_EQ(pixel(back_buffer, x, 63), BACKGROUND_COLOUR) << seed;
        EXPECT_EQ(pixel(back_buffer, x, 416), BACKGROUND_COLOUR) << seed;
    }
}

TEST_F(Effects, BlastRunsObjects31To38AroundTheCapsuleCell) {
    // A capsule in cell (10, 3): screen (160, 160), so the blast's screen row is 5.
    add_effect(10, 5, 21, EFFECT_BLAST);
    // The table follows 38 - counter / 3 in whole numbers: 21 gives 31 for a single update, 20 to
    // 18 give 32, and 2 to 0 give 38.
    const int objects[22] = {31, 32, 32, 32, 33, 33, 33, 34, 34, 34, 35,
                             35, 35, 36, 36, 36, 37, 37, 37, 38, 38, 38};
    for (int update = 0; update < 22; update++) {
        clear_to_color(back_buffer, BACKGROUND_COLOUR);
        update_effects();
        int colour = object_colour(objects[update]);
        // The picture is 64 by 64 and centred on the cell. The cell's middle is (168, 176), so the
        // picture runs from (136, 144) to (199, 207).
        ASSERT_EQ(pixel(back_buffer, 136, 144), colour) << update;
        ASSERT_EQ(pixel(back_buffer, 199, 207), colour) << update;
        ASSERT_EQ(pixel(back_buffer, 135, 144), BACKGROUND_COLOUR) << update;
        ASSERT_EQ(pixel(back_buffer, 136, 143), BACKGROUND_COLOUR) << update;
        ASSERT_EQ(pixel(back_buffer, 200, 207), BACKGROUND_COLOUR) << update;
    }
    EXPECT_EQ(effects[0].counter, -1);
}

TEST_F(Effects, HigherSlotsDrawOnTop) {
    add_effect(10, 5, 21, EFFECT_BLAST);  // slot 0, object 31
    add_effect(11, 5, 0, EFFECT_BLAST);   // slot 1, object 38, 16 pixels further right
    update_effects();
    // Slot 0 covers x 136 to 199 and slot 1 covers 152 to 215. So 140 lies in the first alone, 210
    // in the second alone, and 160 in both, where the later slot must win.
    EXPECT_EQ(pixel(back_buffer, 140, 150), object_colour(31));
    EXPECT_EQ(pixel(back_buffer, 160, 150), object_colour(38));
    EXPECT_EQ(pixel(back_buffer, 210, 150), object_colour(38));
}

}  // namespace
