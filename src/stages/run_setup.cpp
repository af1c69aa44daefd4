// Setting up a run of the 32 stages: at a new game, and again after the 32nd is completed.
#include "stages/run_setup.h"

#include <cstdlib>

#include "base/play_constants.h"
#include "base/state.h"
#include "play/balls.h"
#include "play/capsules.h"
#include "stages/effects.h"
#include "stages/levels.h"
#include "stages/played_stages.h"
#include "stages/scenery.h"

namespace {

constexpr int FIRST_BARRIER_HITS = 10;
constexpr int STAGES_PER_BARRIER_STEP_NEW_GAME = 4;
constexpr int STAGES_PER_BARRIER_STEP_AFTER_COMPLETION = 1;
constexpr int WALL_TILE_KINDS = 3;

void prepare_stage_records(int stages_per_step) {
    // Two draws per wall column, upper first; the order fixes the walls a seed gives.
    for (int s = 0; s < STAGE_COUNT; s++) {
        stages[s].barrier_hits = static_cast<int16_t>(FIRST_BARRIER_HITS + s / stages_per_step);
        for (int j = 0; j < WALL_COLUMNS; j++) {
            stages[s].wall_tiles[j][0] = rand() % WALL_TILE_KINDS;
            stages[s].wall_tiles[j][1] = rand() % WALL_TILE_KINDS;
        }
    }
}

}  // namespace

void set_up_run(RunStart start) {
    load_levels();
    prepare_stage_records(start == RUN_NEW_GAME ? STAGES_PER_BARRIER_STEP_NEW_GAME
                                                : STAGES_PER_BARRIER_STEP_AFTER_COMPLETION);
    for (Ball& ball : balls) ball.carried = 0;
    reset_balls_for_stage();
    reset_capsule_slots();
    current_stage = static_cast<uint16_t>(next_played_stage(-1));
    build_stage_scenery();

    serve_ball();
    paddle_height = NORMAL_PADDLE_HEIGHT;
    paddle_mode = PADDLE_NORMAL;
    banner_timer = 0;
    double_timer = 0;
    laser_x = 0;
    laser_y = 0;
    clear_effects();
}
