// What a frame costs: the worst case a stage can hold, measured headless.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench_start.h"
#include "base/file_places.h"
#include "base/play_constants.h"
#include "base/resources.h"
#include "base/state.h"
#include "game/game_loop.h"
#include "stages/bricks.h"
#include "stages/levels.h"
#include "stages/scenery.h"

namespace {

constexpr int PIXEL_BYTES = 4;
constexpr int WORST_MOUSE_Y = 200;
constexpr unsigned WORST_SEED = 7;

BITMAP* stand_in_screen;  // a memory bitmap where the real screen would be
BITMAP* saved_bricks;     // brick_layer and shadow_layer as the worst case starts
BITMAP* saved_shadows;

StageRecord worst_stage;  // the stage record as the worst case starts, bricks counted

void restore_cell(int col, int row) {
    if (col < 0 || col >= GRID_COLS || row < 0 || row >= GRID_ROWS) return;
    blit(saved_bricks, brick_layer, CELL_W * col, CELL_H * row, CELL_W * col, CELL_H * row, CELL_W,
         CELL_H);
    blit(saved_shadows, shadow_layer, CELL_W * col, CELL_H * row, CELL_W * col, CELL_H * row,
         CELL_W, CELL_H);
}

// Patches back the layer cells the last frame touched: the layers are patched per cell during
// play, so the cells whose brick changed and the cells effects paint on are copied back, not
// whole layers.
void restore_touched_cells() {
    const StageRecord& now = stages[current_stage];
    for (int i = 0; i < GRID_CELLS; i++)
        if (now.grid[i] != worst_stage.grid[i]) restore_cell(i / GRID_ROWS, i % GRID_ROWS);
    for (const Effect& e : effects)
        if (e.counter >= 0) restore_cell(e.col, e.row);
}

// 32 balls in flight inside the bricks, 16 capsules, 16 live effects, the laser shot flying,
// double score and a banner running.
void place_moving_things() {
    for (int i = 0; i < BALL_SLOTS; i++) {
        Ball& b = balls[i];
        b.active = 1;
        b.x = 40.0f + 17.0f * i;
        b.y = 70.0f + 10.0f * i;
        b.vx = (i % 2) ? 3.3f : -3.1f;
        b.vy = (i % 3) ? 1.7f : -2.2f;
    }
    balls_in_play = BALL_SLOTS;
    for (int i = 0; i < CAPSULE_SLOTS; i++) {
        Capsule& c = capsules[i];
        c.active = 1;
        c.kind = static_cast<uint8_t>(i % CAPSULE_KINDS == CAPSULE_BOMB ? CAPSULE_DOUBLE_SCORE
                                                                         : i % CAPSULE_KINDS);
        c.x = CELL_W * (4 + 2 * i);
        c.y = CELL_H * (2 + i % GRID_ROWS);
        c.blink_a = 100;
        c.blink_b = 104;
        c.blink_counter = static_cast<uint8_t>(i);
    }
    for (int i = 0; i < EFFECT_SLOTS; i++) {
        effects[i].counter = 15;
        effects[i].col = static_cast<int16_t>(2 + 2 * i);
        effects[i].row = static_cast<int16_t>(i % GRID_ROWS);
        effects[i].kind = static_cast<int16_t>(i % 4);
    }
    double_timer = 1000;
    banner_timer = 1000;
    banner_text = "LASER";
    paddle_mode = PADDLE_LASER;
    paddle_height = NORMAL_PADDLE_HEIGHT;
    paddle_y = WORST_MOUSE_Y;
    mouse_y = WORST_MOUSE_Y;
    mouse_b = 0;
    laser_x = 18;
    laser_y = WORST_MOUSE_Y + 14;
    push_meter = 60;
    score = 123456;
    lives = 5;
}

// Puts the worst case back before every measured frame, so each one starts from the same state.
void restore_worst_case() {
    restore_touched_cells();
    reset_play_state();
    fill_points_table();
    stages[0] = worst_stage;
    place_moving_things();
    for (const Effect& e : effects) restore_cell(e.col, e.row);
    srand(WORST_SEED);
}

// A stage whose 440 cells all hold breakable bricks, with every moving thing in play.
void set_up_worst_case() {
    reset_play_state();
    fill_points_table();
    for (int c = 0; c < GRID_COLS; c++)
        for (int r = 0; r < GRID_ROWS; r++)
            stages[0].grid[grid_index(c, r)] = static_cast<int8_t>(1 + (c + r) % 7);
    stages[0].barrier_hits = 1000;
    for (int j = 0; j < WALL_COLUMNS; j++) {
        stages[0].wall_tiles[j][0] = j % 3;
        stages[0].wall_tiles[j][1] = (j + 1) % 3;
    }
    build_stage_scenery();
    worst_stage = stages[0];
    blit(brick_layer, saved_bricks, 0, 0, 0, 0, FIELD_W, FIELD_H);
    blit(shadow_layer, saved_shadows, 0, 0, 0, 0, FIELD_W, FIELD_H);
    place_moving_things();
    clear_to_color(back_buffer, BACKGROUND_COLOUR);
    srand(WORST_SEED);
}

// Evidence that the last measured frame was still the worst case: bricks it broke and balls
// still flying at its end (every measured frame starts from the same state).
void report_worst_case(benchmark::State& state) {
    int standing = 0;
    for (int8_t t : stages[current_stage].grid) standing += t > 0;
    state.counters["bricks_broken"] = GRID_CELLS - standing;
    state.counters["balls_flying"] = balls_in_play;
}

// Whole frames of the worst case: drawn, played and shown; before each, with the timer paused,
// the worst case restored and, with `before`, something more.
void time_whole_frames(benchmark::State& state, void (*before)()) {
    set_up_worst_case();
    for (auto _ : state) {
        state.PauseTiming();
        restore_worst_case();
        if (before) before();
        state.ResumeTiming();
        draw_field();
        update_frame();
        blit(back_buffer, stand_in_screen, 0, 0, 0, 0, SCREEN_W_PX, SCREEN_H_PX);
        clear_to_color(back_buffer, BACKGROUND_COLOUR);
    }
    report_worst_case(state);
}

void BM_WholeFrame(benchmark::State& state) { time_whole_frames(state, nullptr); }
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond);

