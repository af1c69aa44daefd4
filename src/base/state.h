// The play state: every record, array and variable the game works on, each once for the run.
#pragma once

#include <allegro.h>

#include <cstdint>

// Grid geometry: 40 columns of 16 pixels by 11 rows of 32 pixels, stored column by column.
constexpr int STAGE_COUNT = 32;
constexpr int GRID_COLS = 40;
constexpr int GRID_ROWS = 11;
constexpr int GRID_CELLS = GRID_COLS * GRID_ROWS;
// A cell's place in a grid: column by column, 11 cells to a column.
constexpr int grid_index(int col, int row) { return col * GRID_ROWS + row; }
constexpr int CELL_W = 16;
constexpr int CELL_H = 32;
constexpr int FIELD_TOP = 64;     // screen y of grid row 0
constexpr int FIELD_BOTTOM = 416; // first screen row below the field
constexpr int FIELD_W = 640;
constexpr int FIELD_H = 352;
constexpr int SCREEN_W_PX = 640;
constexpr int SCREEN_H_PX = 480;
constexpr int WALL_COLUMNS = 20; // 32-pixel wall tiles across the screen

constexpr int BALL_SLOTS = 32;
constexpr int CAPSULE_SLOTS = 16;
constexpr int EFFECT_SLOTS = 16;
constexpr int SCORE_ENTRIES = 10;
constexpr int NAME_BYTES = 16;

// Brick types with a rule of their own; every other type above 0 simply breaks.
constexpr int BRICK_SOLID = 8;
constexpr int BRICK_ARMOURED = 9;
// A brick counts toward bricks_left (and so holds the barrier up) unless its cell is empty or
// solid: armoured bricks and the unnamed types 10..15 count.
constexpr bool counts_as_breakable(int type) { return type > 0 && type != BRICK_SOLID; }
// points_table has an entry for each of the types 0..7.
constexpr int POINTS_TABLE_ENTRIES = 8;

enum PaddleMode { PADDLE_NORMAL = 0, PADDLE_BROAD = 1, PADDLE_GLUE = 2, PADDLE_LASER = 3 };

enum CapsuleKind {
    CAPSULE_BROAD = 0,
    CAPSULE_GLUE = 1,
    CAPSULE_LASER = 2,
    CAPSULE_EXTRA_BALL = 3,
    CAPSULE_TRIPLE_BALL = 4,
    CAPSULE_BOMB = 5,
    CAPSULE_DOUBLE_SCORE = 6,
};
constexpr int CAPSULE_KINDS = 7;

enum EffectKind { EFFECT_FLASH = 0, EFFECT_REBUILD = 1, EFFECT_SPARK = 2, EFFECT_BLAST = 3 };

// Colours are 32-bit pixel values.
constexpr int MASK_COLOUR = 0xFF00FF;  // transparent in every layer and 32-bit sprite
constexpr int BACKGROUND_COLOUR = 1;   // back_buffer is cleared to this
constexpr int OPAQUE = BACKGROUND_COLOUR;  // text background: its cells filled like the frame's

// Each record's fields and the play state's items are listed once, below: the declarations,
// the reset (reset_play_state) and the state hash (play_state_hash) all come from these lists,
// so none of them can miss a new entry. An entry is X(type, name, extent, hashing), with
// `extent` the array size in brackets or nothing; the comment after it gives unit and range.
enum Hashing {
    HASHED,         // what the rules carry from frame to frame
    NOT_HASHED,     // kept for the run, no part of the rules' state
    CURRENT_STAGE,  // a stage's field that counts only for the stage being played
};

#define QUELB_FIELD(type, name, extent, hashing) type name extent;

#define STAGE_RECORD_FIELDS(X)                                                                   \
    X(int8_t, grid, [GRID_CELLS], HASHED)  /* brick type per cell (grid_index); 0 empty, 1..15 */ \
    X(int16_t, bricks_left, , CURRENT_STAGE) /* breakable bricks standing; recounted at builds */ \
    X(int8_t, wall_tiles, [WALL_COLUMNS][2], HASHED) /* per wall column: upper, lower tile, 0..2 */ \
    X(int16_t, barrier_hits, , HASHED)     /* hits left before the barrier falls; 0 = gone */

#define BALL_FIELDS(X)                                                                           \
    X(uint8_t, active, , HASHED)  /* in the field */                                             \
    X(uint8_t, carried, , HASHED) /* escaped right; re-enters with the next stage */             \
    X(uint8_t, held, , HASHED)    /* rests on the paddle until the button is pressed */          \
    X(float, x, , HASHED)         /* left edge, screen pixels */                                 \
    X(float, y, , HASHED)         /* top edge, screen pixels */                                  \
    X(float, vx, , HASHED)        /* pixels per frame, positive to the right */                  \
    X(float, vy, , HASHED)        /* pixels per frame, positive downward */

