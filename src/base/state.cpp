// Storage for the play state; every item starts at zero, and reset_play_state puts it back there.
#include "base/state.h"

#include <cstring>

#include "base/ticks.h"

StageRecord stages[STAGE_COUNT];
Ball balls[BALL_SLOTS];
Capsule capsules[CAPSULE_SLOTS];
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
DATAFILE* resources;

BITMAP* back_buffer;
BITMAP* brick_layer;
BITMAP* shadow_layer;
BITMAP* backdrop_layer;
BITMAP* barrier_strip;
BITMAP* top_wall;
BITMAP* bottom_wall;

void reset_play_state() {
    std::memset(stages, 0, sizeof stages);
    std::memset(balls, 0, sizeof balls);
    std::memset(capsules, 0, sizeof capsules);
    std::memset(effects, 0, sizeof effects);
    std::memset(score_table, 0, sizeof score_table);
    score = 0;
    lives = 0;
    current_stage = 0;
    balls_in_play = 0;
    paddle_y = 0;
    paddle_height = 0;
    paddle_mode = 0;
    push_meter = 0;
    banner_timer = 0;
    banner_text = "";
    double_timer = 0;
    laser_x = laser_y = 0;
    std::memset(placeholder_name, 0, sizeof placeholder_name);
    std::memset(points_table, 0, sizeof points_table);
    tick_counter = 0;
}