// Between two passes the running game sleeps and the X server and other programs run, so its
// frame finds little of its layers, bitmaps and records in the caches. Here, with the timer
// paused, a buffer larger than the caches is written and read before every frame.
constexpr size_t CACHE_FLUSH_BYTES = 128u << 20;
constexpr int COLD_FRAMES = 200;  // each flush takes milliseconds

void flush_caches() {
    static std::vector<unsigned char> flush(CACHE_FLUSH_BYTES);
    static unsigned char sum;
    for (size_t i = 0; i < flush.size(); i += 64) flush[i] = static_cast<unsigned char>(flush[i] + 1 + sum);
    for (size_t i = 0; i < flush.size(); i += 64) sum = static_cast<unsigned char>(sum + flush[i]);
    benchmark::DoNotOptimize(sum);
}

void BM_WholeFrameColdCaches(benchmark::State& state) { time_whole_frames(state, flush_caches); }
BENCHMARK(BM_WholeFrameColdCaches)->Unit(benchmark::kMicrosecond)->Iterations(COLD_FRAMES);

void BM_GameWorkOnly(benchmark::State& state) {
    set_up_worst_case();
    for (auto _ : state) {
        state.PauseTiming();
        restore_worst_case();
        clear_to_color(back_buffer, BACKGROUND_COLOUR);
        state.ResumeTiming();
        update_frame();
    }
    report_worst_case(state);
}
BENCHMARK(BM_GameWorkOnly)->Unit(benchmark::kMicrosecond);

// What the pause around the restore costs by itself: the two benchmarks above include it.
void BM_PauseResumeOnly(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PauseResumeOnly)->Unit(benchmark::kMicrosecond);

// The floor: the bytes a frame must at least move, moved by memcpy between buffers the size
// of the real ones (touched first, so no page is a shared zero page): the six layers copied
// to their places in the frame (the shadow clipped as draw_field clips it), the frame copied
// to the screen, and the frame cleared (a fill: a clear reads nothing).
struct Floor {
    std::vector<uint32_t> backdrop, shadow, bricks, barrier, top, bottom, frame, shown;
    size_t layer_bytes = 0;  // the six layers as the frame shows them
    size_t bytes = 0;        // all of it
};

Floor make_floor() {
    const size_t layer = size_t(FIELD_W) * FIELD_H;
    const size_t wall = size_t(FIELD_W) * CELL_H;  // top_wall and bottom_wall
    const size_t frame = size_t(SCREEN_W_PX) * SCREEN_H_PX;
    Floor f{std::vector<uint32_t>(layer, 0x102030), std::vector<uint32_t>(layer, 0x405060),
            std::vector<uint32_t>(layer, 0x708090), std::vector<uint32_t>(CELL_W * FIELD_H, 3),
            std::vector<uint32_t>(wall, 4), std::vector<uint32_t>(wall, 5),
            std::vector<uint32_t>(frame, 1), std::vector<uint32_t>(frame, 6)};
    const size_t shadow_visible = size_t(FIELD_W - SHADOW_OFFSET) * (FIELD_H - SHADOW_OFFSET);
    f.layer_bytes = PIXEL_BYTES * (2 * layer + shadow_visible + CELL_W * FIELD_H + 2 * wall);
    f.bytes = f.layer_bytes + PIXEL_BYTES * 2 * frame;
    return f;
}

