// The scripted player: follows the ball that comes first, meets it at a chosen point of the
// paddle, misjudges now and then, and clicks and flicks at random. With a person's limits it
// sees the field a moment late, foresees where a ball will meet the paddle and moves the hand
// there no faster than a hand moves.
#include "scripted_player.h"

#include <algorithm>
#include <cmath>

#include "base/play_constants.h"
#include "base/ticks.h"

namespace quelb_tools {

namespace {

constexpr double PADDLE_LINE = 16.0;  // where the paddle meets a ball
constexpr int MOST_MISJUDGED = 24;    // pixels beyond the paddle's reach a miss lies
constexpr int LONGEST_PRESS = 40;     // frames
constexpr double NEW_REACH_CHANCE = 0.002;
constexpr double WANDER_CHANCE = 0.02;
constexpr double BACKWARD_FLICK = 0.2;  // share of flicks that go left and charge nothing
constexpr int FARTHEST_FLICK = 320;

// A person aims a few pixels inside the paddle's ends, and judges a ball better the nearer it
// comes: the error shrinks over its last half second.
constexpr int AIM_MARGIN = 6;
constexpr double JUDGING_FRAMES = 60;
constexpr int MOST_FORESIGHT = 480;  // frames of flight a person looks ahead
constexpr double LOWEST_BALL = FIELD_BOTTOM - BALL_SIZE;
constexpr double LARGEST_PULL = 0.5;  // a change of falling speed above this is a bounce
// A flick on purpose: a quick rightward jerk a few frames before the ball arrives, short of
// the jerk so large that the push meter reads it as nothing.
constexpr int AIMED_FLICK_LEAST = 48, AIMED_FLICK_MOST = 127;
constexpr int FLICK_LEAD_MOST = 8;

// The slot of the ball in `set` that reaches the paddle's line first, or -1.
int first_to_arrive(const Ball* set) {
    int best = -1;
    double soonest = 1e9;
    for (int i = 0; i < BALL_SLOTS; i++) {
        const Ball& ball = set[i];
        if (!ball.active || ball.held) continue;
        double frames = ball.vx < 0 ? (ball.x - PADDLE_LINE) / -ball.vx : 1000.0 + (SCREEN_W_PX - ball.x);
        if (frames < soonest) {
            soonest = frames;
            best = i;
        }
    }
    return best;
}

// Where a person expects a ball it saw to meet the paddle's line, and in how many frames: the
// flight it watched goes on, pulled down as it was seen to be and turned back by the top and
// bottom walls; bricks on the way are not foreseen. False when the ball does not come in time.
bool expect_meeting(const Ball& seen, double pull, double& y, int& frames) {
    double x = seen.x, top = seen.y, vx = seen.vx, vy = seen.vy;
    for (frames = 1; frames <= MOST_FORESIGHT; frames++) {
        x += vx;
        top += vy;
        vy += pull;
        if (x <= PADDLE_LINE) {
            y = top;
            return true;
        }
        if (top > LOWEST_BALL) {
            top = LOWEST_BALL;
            vy = -vy;
        }
        if (top < FIELD_TOP) {
            top = FIELD_TOP;
            vy = -vy;
        }
    }
    return false;
}

// The players measured, in the order of PlayerProfile; docs/stages.md gives the reasons.
struct Profile {
    const char* name;
    double miss_chance;
    int reaction_frames;
    int top_speed;          // pixels a frame; 0: none
    double judging_error;   // pixels
    double aimed_flick_share;
    bool flicks_at_random;  // the expert's habit
    bool moves_in_steps;    // a person's hand
};

const Profile PROFILES[PLAYER_PROFILES] = {
    {"novice", 1.0 / 8, 30, 7, 16, 0, false, true},       // 250 ms, 840 pixels a second
    {"regular", 1.0 / 12, 18, 12, 10, 0.25, false, true},  // 150 ms, 1440 pixels a second
    {"expert", 1.0 / 20, 0, 0, 0, 0, true, false},
};

}  // namespace

Habits profile_habits(PlayerProfile profile) {
    const Profile& p = PROFILES[profile];
    Habits habits;
    habits.miss_chance = p.miss_chance;
    if (!p.flicks_at_random) habits.flick_chance = 0;
    habits.reaction_frames = p.reaction_frames;
    habits.top_speed = p.top_speed;
    habits.judging_error = p.judging_error;
    habits.aimed_flick_share = p.aimed_flick_share;
    habits.moves_in_steps = p.moves_in_steps;
    return habits;
}

Habits at_clock(Habits habits, int ticks_per_second) {
    const double frames_per_designed = static_cast<double>(ticks_per_second) / TICKS_PER_SECOND;
    habits.reaction_frames = static_cast<int>(std::lround(habits.reaction_frames * frames_per_designed));
    if (habits.top_speed > 0)
        habits.top_speed = std::max(1, static_cast<int>(std::lround(habits.top_speed / frames_per_designed)));
    return habits;
}

const char* profile_name(PlayerProfile profile) { return PROFILES[profile].name; }

ScriptedPlayer::ScriptedPlayer(unsigned long seed, Habits habits) : rng_(seed), habits_(habits) {}

bool ScriptedPlayer::has_limits() const { return habits_.reaction_frames > 0 || habits_.top_speed > 0; }

Hand ScriptedPlayer::act(bool paddle_returned) {
    if (has_limits()) return act_as_person();
    Hand hand;
    const int target = first_to_arrive(balls);
    if (target != target_ || paddle_returned || chance(NEW_REACH_CHANCE)) choose_reach(0);
    target_ = target;
    int y = target >= 0 ? static_cast<int>(balls[target].y + balls[target].vy) + BALL_SIZE - reach_ : wander_y();
    y += uniform(-1, 1);  // a hand is never quite still
    hand.mouse_y = std::clamp(y, 0, SCREEN_H_PX - 1);

    press_now_and_then(hand);
    if (chance(habits_.flick_chance))
        hand.flick_x = chance(BACKWARD_FLICK) ? uniform(-80, 0) : uniform(1, FARTHEST_FLICK);
    return hand;
}

Hand ScriptedPlayer::act_as_person() {
    const size_t kept = static_cast<size_t>(habits_.reaction_frames) + 2;
    if (pictures_.size() != kept) pictures_.assign(kept, Picture{});
    std::copy(balls, balls + BALL_SLOTS, pictures_[frames_seen_ % kept].begin());
    frames_seen_++;
    // Until the game has run that long, the first picture is the one seen.
    const long delay = std::min<long>(habits_.reaction_frames, frames_seen_ - 1);
    const Picture& seen = pictures_[(frames_seen_ - 1 - delay) % kept];
    if (delay + 1 < frames_seen_) learn_pull(seen, pictures_[(frames_seen_ - 2 - delay) % kept]);

    Hand hand;
    const int target = first_to_arrive(seen.data());
    const bool coming = target >= 0 && seen[target].vx < 0;
    if (coming && (target != target_ || !coming_)) {
        // A new ball on its way: where on the paddle to meet it, how wrong the judgement
        // starts, and whether to flick it back.
        choose_reach(AIM_MARGIN);
        judged_off_ = std::normal_distribution<double>(0, habits_.judging_error)(rng_);
        flick_planned_ = chance(habits_.aimed_flick_share);
        flick_lead_ = uniform(1, FLICK_LEAD_MOST);
    }
    target_ = target;
    coming_ = coming;

    double want = wander_y();
    double meeting_y = 0;
    int frames = 0;
    if (coming && expect_meeting(seen[target], pull_, meeting_y, frames)) {
        want = meeting_y + BALL_SIZE - reach_ + judged_off_ * std::min(1.0, frames / JUDGING_FRAMES);
        if (flick_planned_ && frames - delay <= flick_lead_) {
            hand.flick_x = uniform(AIMED_FLICK_LEAST, AIMED_FLICK_MOST);
            flick_planned_ = false;
        }
    } else if (target >= 0) {
        want = seen[target].y + BALL_HALF - paddle_height / 2;  // keeps level with a ball flying away
    }
    const double step = habits_.top_speed > 0 ? habits_.top_speed : 1e9;
    if (!habits_.moves_in_steps)
        hand_y_ += std::clamp(want - hand_y_, -step, step);
    else if (std::abs(want - hand_y_) > step / 2)
        hand_y_ += want > hand_y_ ? step : -step;
    hand_y_ = std::clamp(hand_y_, 0.0, SCREEN_H_PX - 1.0);
    hand.mouse_y = static_cast<int>(std::lround(hand_y_));

    press_now_and_then(hand);
    if (chance(habits_.flick_chance))
        hand.flick_x = chance(BACKWARD_FLICK) ? uniform(-80, 0) : uniform(1, FARTHEST_FLICK);
    return hand;
}

// The eye learns the pull from a ball's falling speed in two pictures running, when nothing
// turned it between them.
void ScriptedPlayer::learn_pull(const Picture& seen, const Picture& before) {
    for (int i = 0; i < BALL_SLOTS; i++) {
        const Ball& now = seen[i];
        const Ball& was = before[i];
        if (!now.active || !was.active || now.held || was.held || now.vx != was.vx) continue;
        const double change = static_cast<double>(now.vy) - was.vy;
        if (change > 0 && change < LARGEST_PULL) {
            pull_ = change;
            return;
        }
    }
}

void ScriptedPlayer::press_now_and_then(Hand& hand) {
    if (clicks_left_ > 0)
        clicks_left_--;
    else if (chance(ball_held() ? habits_.press_when_held : habits_.press_in_flight))
        clicks_left_ = uniform(1, LONGEST_PRESS);  // a tap or a long press
    hand.button = clicks_left_ > 0 ? 1 : 0;
}

// The point of the paddle the player means to meet the ball with: 1 to height + 15 is inside
// the paddle's reach (`margin` pixels in from either end); a miss lies just outside it.
void ScriptedPlayer::choose_reach(int margin) {
    const int span = paddle_height + BALL_SIZE - 1;
    if (chance(habits_.miss_chance))
        reach_ = chance(0.5) ? -uniform(0, MOST_MISJUDGED) : span + 1 + uniform(0, MOST_MISJUDGED);
    else
        reach_ = uniform(1 + margin, span - margin);
}

int ScriptedPlayer::wander_y() {
    if (chance(WANDER_CHANCE)) wander_ = uniform(FIELD_TOP - 24, FIELD_BOTTOM + 24);
    return wander_;
}

const Ball* approaching_ball() {
    const int slot = first_to_arrive(balls);
    if (slot < 0) return nullptr;
    return &balls[slot];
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
