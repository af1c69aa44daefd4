// Stage scenery: the layers built from a stage record, bricks_left, and the field drawn from them.
#include <gtest/gtest.h>

#include <cstring>

#include "base/resources.h"
#include "base/state.h"
#include "stages/scenery.h"
#include "stages/stage_rules.h"
#include "stages_support.h"
#include "support/game_fixture.h"

namespace {

using namespace stage_test;

// Takes a stage record through its two steps towards the screen: build_stage_scenery paints the
// shared layers and sets bricks_left for the stage that current_stage names, then draw_field
// stacks those layers on back_buffer. A test therefore fills stages[] with put, sets current_stage
// and builds before it reads a pixel. The Scenery tests read the layers themselves, while the
// FieldDrawing tests start from a small prepared stage 0 and read the finished picture.
bool same_pixels(BITMAP* a, BITMAP* b) {
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y)) return false;
    return true;
}

// Every pixel of cell (col, row) of a 640 x 352 layer has this colour.
void expect_cell(BITMAP* layer, int col, int row, int colour) {
    // A cell is 16 pixels wide and 32 high, so cell (39, 10) spans x 624..639 and y 320..351, the
    // layer's last corner. ASSERT_EQ leaves this helper at the first wrong pixel, but the calling
    // test goes on.
    for (int y = 32 * row; y < 32 * row + 32; y++)
        for (int x = 16 * col; x < 16 * col + 16; x++)
            ASSERT_EQ(pixel(layer, x, y), colour) << "cell " << col << "," << row << " at " << x << "," << y;
}

class Scenery : public GameTest {};

// The barrier's count and the stage check's (the editor's "Bricks left") follow one rule.
TEST_F(Scenery, BricksLeftCountsEveryBrickButSolid) {
    struct Case {
        const char* name;
        std::vector<int> types;
        int expected;
    } cases[] = {
        {"empty", {}, 0},
        {"only solid", {8, 8, 8}, 0},
        {"three plain, two armoured", {1, 1, 1, 9, 9}, 5},
        {"types 10 to 15", {10, 11, 12, 13, 14, 15}, 6},
        {"one of each type", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 14},
    };
    for (const Case& c : cases) {
        std::memset(stages[5].grid, 0, GRID_CELLS);
        // The 99 makes a build that skips the count show up, even in the cases that expect 0.
        stages[5].bricks_left = 99;
        // Steps of 7 over 40 columns repeat no column within 40 bricks, so no brick overwrites
        // another and the counts hold; brick 6 lands at column 2, row 6.
        for (size_t i = 0; i < c.types.size(); i++) put(5, (7 * i) % GRID_COLS, i % GRID_ROWS, c.types[i]);
        current_stage = 5;
        build_stage_scenery();
        EXPECT_EQ(stages[5].bricks_left, c.expected) << c.name;
        StageCheck check;
        check_stage_rules(stages[5].grid, check);
        EXPECT_EQ(check.breakable, c.expected) << c.name;
    }
}

TEST_F(Scenery, BrickAndShadowLayersHoldEveryBrickOnMask) {
    for (int t = 1; t <= 15; t++) put(2, t + 10, t % GRID_ROWS, t);
    put(2, 0, 0, 1);
    put(2, 39, 10, 9);
    current_stage = 2;
    // Leftovers of an earlier stage must not survive the build.
    clear_to_color(brick_layer, 0x123456);
    clear_to_color(shadow_layer, 0x123456);
    build_stage_scenery();

    // Brick images are numbered from 0, so type t shows image t - 1. In its layer a shadow fills
    // the same cell as its brick; the shift of 8 pixels appears only in the drawn field.
    for (int t = 1; t <= 15; t++) {
        expect_cell(brick_layer, t + 10, t % GRID_ROWS, brick_image_colour(t - 1));
        expect_cell(shadow_layer, t + 10, t % GRID_ROWS, 0x000000);
    }
    expect_cell(brick_layer, 0, 0, brick_image_colour(0));
    expect_cell(brick_layer, 39, 10, brick_image_colour(8));
    expect_cell(shadow_layer, 39, 10, 0x000000);
    // Empty cells must keep the mask colour, or they would hide the backdrop. Cell (1, 0) is next
    // to a brick, so it also shows that neither brick nor shadow spills sideways.
    expect_cell(brick_layer, 1, 0, MASK_COLOUR);
    expect_cell(shadow_layer, 1, 0, MASK_COLOUR);
    expect_cell(brick_layer, 39, 0, MASK_COLOUR);
    expect_cell(shadow_layer, 10, 5, MASK_COLOUR);
}

