// What a frame costs: the worst case a stage can hold, measured headless.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "play/balls.h"
#include "play/capsules.h"
#include "play/paddle.h"
#include "scores/hud.h"
#include "shell/game_loop.h"
#include "shell/pause.h"
#include "shell/resources.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "stages/effects.h"
#include "stages/levels.h"
#include "stages/scenery.h"

namespace {

// Times the game's per-frame work, a memcpy yardstick and the start-up work, with no display. main
// loads the resources, points the library's screen at this memory bitmap and fills stage 0 once.
// That filled state lives in the game's own globals and is copied into snapshot, from which the
// two frame benchmarks reload it, untimed, at the start of each iteration. The set-up in main must
// therefore finish before the benchmarks run.
BITMAP* stand_in_screen;  // a memory bitmap where the real screen would be

// Everything a frame may change, saved once and put back before every measured frame so
// each one starts from the same worst case.
struct Snapshot {
    // Holds one stage record, not the whole stages array. Saving and restoring both index by
    // current_stage, so it must have the same value at both moments.
    StageRecord stage;
    Ball balls_saved[BALL_SLOTS];
    Capsule capsules_saved[CAPSULE_SLOTS];
    Effect effects_saved[EFFECT_SLOTS];
    uint32_t score_saved;
    int8_t lives_saved;
    int16_t balls_in_play_saved;
    int32_t banner_timer_saved;
    int32_t double_timer_saved;
    int8_t push_meter_saved;
    int16_t laser_x_saved, laser_y_saved;
} snapshot;

void save_snapshot() {
    snapshot.stage = stages[current_stage];
    std::memcpy(snapshot.balls_saved, balls, sizeof balls);
    std::memcpy(snapshot.capsules_saved, capsules, sizeof capsules);
    std::memcpy(snapshot.effects_saved, effects, sizeof effects);
    snapshot.score_saved = score;
    snapshot.lives_saved = lives;
    snapshot.balls_in_play_saved = balls_in_play;
    snapshot.banner_timer_saved = banner_timer;
    snapshot.double_timer_saved = double_timer;
    snapshot.push_meter_saved = push_meter;
    snapshot.laser_x_saved = laser_x;
    snapshot.laser_y_saved = laser_y;
}

// Mirrors save_snapshot line for line. A field added to one needs its partner in the other, or its
// changes carry over from one iteration to the next.
void restore_snapshot() {
    stages[current_stage] = snapshot.stage;
    std::memcpy(balls, snapshot.balls_saved, sizeof balls);
    std::memcpy(capsules, snapshot.capsules_saved, sizeof capsules);
    std::memcpy(effects, snapshot.effects_saved, sizeof effects);
    score = snapshot.score_saved;
    lives = snapshot.lives_saved;
    balls_in_play = snapshot.balls_in_play_saved;
    banner_timer = snapshot.banner_timer_saved;
    double_timer = snapshot.double_timer_saved;
    push_meter = snapshot.push_meter_saved;
    laser_x = snapshot.laser_x_saved;
    laser_y = snapshot.laser_y_saved;
}

// A stage whose 440 cells all hold bricks, 32 balls in flight, 16 capsules, 16 live effects,
// double score and a banner running.
void set_up_worst_case() {
    current_stage = 0;
    for (int c = 0; c < GRID_COLS; c++)
        for (int r = 0; r < GRID_ROWS; r++)
            stages[0].grid[c * GRID_ROWS + r] = static_cast<int8_t>(1 + (c + r) % 7);
    stages[0].barrier_hits = 1000;
    for (int j = 0; j < WALL_COLUMNS; j++) {
        stages[0].wall_tiles[j][0] = j % 3;
        stages[0].wall_tiles[j][1] = (j + 1) % 3;
    }
    // Comes after the grid, barrier and wall tiles are filled, because the scenery is built from
    // the stage record.
    build_stage_scenery();
    for (int i = 0; i < BALL_SLOTS; i++) {
        Ball& b = balls[i];
        b = Ball{};
        b.active = 1;
        // Places the balls along a slanting line, from (40, 70) for slot 0 to (567, 380) for slot
        // 31. The mixed signs of the speeds below send them off in all four diagonal directions.
        b.x = 40.0f + 17.0f * i;
        b.y = 70.0f + 10.0f * i;
        b.vx = (i % 2) ? 3.3f : -3.1f;
        b.vy = (i % 3) ? 1.7f : -2.2f;
    }
    balls_in_play = BALL_SLOTS;
    for (int i = 0; i < CAPSULE_SLOTS; i++) {
        Capsule& c = capsules[i];
        c.active = 1;
        // Cycles through kinds 0 to 6, but puts a double score capsule wherever the cycle lands on
        // the bomb.
        c.kind = static_cast<uint8_t>(i % 7 == CAPSULE_BOMB ? CAPSULE_DOUBLE_SCORE : i % 7);
        c.x = 16 * (4 + 2 * i);
        // The row wraps after 11 capsules: slot 10 stands at y = 384 and slot 11 is back at 64,
        // while x keeps growing, so no two capsules share a place.
        c.y = 64 + 32 * (i % 11);
        c.blink_a = 100;
        c.blink_b = 104;
        c.blink_counter = static_cast<uint8_t>(i);
    }
    for (int i = 0; i < EFFECT_SLOTS; i++) {
        effects[i].counter = 15;
        // Each effect gets its own column, 2, 4, 6 and so on up to 32 in slot 15.
        effects[i].col = static_cast<int16_t>(2 + 2 * i);
        effects[i].row = static_cast<int16_t>(i % GRID_ROWS);
        effects[i].kind = static_cast<int16_t>(i % 4);
    }
    double_timer = 1000;
    banner_timer = 1000;
    banner_text = "LASER";
    paddle_mode = PADDLE_LASER;
    paddle_height = 32;
    paddle_y = 200;
    push_meter = 60;
    score = 123456;
    lives = 5;
    // Must stay last, since the snapshot takes the globals as they stand at this call.
    save_snapshot();
}

void game_work() {
    draw_hud();
    update_paddle();
    update_capsules();
    update_balls();
    update_effects();
}

void BM_WholeFrame(benchmark::State& state) {
    for (auto _ : state) {
        // Keeps the restore out of the measured time, though the pause and resume calls add some
        // cost of their own.
        state.PauseTiming();
        restore_snapshot();
        state.ResumeTiming();
        draw_field();
        game_work();
        blit(back_buffer, stand_in_screen, 0, 0, 0, 0, SCREEN_W_PX, SCREEN_H_PX);
        // Clearing belongs to the timed frame and leaves the buffer blank for the next draw_field.
        clear_to_color(back_buffer, BACKGROUND_COLOUR);
    }
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond);

void BM_GameWorkOnly(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        restore_snapshot();
        state.ResumeTiming();
        game_work();
    }
}
BENCHMARK(BM_GameWorkOnly)->Unit(benchmark::kMicrosecond);

