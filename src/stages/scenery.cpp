// Stage scenery: the layers of the current stage, built once per visit, and the field drawn.
#include "stages/scenery.h"

#include "base/resources.h"
#include "base/state.h"
#include "stages/layer_draw.h"

namespace {

constexpr int TILE = 32;              // backdrop and wall tiles are 32 x 32
// Stage index 5 gives 5 & 3 = 1, the second row of backdrop tiles, at y = 32.
constexpr int BACKDROP_ROWS_MASK = 3; // backdrops repeat every four stages
constexpr int BACKDROP_TOP_TILE_X = 32;    // fills the field's top row
constexpr int BACKDROP_FILL_TILE_X = 0;    // fills every other row
constexpr int UPPER_WALL_TILE_Y = 0;
constexpr int LOWER_WALL_TILE_Y = 32;
constexpr int SHADOW_COLOUR = 0x000000;

// Paints only filled cells and adds to bricks_left without resetting it, so the caller must clear
// both layers and the count first.
void draw_cell_bricks() {
    StageRecord& stage = stages[current_stage];
    BITMAP* sheet = res_bitmap(OBJ_BRICK_SHEET);
    for (int c = 0; c < GRID_COLS; c++) {
        for (int r = 0; r < GRID_ROWS; r++) {
            int t = stage.grid[grid_index(c, r)];
            if (t <= 0) continue;
            int x = CELL_W * c;
            int y = CELL_H * r;
            // The sheet has no picture for empty cells, so type 1 sits at x = 0 and type 3 at 2 *
            // CELL_W.
            blit(sheet, brick_layer, CELL_W * (t - 1), 0, x, y, CELL_W, CELL_H);
            // rectfill includes both corners, hence the - 1; without it the shadow would run one
            // pixel into the next cells.
            rectfill(shadow_layer, x, y, x + CELL_W - 1, y + CELL_H - 1, SHADOW_COLOUR);
            if (counts_as_breakable(t)) stage.bricks_left++;
        }
    }
}

}  // namespace

void build_stage_scenery() {
    StageRecord& stage = stages[current_stage];
    int q = current_stage & BACKDROP_ROWS_MASK;
    BITMAP* walls = res_bitmap(OBJ_WALL_TILES);
    BITMAP* backdrop = res_bitmap(OBJ_BACKDROP_TILES);

    // Wipes the bricks and shadows of the stage built before, which would otherwise show through
    // in this stage's empty cells.
    clear_to_color(brick_layer, MASK_COLOUR);
    clear_to_color(shadow_layer, MASK_COLOUR);
    stage.bricks_left = 0;
    draw_cell_bricks();

    for (int j = 0; j < WALL_COLUMNS; j++) {
        // The tile kind 0..2 picks x = 0, 32 or 64 in the sheet. The kinds must already be drawn,
        // as prepare_stage_records does before set_up_run builds the scenery.
        blit(walls, top_wall, TILE * stage.wall_tiles[j][0], UPPER_WALL_TILE_Y, TILE * j, 0, TILE,
             TILE);
        blit(walls, bottom_wall, TILE * stage.wall_tiles[j][1], LOWER_WALL_TILE_Y, TILE * j, 0,
             TILE, TILE);
        blit(backdrop, backdrop_layer, BACKDROP_TOP_TILE_X, TILE * q, TILE * j, 0, TILE, TILE);
    }
    for (int x = 0; x < FIELD_W; x += TILE)
        for (int y = TILE; y < FIELD_H; y += TILE)
            blit(backdrop, backdrop_layer, BACKDROP_FILL_TILE_X, TILE * q, x, y, TILE, TILE);
}

// Layers go on from back to front: the shadows cover the backdrop, and the bricks then cover their
// own shadows except for the offset edge. The walls come last, over any shadow that reaches into
// them.
void draw_field() {
    draw_layer(back_buffer, backdrop_layer, 0, FIELD_TOP);
    draw_layer(back_buffer, shadow_layer, SHADOW_OFFSET, FIELD_TOP + SHADOW_OFFSET);
    draw_layer(back_buffer, brick_layer, 0, FIELD_TOP);
    // Tested at every draw, so the strip disappears once the hits are used up, without rebuilding
    // the layers.
    if (stages[current_stage].barrier_hits > 0)
        draw_layer(back_buffer, barrier_strip, BARRIER_X, FIELD_TOP);
    draw_layer(back_buffer, top_wall, 0, TOP_WALL_Y);
    draw_layer(back_buffer, bottom_wall, 0, FIELD_BOTTOM);
}