TEST_F(Scenery, BackdropRowFollowsTheStageIndexModFour) {
    for (int stage : {0, 1, 2, 3, 4, 7, 8, 31}) {
        current_stage = stage;
        build_stage_scenery();
        int q = stage & 3;
        // In each column, y 31 and 32 lie on both sides of the change from the top row's tile to
        // the fill tile, so a boundary one pixel off fails.
        for (int x : {0, 31, 32, 300, 639}) {
            EXPECT_EQ(pixel(backdrop_layer, x, 0), backdrop_tile_colour(1, q)) << stage << " x " << x;
            EXPECT_EQ(pixel(backdrop_layer, x, 31), backdrop_tile_colour(1, q)) << stage << " x " << x;
            EXPECT_EQ(pixel(backdrop_layer, x, 32), backdrop_tile_colour(0, q)) << stage << " x " << x;
            EXPECT_EQ(pixel(backdrop_layer, x, 351), backdrop_tile_colour(0, q)) << stage << " x " << x;
        }
    }
}

TEST_F(Scenery, WallStripsUseTheStageWallTiles) {
    current_stage = 6;
    // The lower tile is one step ahead of the upper, modulo 3, so swapped entries cannot go
    // unnoticed: column 2 has tile 2 above and tile 0 below.
    for (int j = 0; j < WALL_COLUMNS; j++) {
        stages[6].wall_tiles[j][0] = j % 3;
        stages[6].wall_tiles[j][1] = (j + 1) % 3;
    }
    build_stage_scenery();
    for (int j = 0; j < WALL_COLUMNS; j++)
        for (int dx : {0, 31})
            for (int y : {0, 31}) {
                EXPECT_EQ(pixel(top_wall, 32 * j + dx, y), wall_tile_colour(j % 3, 0)) << j;
                EXPECT_EQ(pixel(bottom_wall, 32 * j + dx, y), wall_tile_colour((j + 1) % 3, 1)) << j;
            }
}

TEST_F(Scenery, BuildingTwiceGivesTheSameLayersAndCount) {
    for (int c = 0; c < GRID_COLS; c++)
        for (int r = 0; r < GRID_ROWS; r++) put(3, c, r, (c * 3 + r) % 16);
    for (int j = 0; j < WALL_COLUMNS; j++) stages[3].wall_tiles[j][0] = stages[3].wall_tiles[j][1] = 2;
    current_stage = 3;
    build_stage_scenery();
    int count = stages[3].bricks_left;
    BITMAP* layers[] = {brick_layer, shadow_layer, backdrop_layer, top_wall, bottom_wall};
    BITMAP* copies[5];
    // The second build paints into the same global bitmaps, so the first result is copied out
    // before it. blit also copies mask-coloured pixels, which the comparison needs.
    for (int i = 0; i < 5; i++) {
        copies[i] = create_bitmap(layers[i]->w, layers[i]->h);
        blit(layers[i], copies[i], 0, 0, 0, 0, layers[i]->w, layers[i]->h);
    }
    build_stage_scenery();
    EXPECT_EQ(stages[3].bricks_left, count);
    for (int i = 0; i < 5; i++) {
        EXPECT_TRUE(same_pixels(layers[i], copies[i])) << "layer " << i;
        destroy_bitmap(copies[i]);
    }
}

TEST_F(Scenery, BuildChangesNoStageRecordFieldButBricksLeft) {
    put(1, 4, 4, 9);
    stages[1].barrier_hits = 7;
    stages[1].wall_tiles[3][1] = 2;
    StageRecord before[STAGE_COUNT];
    std::memcpy(before, stages, sizeof stages);
    current_stage = 1;
    build_stage_scenery();
    // The armoured brick is the one brick of stage 1, hence a count of 1. The other stages stay in
    // the comparison, so a write to the wrong record is noticed too.
    before[1].bricks_left = 1;
    EXPECT_EQ(std::memcmp(before, stages, sizeof stages), 0);
}

class FieldDrawing : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        current_stage = 0;
        put(0, 5, 3, 2);    // screen x 80..95, y 160..191
        put(0, 39, 4, 1);   // under the barrier: x 624..639, y 192..223
        put(0, 20, 10, 3);  // bottom row: x 320..335, y 384..415
        put(0, 10, 0, 4);   // neighbours: the right one covers the left one's shadow
        put(0, 11, 0, 5);
        // Above 0, so that the barrier is drawn. This and the bricks come before the build, and a
        // grid row r then lands on the screen at y 64 + 32r.
        stages[0].barrier_hits = 1;
        build_stage_scenery();
        clear_to_color(back_buffer, BACKGROUND_COLOUR);
    }
};