// The floor: the bytes such a frame must at least read and write — six layers read and
// composed into the frame, the frame copied out and cleared — moved with memcpy.
void BM_MemcpyFloor(benchmark::State& state) {
    const size_t layer = FIELD_W * FIELD_H * 4;
    const size_t walls = 2 * FIELD_W * CELL_H * 4;
    const size_t frame = SCREEN_W_PX * SCREEN_H_PX * 4;
    // Counts three full layers, the two walls, the barrier strip, and the frame twice, once for
    // the copy out and once for the clear. At 640 x 480, one frame is 1,228,800 bytes.
    const size_t bytes = 3 * layer + walls + CELL_W * FIELD_H * 4 + 2 * frame;
    // Both buffers are 8 MiB, and bytes must not exceed that or memcpy runs past their ends. Being
    // static keeps them off the stack.
    static char source[8 << 20];
    static char target[8 << 20];
    for (auto _ : state) {
        std::memcpy(target, source, bytes);
        // With the clobber below, this makes the compiler treat target as read, so it can't drop
        // the copy as dead work.
        benchmark::DoNotOptimize(target);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MemcpyFloor)->Unit(benchmark::kMicrosecond);

void BM_StartUpWork(benchmark::State& state) {
    for (auto _ : state) {
        // Loads a second copy, separate from resources, so unloading it below doesn't free the
        // font and images the game is using.
        DATAFILE* file = load_datafile("quelbstuff.dat");
        benchmark::DoNotOptimize(file);
        load_levels();
        build_stage_scenery();
        state.PauseTiming();
        if (file) unload_datafile(file);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpWork)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Comes first because the data file is opened by a relative name.
    if (chdir(QUELB_GAME_DIR) != 0) {
        std::fprintf(stderr, "cannot enter %s\n", QUELB_GAME_DIR);
        return 1;
    }
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    // Depth and conversion are set before load_datafile because Allegro applies them while it
    // loads bitmaps.
    set_color_conversion(COLORCONV_8_TO_24);
    resources = load_datafile("quelbstuff.dat");
    if (!resources) {
        std::fprintf(stderr, "quelbstuff.dat missing: build the game data first\n");
        return 1;
    }
    create_play_bitmaps();
    build_barrier_strip();
    fill_points_table();
    font = static_cast<FONT*>(resources[OBJ_FONT].dat);
    stand_in_screen = create_bitmap(SCREEN_W_PX, SCREEN_H_PX);
    // No graphics mode is set under SYSTEM_NONE, so code that draws to screen needs this bitmap to
    // draw on.
    screen = stand_in_screen;
    clear_to_color(back_buffer, BACKGROUND_COLOUR);
    srand(7);
    set_up_worst_case();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
