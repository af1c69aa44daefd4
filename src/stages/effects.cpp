// Short frame-counted effects: brick flash, armoured rebuild, barrier spark, bomb blast.
#include "stages/effects.h"

#include <cstdlib>

#include "base/resources.h"
#include "base/state.h"
#include "stages/layer_draw.h"

namespace {

constexpr int16_t FREE_SLOT = -1;
constexpr int REBUILD_FIRST_IMAGE = 8;  // the armoured picture; c div 5 counts up from it
constexpr int REBUILD_FRAME_UPDATES = 5;
constexpr int REBUILT_TYPE = 1;
constexpr int SPARK_X = 622;  // one or two pixels left of the barrier, chosen each frame
constexpr int SPARK_JITTER = 2;
constexpr int BLAST_FRAME_UPDATES = 3;
constexpr int BLAST_OFFSET_X = 24;  // frame's corner 32 pixels left and above the cell centre
constexpr int BLAST_OFFSET_Y = 16;
constexpr int SCREEN_ROW_H = 32;

void clear_flash(const Effect& e) {
    int x = CELL_W * e.col;
    int y = CELL_H * e.row;
    rectfill(brick_layer, x, y, x + CELL_W - 1, y + CELL_H - 1, MASK_COLOUR);
}

void draw_rebuild(const Effect& e) {
    int image = REBUILD_FIRST_IMAGE + e.counter / REBUILD_FRAME_UPDATES;
    blit(res_bitmap(OBJ_BRICK_SHEET), brick_layer, CELL_W * image, 0, CELL_W * e.col,
         CELL_H * e.row, CELL_W, CELL_H);
    // Whatever the cell holds by now, even a brick broken meanwhile, it ends as type 1.
    if (e.counter == 0) cell_of(e.col, e.row) = REBUILT_TYPE;
}

void draw_blast(const Effect& e) {
    int object = OBJ_BLAST_LAST - e.counter / BLAST_FRAME_UPDATES;
    draw_sprite(back_buffer, res_bitmap(object), CELL_W * e.col - BLAST_OFFSET_X,
                SCREEN_ROW_H * e.row - BLAST_OFFSET_Y);
}

}  // namespace

bool add_effect(int col, int row, int counter, int kind) {
    for (Effect& e : effects) {
        if (e.counter >= 0) continue;
        e.counter = static_cast<int16_t>(counter);
        e.col = static_cast<int16_t>(col);
        e.row = static_cast<int16_t>(row);
        e.kind = static_cast<int16_t>(kind);
        return true;
    }
    return false;
}

void clear_effects() {
    for (Effect& e : effects) e.counter = FREE_SLOT;
}

void update_effects() {
    for (Effect& e : effects) {
        if (e.counter < 0) continue;
        switch (e.kind) {
            case EFFECT_FLASH:
                if (e.counter == 0) clear_flash(e);
                break;
            case EFFECT_REBUILD:
                draw_rebuild(e);
                break;
            case EFFECT_SPARK:
                draw_layer(back_buffer, barrier_strip, SPARK_X + rand() % SPARK_JITTER, FIELD_TOP);
                break;
            case EFFECT_BLAST:
                draw_blast(e);
                break;
            default:
                break;
        }
        e.counter--;
    }
}
