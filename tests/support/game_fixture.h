// A headless game: Allegro without a system driver, synthetic resources, the play bitmaps.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include "support/fakes.h"
#include "support/temp_dir.h"

// Synthetic resources: every bitmap object is filled with its own colour (see object_colour),
// sheets with one colour per tile, so a test can tell from a pixel what was drawn.
DATAFILE* make_test_resources();
void free_test_resources(DATAFILE* file);

int object_colour(int index);           // fill colour of bitmap object `index`
int brick_image_colour(int image);      // image k of the brick sheet
int backdrop_tile_colour(int col, int row);  // tile (col, row) of the backdrop sheet
int wall_tile_colour(int col, int row);      // tile (col, row) of the wall sheet

// Fixture for tests of the game rules: fresh state, test resources, the seven bitmaps,
// `screen` a memory bitmap, fakes reset, rand seeded with 1.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// GameTest on the game's own data: the built resource file in place of the synthetic one
// (converted as the game loads it, with the palette, font and barrier strip set from it) and
// the shipped level file (and its text form, with the names) in a scratch working folder.
class RealDataTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;
    TempWorkDir dir;
};

// Reads the colour of a pixel as 0xRRGGBB.
int pixel(BITMAP* bmp, int x, int y);