TEST_F(FieldDrawing, LayersLandInTheirPlacesAndOrder) {
    draw_field();
    int fill = backdrop_tile_colour(0, 0);
    int top_row = backdrop_tile_colour(1, 0);
    EXPECT_EQ(pixel(back_buffer, 0, 0), BACKGROUND_COLOUR);        // heads-up band untouched
    EXPECT_EQ(pixel(back_buffer, 639, 479), BACKGROUND_COLOUR);
    EXPECT_EQ(pixel(back_buffer, 5, 40), wall_tile_colour(0, 0));   // upper wall at y 32
    EXPECT_EQ(pixel(back_buffer, 5, 32), wall_tile_colour(0, 0));
    EXPECT_EQ(pixel(back_buffer, 5, 447), wall_tile_colour(0, 1));  // lower wall at y 416
    EXPECT_EQ(pixel(back_buffer, 5, 64), top_row);
    EXPECT_EQ(pixel(back_buffer, 5, 96), fill);
    // A brick, with its shadow 8 pixels right and down, visible only beside it.
    EXPECT_EQ(pixel(back_buffer, 80, 160), brick_image_colour(1));
    // The brick covers x 80..95, y 160..191, so its shadow covers x 88..103, y 168..199. The
    // samples below take the visible shadow's edges and the pixels just past them.
    EXPECT_EQ(pixel(back_buffer, 95, 191), brick_image_colour(1));
    EXPECT_EQ(pixel(back_buffer, 96, 168), 0x000000);
    EXPECT_EQ(pixel(back_buffer, 103, 199), 0x000000);
    EXPECT_EQ(pixel(back_buffer, 88, 199), 0x000000);
    EXPECT_EQ(pixel(back_buffer, 104, 199), fill);
    EXPECT_EQ(pixel(back_buffer, 96, 167), fill);
    EXPECT_EQ(pixel(back_buffer, 87, 199), fill);
    // Bricks lie over the shadow of their neighbour.
    EXPECT_EQ(pixel(back_buffer, 176, 80), brick_image_colour(4));
    EXPECT_EQ(pixel(back_buffer, 192, 80), 0x000000);
    // The barrier covers column 39, brick included.
    int barrier = object_colour(OBJ_BARRIER_SEGMENT);
    EXPECT_EQ(pixel(back_buffer, 624, 64), barrier);
    EXPECT_EQ(pixel(back_buffer, 639, 415), barrier);
    EXPECT_EQ(pixel(back_buffer, 630, 200), barrier);
    EXPECT_EQ(pixel(back_buffer, 623, 200), fill);
    // The bottom row's shadow runs under the lower wall.
    EXPECT_EQ(pixel(back_buffer, 330, 415), brick_image_colour(2));
    // This brick's shadow covers x 328..343, y 392..423. Its last 8 rows fall inside the lower
    // wall's band, so the wall has to be drawn after the shadows.
    EXPECT_EQ(pixel(back_buffer, 340, 415), 0x000000);
    EXPECT_EQ(pixel(back_buffer, 340, 416), wall_tile_colour(0, 1));
    EXPECT_EQ(pixel(back_buffer, 340, 423), wall_tile_colour(0, 1));
}

TEST_F(FieldDrawing, NoBarrierOnceItsHitsAreGone) {
    // The -1 shows that the barrier needs hits above 0, not merely hits other than 0.
    for (int hits : {0, -1}) {
        stages[0].barrier_hits = hits;
        draw_field();
        EXPECT_EQ(pixel(back_buffer, 630, 200), brick_image_colour(0)) << hits;
        EXPECT_EQ(pixel(back_buffer, 630, 100), backdrop_tile_colour(0, 0)) << hits;
        EXPECT_EQ(pixel(back_buffer, 630, 64), backdrop_tile_colour(1, 0)) << hits;
    }
}

TEST_F(FieldDrawing, ShowsTheCurrentStagesBarrierOnly) {
    // Stage 0 still has barrier_hits 1 from SetUp, so a barrier in this picture would mean that
    // the wrong stage's count was read. The layers show stage 0 until the rebuild.
    current_stage = 1;
    stages[1].barrier_hits = 0;
    build_stage_scenery();
    draw_field();
    EXPECT_EQ(pixel(back_buffer, 630, 100), backdrop_tile_colour(0, 1));
    EXPECT_EQ(pixel(back_buffer, 80, 160), backdrop_tile_colour(0, 1));  // stage 1 is empty
}

}  // namespace