void move_layers(Floor& f) {
    uint32_t* frame = f.frame.data();
    const size_t row = SCREEN_W_PX;
    const size_t layer_bytes = PIXEL_BYTES * f.backdrop.size();
    std::memcpy(frame + row * FIELD_TOP, f.backdrop.data(), layer_bytes);
    for (int y = 0; y < FIELD_H - SHADOW_OFFSET; y++)
        std::memcpy(frame + row * (FIELD_TOP + SHADOW_OFFSET + y) + SHADOW_OFFSET,
                    f.shadow.data() + size_t(FIELD_W) * y,
                    PIXEL_BYTES * (FIELD_W - SHADOW_OFFSET));
    std::memcpy(frame + row * FIELD_TOP, f.bricks.data(), layer_bytes);
    for (int y = 0; y < FIELD_H; y++)
        std::memcpy(frame + row * (FIELD_TOP + y) + BARRIER_X, f.barrier.data() + CELL_W * y,
                    PIXEL_BYTES * CELL_W);
    std::memcpy(frame + row * TOP_WALL_Y, f.top.data(), PIXEL_BYTES * f.top.size());
    std::memcpy(frame + row * FIELD_BOTTOM, f.bottom.data(), PIXEL_BYTES * f.bottom.size());
}

void move_floor(Floor& f) {
    move_layers(f);
    std::memcpy(f.shown.data(), f.frame.data(), PIXEL_BYTES * f.frame.size());
    std::fill(f.frame.begin(), f.frame.end(), uint32_t(BACKGROUND_COLOUR));
}

void keep_floor(Floor& f) {
    benchmark::DoNotOptimize(f.frame.data());
    benchmark::DoNotOptimize(f.shown.data());
    benchmark::ClobberMemory();
}

// Times `move` on a floor, which copies the floor's `bytes` a frame.
void time_floor_copy(benchmark::State& state, void (*move)(Floor&), size_t Floor::*bytes) {
    Floor f = make_floor();
    for (auto _ : state) {
        move(f);
        keep_floor(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (f.*bytes)));
    state.counters["bytes_per_frame"] = static_cast<double>(f.*bytes);
}

void BM_MemcpyFloor(benchmark::State& state) { time_floor_copy(state, move_floor, &Floor::bytes); }
BENCHMARK(BM_MemcpyFloor)->Unit(benchmark::kMicrosecond);

// The six layer draws of the worst-case frame (every cell a brick, the barrier standing),
// against memcpy of the same bytes.
void BM_LayerDraws(benchmark::State& state) {
    set_up_worst_case();
    for (auto _ : state) {
        draw_field();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LayerDraws)->Unit(benchmark::kMicrosecond);

void BM_LayerMemcpy(benchmark::State& state) { time_floor_copy(state, move_layers, &Floor::layer_bytes); }
BENCHMARK(BM_LayerMemcpy)->Unit(benchmark::kMicrosecond);

// The same six layers with the library's draw_sprite, for comparison.
void BM_LayerDrawsWithDrawSprite(benchmark::State& state) {
    set_up_worst_case();
    for (auto _ : state) {
        draw_sprite(back_buffer, backdrop_layer, 0, FIELD_TOP);
        draw_sprite(back_buffer, shadow_layer, SHADOW_OFFSET, FIELD_TOP + SHADOW_OFFSET);
        draw_sprite(back_buffer, brick_layer, 0, FIELD_TOP);
        draw_sprite(back_buffer, barrier_strip, BARRIER_X, FIELD_TOP);
        draw_sprite(back_buffer, top_wall, 0, TOP_WALL_Y);
        draw_sprite(back_buffer, bottom_wall, 0, FIELD_BOTTOM);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LayerDrawsWithDrawSprite)->Unit(benchmark::kMicrosecond);

void BM_StartUpWork(benchmark::State& state) {
    for (auto _ : state) {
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
    benchmark::Initialize(&argc, argv);
    if (!start_bench_game()) return 1;
    stand_in_screen = screen;
    saved_bricks = create_bitmap(FIELD_W, FIELD_H);
    saved_shadows = create_bitmap(FIELD_W, FIELD_H);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
