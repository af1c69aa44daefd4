// The scripted player: it watches the balls of the running game and answers with a hand on
// the mouse, for the soak test, the stage-play check and the play tests.
#pragma once

#include <random>

#include "base/state.h"

namespace quelb_tools {

// What the hand does in one frame: where the mouse stands, whether the button is down, and how
// far the mouse was flicked sideways (rightward charges the push meter).
struct Hand {
    int mouse_y = 0;
    int button = 0;
    int flick_x = 0;
};

// How the player plays. The defaults are a fair player who clicks and flicks now and then.
struct Habits {
    double miss_chance = 0.1;     // chance of misjudging a ball by more than the paddle's reach
    double press_when_held = 0.03;  // chance per frame to start a press while a ball waits
    double press_in_flight = 0.01;  // the same while every ball flies
    double flick_chance = 0.04;     // chance per frame of a flick
};

// The player keeps its own generator, so one seed replays the same session.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(unsigned long seed, Habits habits = {});

    void set_miss_chance(double chance) { habits_.miss_chance = chance; }

    // The hand for the coming frame. `paddle_returned`: the paddle sent a ball back in the last
    // frame (the player then picks a new point of the paddle to meet the next one with).
    Hand act(bool paddle_returned);

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

private:
    void choose_reach();
    int wander_y();

    std::mt19937 rng_;
    Habits habits_;
    const Ball* target_ = nullptr;
    int reach_ = 16;
    int wander_ = 200;
    int clicks_left_ = 0;
};

// The ball in flight that reaches the paddle's line first, judged from its speed; null when
// no ball flies.
const Ball* approaching_ball();

// Whether any ball waits on the paddle.
bool ball_held();

// Horizontal speeds of every ball slot, taken before a frame's ball update, so that
// `paddle_returned_since` can tell afterwards whether the paddle sent a ball back.
struct BallSpeeds {
    float vx[BALL_SLOTS];
    bool active[BALL_SLOTS];
};
BallSpeeds ball_speeds();
bool paddle_returned_since(const BallSpeeds& before);

}  // namespace quelb_tools
