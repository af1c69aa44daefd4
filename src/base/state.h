// The play state: every record, array and variable the game works on, each once for the run.
#pragma once

#include <allegro.h>

#include <cstdint>

// Grid geometry: 40 columns of 16 pixels by 11 rows of 32 pixels, stored column by column.
constexpr int STAGE_COUNT = 32;
constexpr int GRID_COLS = 40;
constexpr int GRID_ROWS = 11;
constexpr int GRID_CELLS = GRID_COLS * GRID_ROWS;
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

struct StageRecord {
    int8_t grid[GRID_CELLS];             // brick type per cell (col * 11 + row); 0 empty, 1..15 bricks
    int16_t bricks_left;                 // breakable bricks still standing; recounted at every build
    int8_t wall_tiles[WALL_COLUMNS][2];  // per wall column: upper tile, lower tile, each 0..2
    int16_t barrier_hits;                // hits left before the barrier falls; 0 = gone
};

struct Ball {
    uint8_t active;  // in the field
    uint8_t carried; // escaped right; re-enters with the next stage
    uint8_t held;    // rests on the paddle until the button is pressed
    float x;         // left edge, screen pixels
    float y;         // top edge, screen pixels
    float vx;        // pixels per frame, positive to the right
    float vy;        // pixels per frame, positive downward
};

struct Capsule {
    uint8_t active;        // the slot holds a capsule
    int32_t x;             // screen x of the cell: 16 * col
    int32_t y;             // screen y of the cell: 32 * (row + 2)
    uint8_t kind;          // CapsuleKind, 0..6
    uint8_t blink_a;       // last blink_counter value showing the first image
    uint8_t blink_b;       // blink_counter restarts at 0 after this value
    uint8_t blink_counter; // one step per frame
};

struct Effect {
    int16_t counter; // frames left; negative = free slot
    int16_t col;     // grid column
    int16_t row;     // grid row (a screen row of 32 pixels for EFFECT_BLAST)
    int16_t kind;    // EffectKind
};

struct ScoreEntry {
    uint32_t score;         // points
    char name[NAME_BYTES];  // up to 15 characters and a zero byte
};
static_assert(sizeof(ScoreEntry) == 20, "a score entry is 20 bytes in memory and on disk");

extern StageRecord stages[STAGE_COUNT];
extern Ball balls[BALL_SLOTS];
extern Capsule capsules[CAPSULE_SLOTS];
extern Effect effects[EFFECT_SLOTS];
extern ScoreEntry score_table[SCORE_ENTRIES];

extern uint32_t score;              // running score of the current or last game
extern int8_t lives;                // spare lives, -1..127; the game ends below 0
extern uint16_t current_stage;      // 0..31 at the end of every frame
extern int16_t balls_in_play;       // balls with `active` set
extern uint16_t paddle_y;           // top edge of the paddle, 64..416 - paddle_height
extern uint16_t paddle_height;      // 32, or 64 while broad
extern int8_t paddle_mode;          // PaddleMode
extern int8_t push_meter;           // 0..127
extern int32_t banner_timer;        // frames left of the paddle power-up and its banner
extern const char* banner_text;     // "BROAD", "GLUE" or "LASER"
extern int32_t double_timer;        // frames left of double scoring
extern int16_t laser_x;             // screen x of the laser shot; 0 = none
extern int16_t laser_y;             // screen y of the laser shot
extern char placeholder_name[NAME_BYTES];  // name a new table entry gets before one is typed
extern int32_t points_table[8];     // points per brick type 0..7
extern DATAFILE* resources;         // the loaded resource file

extern BITMAP* back_buffer;    // 640 x 480, the frame being composed
extern BITMAP* brick_layer;    // 640 x 352, bricks on mask colour
extern BITMAP* shadow_layer;   // 640 x 352, black under bricks, mask elsewhere
extern BITMAP* backdrop_layer; // 640 x 352, the tiled background
extern BITMAP* barrier_strip;  // 16 x 352, the barrier
extern BITMAP* top_wall;       // 640 x 32
extern BITMAP* bottom_wall;    // 640 x 32

// Every record, array and variable above back to zero, as at program start (the bitmaps and
// the resource file stay as they are).
void reset_play_state();

// The grid cell of the current stage; col and row must already be inside the grid.
inline int8_t& cell_of(int col, int row) {
    return stages[current_stage].grid[col * GRID_ROWS + row];
}