#define CAPSULE_FIELDS(X)                                                                        \
    X(uint8_t, active, , HASHED)        /* the slot holds a capsule */                           \
    X(int32_t, x, , HASHED)             /* screen x of the cell: 16 * col */                     \
    X(int32_t, y, , HASHED)             /* screen y of the cell: 32 * (row + 2) */               \
    X(uint8_t, kind, , HASHED)          /* CapsuleKind, 0..6 */                                  \
    X(uint8_t, blink_a, , HASHED)       /* last blink_counter value showing the first image */   \
    X(uint8_t, blink_b, , HASHED)       /* blink_counter restarts at 0 after this value */       \
    X(uint8_t, blink_counter, , HASHED) /* one step per frame */

#define EFFECT_FIELDS(X)                                                                         \
    X(int16_t, counter, , HASHED) /* frames left; negative = free slot */                        \
    X(int16_t, col, , HASHED)     /* grid column */                                              \
    X(int16_t, row, , HASHED)     /* grid row (a screen row of 32 pixels for EFFECT_BLAST) */    \
    X(int16_t, kind, , HASHED)    /* EffectKind */

struct StageRecord {
    STAGE_RECORD_FIELDS(QUELB_FIELD)
};
struct Ball {
    BALL_FIELDS(QUELB_FIELD)
};
struct Capsule {
    CAPSULE_FIELDS(QUELB_FIELD)
};
struct Effect {
    EFFECT_FIELDS(QUELB_FIELD)
};

struct ScoreEntry {
    uint32_t score;         // points
    char name[NAME_BYTES];  // up to 15 characters and a zero byte
};
static_assert(sizeof(ScoreEntry) == 20, "a score entry is 20 bytes in memory and on disk");

// The play state: X(type, name, extent, hashing, start), `start` its value at program start
// and after reset_play_state.
#define PLAY_STATE(X)                                                                            \
    X(StageRecord, stages, [STAGE_COUNT], HASHED, {})                                            \
    X(Ball, balls, [BALL_SLOTS], HASHED, {})                                                     \
    X(Capsule, capsules, [CAPSULE_SLOTS], HASHED, {})                                            \
    X(Effect, effects, [EFFECT_SLOTS], HASHED, {})                                               \
    X(ScoreEntry, score_table, [SCORE_ENTRIES], NOT_HASHED, {})                                  \
    X(uint32_t, score, , HASHED, 0)         /* running score of the current or last game */      \
    X(int8_t, lives, , HASHED, 0)           /* spare lives, -1..127; the game ends below 0 */    \
    X(uint16_t, current_stage, , HASHED, 0) /* 0..31 at the end of every frame */                \
    X(int16_t, balls_in_play, , HASHED, 0)  /* balls with `active` set */                        \
    X(uint16_t, paddle_y, , HASHED, 0)      /* top edge of the paddle, 64..416 - paddle_height */ \
    X(uint16_t, paddle_height, , HASHED, 0) /* 32, or 64 while broad */                          \
    X(int8_t, paddle_mode, , HASHED, 0)     /* PaddleMode */                                     \
    X(int8_t, push_meter, , HASHED, 0)      /* 0..127 */                                         \
    X(int32_t, banner_timer, , HASHED, 0)   /* frames left of the paddle power-up and its banner */ \
    X(const char*, banner_text, , HASHED, "") /* "BROAD", "GLUE" or "LASER"; counts while shown */ \
    X(int32_t, double_timer, , HASHED, 0)   /* frames left of double scoring */                  \
    X(int16_t, laser_x, , HASHED, 0)        /* screen x of the laser shot; 0 = none */           \
    X(int16_t, laser_y, , HASHED, 0)        /* screen y of the laser shot */                     \
    X(char, placeholder_name, [NAME_BYTES], NOT_HASHED, {}) /* a new entry's name before typing */ \
    X(int32_t, points_table, [POINTS_TABLE_ENTRIES], NOT_HASHED, {}) /* points per brick type */

#define QUELB_DECLARE(type, name, extent, hashing, start) extern type name extent;
PLAY_STATE(QUELB_DECLARE)
#undef QUELB_DECLARE

// Loaded and made at start-up; no reset touches them.
extern DATAFILE* resources;         // the loaded resource file

extern BITMAP* back_buffer;    // 640 x 480, the frame being composed
extern BITMAP* brick_layer;    // 640 x 352, bricks on mask colour
extern BITMAP* shadow_layer;   // 640 x 352, black under bricks, mask elsewhere
extern BITMAP* backdrop_layer; // 640 x 352, the tiled background
extern BITMAP* barrier_strip;  // 16 x 352, the barrier
extern BITMAP* top_wall;       // 640 x 32
extern BITMAP* bottom_wall;    // 640 x 32

// Every item of PLAY_STATE back to its start, as at program start, and the time base's
// waiting ticks forgotten (the bitmaps and the resource file stay as they are).
void reset_play_state();

// The grid cell of the current stage; col and row must already be inside the grid.
inline int8_t& cell_of(int col, int row) {
    return stages[current_stage].grid[grid_index(col, row)];
}
