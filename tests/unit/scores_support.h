// Test helpers for the screens that wait on input: a hang watchdog and a check of a drawn text.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

// Ends the whole test binary with a message if the test is still running after `seconds`:
// a spin that never sees its release would otherwise hang the run.
class Watchdog {
public:
    explicit Watchdog(int seconds = 10) {
        const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        thread_ = std::thread([this, seconds, name] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!cv_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; })) {
                std::fprintf(stderr, "\nFAILED: %s hung for %d s (a wait never ended)\n", name,
                             seconds);
                std::fflush(stderr);
                std::_Exit(3);
            }
        });
    }
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }

private:
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
};

// Checks that `text` stands in `bmp` with its left edge at x, top at y: every glyph pixel in
// colour fg and, unless bg is -1, every other pixel of its cells in colour bg.
// Returns "" when it does, else the first difference.
inline std::string text_at(BITMAP* bmp, int x, int y, const char* text, int fg, int bg) {
    int w = text_length(font, text), h = text_height(font);
    BITMAP* glyphs = create_bitmap(w, h);
    clear_to_color(glyphs, 0);
    textout_ex(glyphs, font, text, 0, 0, 0xFFFFFF, -1);
    std::string result;
    for (int gy = 0; gy < h && result.empty(); gy++)
        for (int gx = 0; gx < w && result.empty(); gx++) {
            bool ink = (getpixel(glyphs, gx, gy) & 0xFFFFFF) != 0;
            if (!ink && bg == -1) continue;
            int want = ink ? fg : bg;
            int got = getpixel(bmp, x + gx, y + gy) & 0xFFFFFF;
            if (got != want) {
                std::ostringstream out;
                out << "\"" << text << "\" at (" << x << ", " << y << "): pixel (" << x + gx << ", "
                    << y + gy << ") is 0x" << std::hex << got << ", expected 0x" << want;
                result = out.str();
            }
        }
    destroy_bitmap(glyphs);
    return result;
}

// The same for a text whose right edge is at x.
inline std::string text_right_at(BITMAP* bmp, int x, int y, const char* text, int fg, int bg) {
    return text_at(bmp, x - text_length(font, text), y, text, fg, bg);
}
