// What the show step costs on large screens, headless, the real screen kept as a memory bitmap:
// a typical play frame (consecutive frames of a golden game, of which little changes from one
// to the next) and a frame in which everything changed, against a plain memcpy of the
// enlarged picture's bytes; and the whole picture enlarged, as every show did before only
// what changed was shown.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench_start.h"
#include "base/play_constants.h"
#include "base/state.h"
#include "display/display.h"
#include "display/enlarge.h"
#include "replay/playback.h"
#include "replay/replay_store.h"

namespace {

constexpr uint32_t FIRST_FRAME = 600;  // into the game: the ball in flight, bricks broken
constexpr int PLAY_FRAMES = 32;
std::vector<BITMAP*> play_frames;  // consecutive frames of a golden game, as back_buffer held them
BITMAP* game_back_buffer;

bool record_play_frames() {
    Replay replay;
    if (load_replay(QUELB_SOURCE_DIR "/tests/replays/fair.qrp", replay) != REPLAY_OK) return false;
    if (start_playback(replay) != REPLAY_OK) return false;
    for (uint32_t f = 0; f < FIRST_FRAME; f++) play_back_frame(replay, f, false);
    for (int k = 0; k < PLAY_FRAMES; k++) {
        play_back_frame(replay, FIRST_FRAME + k);
        BITMAP* copy = create_bitmap(SCREEN_W_PX, SCREEN_H_PX);
        blit(back_buffer, copy, 0, 0, 0, 0, SCREEN_W_PX, SCREEN_H_PX);
        play_frames.push_back(copy);
        clear_to_color(back_buffer, BACKGROUND_COLOUR);
    }
    stop_playback();
    return true;
}

// The picture in `frame` on a real screen of `width` x `height`: the largest whole scale,
// centred.
PictureFrame frame_on(int width, int height) {
    const int n = std::min(width / SCREEN_W_PX, height / SCREEN_H_PX);
    return PictureFrame{(width - SCREEN_W_PX * n) / 2, (height - SCREEN_H_PX * n) / 2, SCREEN_W_PX * n,
                        SCREEN_H_PX * n};
}

// A real screen of the benchmark's size with the picture adopted on it, and back again.
struct RealScreen {
    BITMAP* bitmap;
    PictureFrame frame;
};
RealScreen open_real_screen(const benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    RealScreen real{create_bitmap(width, height), frame_on(width, height)};
    screen = real.bitmap;
    adopt_screen(real.frame);
    return real;
}
void close_real_screen(const RealScreen& real, BITMAP* game_screen) {
    close_display();
    screen = game_screen;
    destroy_bitmap(real.bitmap);
    back_buffer = game_back_buffer;
}
void count_bytes(benchmark::State& state, const RealScreen& real) {
    state.SetBytesProcessed(state.iterations() * int64_t(real.frame.width) * real.frame.height * 4);
}

// The show step of a typical play frame: each pass shows the next of the consecutive frames,
// back and forth, so that each show follows the frame before or after it in the game.
void BM_ShowPlayFrame(benchmark::State& state) {
    BITMAP* game_screen = screen;
    const RealScreen real = open_real_screen(state);
    back_buffer = play_frames[0];
    show_frame();
    int k = 0, step = 1;
    for (auto _ : state) {
        if (k + step < 0 || k + step >= PLAY_FRAMES) step = -step;
        k += step;
        back_buffer = play_frames[k];
        show_frame();
        benchmark::ClobberMemory();
    }
    count_bytes(state, real);
    close_real_screen(real, game_screen);
}

// The show step when every tile changed: two wholly different pictures in turn.
void BM_ShowEverythingChanged(benchmark::State& state) {
    BITMAP* game_screen = screen;
    const RealScreen real = open_real_screen(state);
    BITMAP* other = create_bitmap(SCREEN_W_PX, SCREEN_H_PX);
    for (int y = 0; y < SCREEN_H_PX; y++)
        for (int x = 0; x < SCREEN_W_PX; x++) putpixel(other, x, y, getpixel(play_frames[0], x, y) ^ 0x808080);
    BITMAP* pictures[2] = {play_frames[0], other};
    int k = 0;
    for (auto _ : state) {
        k ^= 1;
        back_buffer = pictures[k];
        show_frame();
        benchmark::ClobberMemory();
    }
    count_bytes(state, real);
    close_real_screen(real, game_screen);
    destroy_bitmap(other);
}

// The whole picture enlarged onto the real screen, as each show did before.
void BM_EnlargeWholePicture(benchmark::State& state) {
    BITMAP* game_screen = screen;
    const RealScreen real = open_real_screen(state);
    for (auto _ : state) {
        enlarge_picture(play_frames[0], real.bitmap, real.frame);
        benchmark::ClobberMemory();
    }
    count_bytes(state, real);
    close_real_screen(real, game_screen);
}

// The yardstick: memcpy of as many bytes as the enlarged picture holds.
void BM_MemcpyOutputBytes(benchmark::State& state) {
    const PictureFrame frame = frame_on(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const size_t bytes = size_t(frame.width) * frame.height * 4;
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
}

// A window at scale 2, full screen on 1920 x 1080 (scale 2) and on 3840 x 2160 (scale 4).
void screens(benchmark::internal::Benchmark* b) {
    b->Args({1280, 960})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_ShowPlayFrame)->Apply(screens);
BENCHMARK(BM_ShowEverythingChanged)->Apply(screens);
BENCHMARK(BM_EnlargeWholePicture)->Apply(screens);
BENCHMARK(BM_MemcpyOutputBytes)->Apply(screens);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!start_bench_game()) return 1;
    game_back_buffer = back_buffer;
    if (!record_play_frames()) {
        std::fprintf(stderr, "cannot play the golden game's frames\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
