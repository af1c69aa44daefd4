// Helpers shared by the ball-and-paddle tests: placing balls and reading what was played and drawn.
#pragma once

#include <gtest/gtest.h>

#include "base/play_constants.h"
#include "base/resources.h"
#include "base/state.h"
#include "support/fakes.h"
#include "support/game_fixture.h"

namespace play_test {

// A quiet field: empty grid, no barrier, the paddle far down at the bottom.
class PlayTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        paddle_height = NORMAL_PADDLE_HEIGHT;
        paddle_y = 384;
        paddle_mode = PADDLE_NORMAL;
        mouse_b = 0;
        mouse_y = 384;
        clear_buffer();
    }
    void TearDown() override {
        mouse_b = 0;
        GameTest::TearDown();
    }

    // An active ball in flight, counted into balls_in_play.
    Ball& put_ball(int slot, float x, float y, float vx, float vy) {
        Ball& ball = balls[slot];
        ball = Ball{};
        ball.active = 1;
        ball.x = x;
        ball.y = y;
        ball.vx = vx;
        ball.vy = vy;
        balls_in_play++;
        return ball;
    }

    static void clear_buffer() { clear_to_color(back_buffer, BACKGROUND_COLOUR); }
};

inline const SoundCall* first_sound_of(int object) {
    for (const SoundCall& s : fake::sounds)
        if (s.sample == res_sample(object)) return &s;
    return nullptr;
}

inline int sounds_of(int object) {
    int n = 0;
    for (const SoundCall& s : fake::sounds)
        if (s.sample == res_sample(object)) n++;
    return n;
}

// The one brick hit so far was the one at column `col`, row `row`.
inline testing::AssertionResult only_hit_at(int col, int row) {
    if (fake::brick_hits.size() != 1) return testing::AssertionFailure() << fake::brick_hits.size() << " bricks hit";
    const BrickHit& hit = fake::brick_hits[0];
    if (hit.col != col || hit.row != row)
        return testing::AssertionFailure() << "the hit was at column " << hit.col << ", row " << hit.row;
    return testing::AssertionSuccess();
}

// Every ball slot free, nothing recorded: a fresh start for one row of a table.
inline void fresh_balls() {
    for (Ball& ball : balls) ball = Ball{};
    balls_in_play = 0;
    fake::reset();
}

// Doing in double what the game does: float in, double sum, float out.
inline float f(double value) { return static_cast<float>(value); }

}  // namespace play_test
