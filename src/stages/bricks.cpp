// What a brick does when it is struck, and what it scores.
#include "stages/bricks.h"

#include <cstdlib>

#include "base/play_constants.h"
#include "base/resources.h"
#include "base/state.h"
#include "play/capsules.h"
#include "play/sound.h"
#include "stages/effects.h"

namespace {

constexpr int BRICK_VOLUME = 64;
constexpr int BRICK_PITCH_STEP = 16;  // each breakable type sounds a little higher

// What a type listed in points_table scores: 50 for type 0 (never scored), 60 to 120 for 1..7.
constexpr int32_t listed_points(int type) { return 50 + 10 * type; }
// Types 10 to 15 have no entry of their own; they score like the dearest listed brick.
constexpr int32_t UNLISTED_TYPE_POINTS = listed_points(POINTS_TABLE_ENTRIES - 1);
constexpr int DOUBLE_SCORE_FACTOR = 2;

constexpr int CAPSULE_ODDS = 3;  // one break in three leaves a capsule
constexpr int REBUILD_FRAMES = 19;
constexpr int FLASH_FRAMES = 5;
constexpr int FLASH_COLOUR = 0xFFFFFF;

int32_t brick_points(int type) {
    return type < POINTS_TABLE_ENTRIES ? points_table[type] : UNLISTED_TYPE_POINTS;
}

void fill_cell(BITMAP* layer, int col, int row, int colour) {
    int x = CELL_W * col;
    int y = CELL_H * row;
    rectfill(layer, x, y, x + CELL_W - 1, y + CELL_H - 1, colour);
}

void break_brick(int col, int row, int type) {
    StageRecord& stage = stages[current_stage];
    play_sample_at(OBJ_SND_BRICK, BRICK_VOLUME, NORMAL_FREQUENCY + BRICK_PITCH_STEP * type,
                   CELL_W * col);
    fill_cell(brick_layer, col, row, MASK_COLOUR);

    stage.bricks_left--;
    if (stage.bricks_left == 0) {
        play_sound(OBJ_SND_BARRIER_GONE, FULL_VOLUME, PAN_CENTRE, NORMAL_FREQUENCY);
        stage.barrier_hits = 0;
    }

    int32_t points = brick_points(type);
    if (double_timer > 0) points *= DOUBLE_SCORE_FACTOR;
    score += points;

    // The kind is drawn only when the first roll succeeds.
    if (rand() % CAPSULE_ODDS == 0) {
        int kind = rand() % CAPSULE_KINDS;
        spawn_capsule(col, row, kind);
    }

    if (add_effect(col, row, FLASH_FRAMES, EFFECT_FLASH))
        fill_cell(brick_layer, col, row, FLASH_COLOUR);
    fill_cell(shadow_layer, col, row, MASK_COLOUR);
    cell_of(col, row) = 0;
}

}  // namespace

void fill_points_table() {
    for (int type = 0; type < POINTS_TABLE_ENTRIES; type++) points_table[type] = listed_points(type);
}

void hit_brick(int32_t col, int32_t row) {
    // Unsigned, so that a bomb at the border sends negative cells here harmlessly too.
    if (static_cast<uint32_t>(row) >= GRID_ROWS || static_cast<uint32_t>(col) >= GRID_COLS) return;
    int type = cell_of(col, row);
    if (type <= 0) return;

    if (type == BRICK_SOLID) {
        play_sample_at(OBJ_SND_SOLID, FULL_VOLUME, NORMAL_FREQUENCY, CELL_W * col);
    } else if (type == BRICK_ARMOURED) {
        // Without a free effect slot the hit leaves the brick as it was.
        add_effect(col, row, REBUILD_FRAMES, EFFECT_REBUILD);
        play_sample_at(OBJ_SND_ARMOURED, FULL_VOLUME, NORMAL_FREQUENCY, CELL_W * col);
    } else {
        break_brick(col, row, type);
    }
}
