// The scripted player: follows the ball that comes first, meets it at a chosen point of the
// paddle, misjudges now and then, and clicks and flicks at random.
#include "scripted_player.h"

#include <algorithm>

#include "base/play_constants.h"

namespace quelb_tools {

namespace {

constexpr double PADDLE_LINE = 16.0;  // where the paddle meets a ball
constexpr int BALL_SIZE = 2 * BALL_HALF;
constexpr int MOST_MISJUDGED = 24;    // pixels beyond the paddle's reach a miss lies
constexpr int LONGEST_PRESS = 40;     // frames
constexpr double NEW_REACH_CHANCE = 0.002;
constexpr double WANDER_CHANCE = 0.02;
constexpr double BACKWARD_FLICK = 0.2;  // share of flicks that go left and charge nothing
constexpr int FARTHEST_FLICK = 320;

}  // namespace

ScriptedPlayer::ScriptedPlayer(unsigned long seed, Habits habits) : rng_(seed), habits_(habits) {}

Hand ScriptedPlayer::act(bool paddle_returned) {
    Hand hand;
    const Ball* target = approaching_ball();
    if (target != target_ || paddle_returned || chance(NEW_REACH_CHANCE)) choose_reach();
    target_ = target;
    int y = target ? static_cast<int>(target->y + target->vy) + BALL_SIZE - reach_ : wander_y();
    y += uniform(-1, 1);  // a hand is never quite still
    hand.mouse_y = std::clamp(y, 0, SCREEN_H_PX - 1);

    if (clicks_left_ > 0)
        clicks_left_--;
    else if (chance(ball_held() ? habits_.press_when_held : habits_.press_in_flight))
        clicks_left_ = uniform(1, LONGEST_PRESS);  // a tap or a long press
    hand.button = clicks_left_ > 0 ? 1 : 0;

    if (chance(habits_.flick_chance))
        hand.flick_x = chance(BACKWARD_FLICK) ? uniform(-80, 0) : uniform(1, FARTHEST_FLICK);
    return hand;
}

// The point of the paddle the player means to meet the ball with: 1 to height + 15 is inside
// the paddle's reach; a miss lies just outside it.
void ScriptedPlayer::choose_reach() {
    const int span = paddle_height + BALL_SIZE - 1;
    if (chance(habits_.miss_chance))
        reach_ = chance(0.5) ? -uniform(0, MOST_MISJUDGED) : span + 1 + uniform(0, MOST_MISJUDGED);
    else
        reach_ = uniform(1, span);
}

int ScriptedPlayer::wander_y() {
    if (chance(WANDER_CHANCE)) wander_ = uniform(FIELD_TOP - 24, FIELD_BOTTOM + 24);
    return wander_;
}

const Ball* approaching_ball() {
    const Ball* best = nullptr;
    double soonest = 1e9;
    for (const Ball& ball : balls) {
        if (!ball.active || ball.held) continue;
        double frames = ball.vx < 0 ? (ball.x - PADDLE_LINE) / -ball.vx : 1000.0 + (SCREEN_W_PX - ball.x);
        if (frames < soonest) {
            soonest = frames;
            best = &ball;
        }
    }
    return best;
}

bool ball_held() {
    for (const Ball& ball : balls)
        if (ball.held) return true;
    return false;
}

BallSpeeds ball_speeds() {
    BallSpeeds speeds{};
    for (int i = 0; i < BALL_SLOTS; i++) {
        speeds.vx[i] = balls[i].vx;
        speeds.active[i] = balls[i].active && !balls[i].held;
    }
    return speeds;
}

// A ball that was flying left and now flies right (or was caught by glue) at the paddle's line.
bool paddle_returned_since(const BallSpeeds& before) {
    for (int i = 0; i < BALL_SLOTS; i++) {
        const Ball& ball = balls[i];
        if (!before.active[i] || before.vx[i] >= 0 || !ball.active) continue;
        if (ball.x <= PADDLE_LINE && (ball.vx > 0 || ball.held)) return true;
    }
    return false;
}

}  // namespace quelb_tools
