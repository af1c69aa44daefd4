// What the show step costs on a large screen: the picture enlarged 2 and 3 times against a
// plain memcpy of the same output bytes, measured headless.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/state.h"
#include "display/display.h"
#include "display/enlarge.h"

namespace {

BITMAP* make_picture() {
    BITMAP* picture = create_bitmap(SCREEN_W_PX, SCREEN_H_PX);
    for (int y = 0; y < SCREEN_H_PX; y++)
        for (int x = 0; x < SCREEN_W_PX; x++) putpixel(picture, x, y, (x * 7919 + y * 104729) & 0xFFFFFF);
    return picture;
}

// The enlargement alone, into a memory bitmap of the window's size.
void BM_EnlargePicture(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BITMAP* picture = make_picture();
    BITMAP* target = create_bitmap(SCREEN_W_PX * n, SCREEN_H_PX * n);
    const PictureFrame frame{0, 0, target->w, target->h};
    for (auto _ : state) {
        enlarge_picture(picture, target, frame);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(target->w) * target->h * 4);
    destroy_bitmap(target);
    destroy_bitmap(picture);
}

// The whole show step of a frame, back_buffer to a real screen kept as a memory bitmap; the
// 1920 x 1080 case is full screen with borders.
void BM_ShowFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    back_buffer = make_picture();
    BITMAP* real = create_bitmap(width, height);
    screen = real;
    const int n = std::min(width / SCREEN_W_PX, height / SCREEN_H_PX);
    adopt_screen(PictureFrame{(width - SCREEN_W_PX * n) / 2, (height - SCREEN_H_PX * n) / 2,
                              SCREEN_W_PX * n, SCREEN_H_PX * n});
    for (auto _ : state) {
        show_frame();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(SCREEN_W_PX * n) * SCREEN_H_PX * n * 4);
    close_display();
    screen = nullptr;
    destroy_bitmap(real);
    destroy_bitmap(back_buffer);
    back_buffer = nullptr;
}

// The yardstick: memcpy of as many bytes as the enlarged picture holds.
void BM_MemcpyOutputBytes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const size_t bytes = size_t(SCREEN_W_PX) * n * SCREEN_H_PX * n * 4;
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
}

BENCHMARK(BM_EnlargePicture)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyOutputBytes)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowFrame)->Args({1280, 960})->Args({1920, 1440})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) return 1;
    set_color_depth(32);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
