// The scripted player: it watches the balls of the running game and answers with a hand on
// the mouse, for the soak test, the stage-play check and the play tests.
#pragma once

#include <array>
#include <random>
#include <vector>

#include "base/state.h"

namespace quelb_tools {

// What the hand does in one frame: where the mouse stands, whether the button is down, and how
// far the mouse was flicked sideways (rightward charges the push meter).
struct Hand {
    int mouse_y = 0;
    int button = 0;
    int flick_x = 0;
};

// How the player plays. The defaults are a fair player who clicks and flicks now and then and
// has no human limits: it sees every ball as it is and the paddle is where it wants it at once.
struct Habits {
    double miss_chance = 0.1;     // chance of misjudging a ball by more than the paddle's reach
    double press_when_held = 0.03;  // chance per frame to start a press while a ball waits
    double press_in_flight = 0.01;  // the same while every ball flies
    double flick_chance = 0.04;     // chance per frame of a flick at random
    // A person's limits; a player with none of them follows the ball as above.
    int reaction_frames = 0;       // acts on the picture this many frames old
    int top_speed = 0;             // most pixels the hand moves the paddle in a frame; 0: no limit
    double judging_error = 0;      // spread in pixels of where a far ball is expected to meet the paddle
    double aimed_flick_share = 0;  // share of returns flicked on purpose just before the ball arrives
    // The hand moves the paddle a whole step of its top speed in a frame or not at all, and the
    // ball meets the paddle wherever that leaves it: anywhere along it, not at a chosen point.
    bool moves_in_steps = false;
};

// The players the stage-play check measures with: a person new to the game, one who plays it
// often, and the sharp scripted player without human limits.
enum PlayerProfile { PLAYER_NOVICE = 0, PLAYER_REGULAR = 1, PLAYER_EXPERT = 2 };
constexpr int PLAYER_PROFILES = 3;

Habits profile_habits(PlayerProfile profile);
// The same person at a clock of `ticks_per_second`: a reaction and a hand's speed are a
// person's in seconds, so a slower clock gives the reaction fewer frames and the hand more
// pixels a frame.
Habits at_clock(Habits habits, int ticks_per_second);
const char* profile_name(PlayerProfile profile);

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
    using Picture = std::array<Ball, BALL_SLOTS>;

    bool has_limits() const;
    Hand act_as_person();
    void press_now_and_then(Hand& hand);
    void choose_reach(int margin);
    int wander_y();
    void learn_pull(const Picture& seen, const Picture& before);

    std::mt19937 rng_;
    Habits habits_;
    int target_ = -1;  // the ball slot followed
    int reach_ = 16;
    int wander_ = 200;
    int clicks_left_ = 0;
    // A person's view: the pictures of the last frames, the oldest one acted on.
    std::vector<Picture> pictures_;
    long frames_seen_ = 0;
    bool coming_ = false;     // the followed ball flies toward the paddle
    double hand_y_ = 200;     // where the hand holds the mouse
    double pull_ = 0;         // how much faster a ball falls each frame, as seen so far
    double judged_off_ = 0;   // this approach's error, in pixels, while the ball is far
    bool flick_planned_ = false;
    int flick_lead_ = 0;      // frames before the meeting the planned flick comes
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
