// Ball flight: moving the balls, returning them from paddle, barrier and walls, losing and escaping.
#include "play/balls.h"

#include <algorithm>
#include <cmath>

#include "base/play_constants.h"
#include "base/resources.h"
#include "base/state.h"
#include "play/contact.h"
#include "play/sound.h"
#include "stages/effects.h"
#include "stages/played_stages.h"
#include "stages/transitions.h"

namespace {

// Positions and speeds are floats; every sum is formed in double and truncated toward zero
// where an integer is needed. These numbers decide hit or miss, so they stay exact.
constexpr double GRAVITY = 0.1;
constexpr int SPEED_LIMIT = 12;          // |trunc(vy)| above this halves vy
constexpr double SPEED_LIMIT_FACTOR = 0.5;
constexpr double PADDLE_LINE = 16.0;     // x at or below it can meet the paddle
constexpr float HELD_X = 16.0f;
constexpr int PADDLE_REACH = 16;         // the ball's top edge may lie up to 15 pixels above the paddle
constexpr double PADDLE_PUSH_DIVISOR = 50.0;
constexpr double PADDLE_RETURN_VX = 3.0;
constexpr double PADDLE_VY_DIVISOR = 3.0;
constexpr double BARRIER_LINE = 600.0;
constexpr double LOSS_LINE = 4.0;
constexpr double ESCAPE_LINE = 622.0;
constexpr double BOTTOM_LINE = 400.0;
constexpr double TOP_LINE = 64.0;
constexpr double BOTTOM_DAMPING = 1.1;
constexpr double WALL_PAN_DIVISOR = 3.0;
constexpr float REENTRY_X = 17.0f;
constexpr float EMPTY_VX = 2.0f;
constexpr float SERVE_X = 16.0f;
constexpr float SERVE_Y = 100.0f;
constexpr int SPARK_COUNTER = 5;

constexpr int PADDLE_VOLUME = 155;
constexpr int WALL_VOLUME = 128;
constexpr int LIFE_LOST_FREQUENCY = 900;

BITMAP* ball_image() { return res_bitmap(double_timer > 0 ? OBJ_BALL_DOUBLE : OBJ_BALL); }

void wall_sound(const Ball& ball) {
    play_sound(OBJ_SND_WALL, WALL_VOLUME, static_cast<int>(ball.x / WALL_PAN_DIVISOR), NORMAL_FREQUENCY);
}

void return_from_paddle(Ball& ball) {
    int f = static_cast<int>(ball.y) - paddle_y + PADDLE_REACH;
    if (f <= 0 || f >= paddle_height + PADDLE_REACH) return;
    ball.held = paddle_mode == PADDLE_GLUE ? 1 : 0;
    ball.vx = static_cast<float>(push_meter / PADDLE_PUSH_DIVISOR + PADDLE_RETURN_VX);
    ball.vy = static_cast<float>((f - paddle_height / 2) / PADDLE_VY_DIVISOR);
    play_sound(OBJ_SND_PADDLE, PADDLE_VOLUME, PAN_LEFT, NORMAL_FREQUENCY);
}

void rebound_from_barrier(Ball& ball) {
    StageRecord& stage = stages[current_stage];
    ball.x = static_cast<float>(BARRIER_LINE);
    ball.vx = static_cast<float>(-std::abs(static_cast<int>(ball.vx)));
    stage.barrier_hits--;
    add_effect(0, 0, SPARK_COUNTER, EFFECT_SPARK);
    play_sound(OBJ_SND_BARRIER_HIT, FULL_VOLUME, PAN_RIGHT, NORMAL_FREQUENCY);
    if (stage.barrier_hits == 0)
        play_sound(OBJ_SND_BARRIER_GONE, FULL_VOLUME, PAN_RIGHT, NORMAL_FREQUENCY);
}

// The last ball in play went out at the left: escaped balls are forfeited, and the player
// goes back a stage or, on the first played, loses a life.
void all_balls_lost(int slot) {
    for (Ball& ball : balls) ball.carried = 0;
    if (previous_played_stage(current_stage) >= 0) {
        retreat_stage(slot);
        return;
    }
    lives--;
    reset_balls_for_stage();
    serve_ball();
    play_sound(OBJ_SND_BARRIER_GONE, FULL_VOLUME, PAN_LEFT, LIFE_LOST_FREQUENCY);
}

}  // namespace

void update_balls() {
    for (int i = 0; i < BALL_SLOTS; i++) {
        Ball& ball = balls[i];
        if (ball.held) {
            ball.x = HELD_X;
            ball.y = static_cast<float>(paddle_y + paddle_height / 2 - BALL_HALF);
            draw_sprite(back_buffer, ball_image(), static_cast<int>(HELD_X), static_cast<int>(ball.y));
            continue;
        }
        if (!ball.active || ball.carried) continue;

        ball.x = static_cast<float>(static_cast<double>(ball.x) + ball.vx);
        ball.y = static_cast<float>(static_cast<double>(ball.y) + ball.vy);
        ball.vy = static_cast<float>(ball.vy + GRAVITY);
        int whole_vy = static_cast<int>(ball.vy);
        if (whole_vy > SPEED_LIMIT || whole_vy < -SPEED_LIMIT)
            ball.vy = static_cast<float>(ball.vy * SPEED_LIMIT_FACTOR);

        if (ball.x <= PADDLE_LINE) return_from_paddle(ball);
        if (stages[current_stage].barrier_hits > 0 && ball.x > BARRIER_LINE) rebound_from_barrier(ball);

        if (ball.x < LOSS_LINE) {
            balls_in_play--;
            ball.active = 0;
            // A glue paddle may have caught it in this very frame; out of play it must not
            // stay on the paddle.
            ball.held = 0;
            if (balls_in_play == 0) {
                all_balls_lost(i);
                return;
            }
        }
        if (ball.x > ESCAPE_LINE) {
            balls_in_play--;
            ball.carried = 1;
            ball.active = 0;
            if (balls_in_play == 0) {
                advance_stage();
                return;
            }
        }

        if (ball.y > BOTTOM_LINE) {
            ball.y = static_cast<float>(BOTTOM_LINE);
            ball.vy = static_cast<float>(-ball.vy / BOTTOM_DAMPING);
            wall_sound(ball);
        }
        if (ball.y < TOP_LINE) {
            ball.y = static_cast<float>(TOP_LINE);
            ball.vy = -ball.vy;
            wall_sound(ball);
        }

        ball_brick_contact(i);
        draw_sprite(back_buffer, ball_image(), static_cast<int>(ball.x), static_cast<int>(ball.y));
    }
}

double fastest_ball_vy() {
    const double after_limit = SPEED_LIMIT + 1.0;
    const double broad_return = (BROAD_PADDLE_HEIGHT / 2 + PADDLE_REACH - 1) / PADDLE_VY_DIVISOR;
    return std::max(after_limit, broad_return) * BRICK_VY_FACTOR;
}

void reset_balls_for_stage() {
    for (Ball& ball : balls) {
        if (ball.carried) {
            ball.carried = 0;
            ball.active = 1;
            ball.x = REENTRY_X;
            balls_in_play++;
        } else {
            ball.active = ball.carried = ball.held = 0;
            ball.x = ball.y = ball.vy = 0.0f;
            ball.vx = EMPTY_VX;
        }
    }
}

void serve_ball() {
    Ball& ball = balls[0];
    ball.x = SERVE_X;
    ball.y = SERVE_Y;
    ball.active = 1;
    ball.held = 1;
    balls_in_play = 1;
}
