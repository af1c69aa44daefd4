// What changed in the picture since it was last shown, found tile by tile, so that only that
// part is enlarged and sent to the screen.
#pragma once

#include <allegro.h>

#include "base/state.h"
#include "display/enlarge.h"

constexpr int TILE_PX = 16;  // a tile's side, in picture pixels
constexpr int TILE_COLS = SCREEN_W_PX / TILE_PX;
constexpr int TILE_ROWS = SCREEN_H_PX / TILE_PX;
static_assert(TILE_COLS * TILE_PX == SCREEN_W_PX && TILE_ROWS * TILE_PX == SCREEN_H_PX,
              "the picture is a whole number of tiles");
// The most areas one look can give: every other tile of every row of tiles.
constexpr int MAX_CHANGED_AREAS = TILE_ROWS * ((TILE_COLS + 1) / 2);

// Compares `picture` (640 x 480, 32 bits per pixel) with the copy kept of the picture last
// shown, and makes the copy equal to it. Fills `areas` with the parts that changed, in
// picture pixels: each a run of changed tiles along a row of tiles, joined with the same run
// in the rows of tiles below. Returns how many there are: 0 when nothing changed, and one
// area, the whole picture, at the first look after forget_shown_picture.
int take_changed_areas(BITMAP* picture, PixelRect* areas);
// The same for `frame` copied into `picture` first (both 640 x 480, 32 bits per pixel), row
// by row as it compares, each row read from memory once and written only where it differs.
int take_changed_frame(BITMAP* frame, BITMAP* picture, PixelRect* areas);
// The next look finds the whole picture changed: the real screen was set up afresh.
void forget_shown_picture();
