// Storage for the play state; every item starts at zero.
#include "shell/state.h"

// Holds the shared globals through which stage set-up, brick hits, effects and drawing work on the
// same game.
StageRecord stages[STAGE_COUNT];
Ball balls[BALL_SLOTS];
Capsule capsules[CAPSULE_SLOTS];
// A slot is free only below zero, so these zeroed ones count as taken until clear_effects or
// update_effects brings them to -1.
Effect effects[EFFECT_SLOTS];
ScoreEntry score_table[SCORE_ENTRIES];

uint32_t score;
int8_t lives;
uint16_t current_stage;
int16_t balls_in_play;
uint16_t paddle_y;
uint16_t paddle_height;
int8_t paddle_mode;
int8_t push_meter;
int32_t banner_timer;
const char* banner_text = "";
int32_t double_timer;
int16_t laser_x;
int16_t laser_y;
char placeholder_name[NAME_BYTES];
int32_t points_table[8];
std::atomic<int32_t> tick_counter{0};
DATAFILE* resources;

BITMAP* back_buffer;
BITMAP* brick_layer;
BITMAP* shadow_layer;
BITMAP* backdrop_layer;
BITMAP* barrier_strip;
BITMAP* top_wall;
BITMAP* bottom_wall;
