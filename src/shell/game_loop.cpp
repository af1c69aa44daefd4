// The time base, the new-game set-up and the frame loop.
#include "shell/game_loop.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "play/balls.h"
#include "play/capsules.h"
#include "play/paddle.h"
#include "scores/hud.h"
#include "shell/pause.h"
#include "shell/state.h"
#include "stages/effects.h"
#include "stages/levels.h"
#include "stages/scenery.h"
#include "stages/transitions.h"

namespace {

constexpr int STAGES_PER_BARRIER_STEP = 4;  // barriers grow one hit stronger every four stages

// After a slow pass (the X server stalled, the machine was busy) at most this many passes run
// back to back: 6 ticks, 1/20 s. That covers the ordinary lateness of a loaded machine, so the
// game keeps real time, and stays far below a player's reaction time, so no ball is decided in
// frames that flash by unseen; a longer stall only makes the game that much later.
constexpr int32_t MOST_TICKS_BEHIND = 6;

}  // namespace

void tick_handler() { tick_counter++; }
END_OF_FUNCTION(tick_handler)

void wait_for_tick() {
    while (tick_counter.load() <= 0) rest(1);
    int32_t pending = tick_counter.load();
    while (pending > MOST_TICKS_BEHIND &&
           !tick_counter.compare_exchange_weak(pending, MOST_TICKS_BEHIND)) {
    }
    tick_counter--;
}

void discard_waiting_ticks() { tick_counter = 0; }

void start_new_game() {
    load_levels();
    prepare_stage_records(STAGES_PER_BARRIER_STEP);
    for (Ball& ball : balls) ball.carried = 0;
    reset_balls_for_stage();
    reset_capsule_slots();
    current_stage = 0;
    build_stage_scenery();

    serve_ball();
    paddle_height = 32;
    paddle_mode = PADDLE_NORMAL;
    banner_timer = 0;
    double_timer = 0;
    laser_x = 0;
    laser_y = 0;
    score = 0;
    lives = 3;
    std::memset(placeholder_name, ' ', 14);
    placeholder_name[14] = placeholder_name[15] = 0;
    clear_effects();
    discard_waiting_ticks();  // the title's click and the reload are not play time
}

bool run_frame() {
    draw_field();
    draw_hud();
    update_paddle();
    update_capsules();
    update_balls();
    update_effects();
    check_pause();
    blit(back_buffer, screen, 0, 0, 0, 0, SCREEN_W_PX, SCREEN_H_PX);
    clear_to_color(back_buffer, BACKGROUND_COLOUR);
    wait_for_tick();
    if (quit_prompt()) return false;
    return lives >= 0;
}

void play_game() {
    while (run_frame()) {
    }
}
