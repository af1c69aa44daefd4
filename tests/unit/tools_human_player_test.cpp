// The scripted player with a person's limits: it acts on an old picture, moves the hand no
// faster than its top speed, foresees where a ball meets the paddle, and flicks by habit; and
// the stage-play check's attempts, which go back a stage for every lost ball as in play.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "play_support.h"
#include "scripted_player.h"
#include "game/game_loop.h"
#include "stage_play.h"

namespace {

using quelb_tools::Habits;
using quelb_tools::Hand;
using quelb_tools::ScriptedPlayer;

class HumanPlayer : public play_test::PlayTest {
protected:
    // A person that never misjudges, never errs and never flicks: only its delay and speed.
    static Habits plain_person(int reaction_frames, int top_speed) {
        Habits habits;
        habits.miss_chance = 0;
        habits.flick_chance = 0;
        habits.press_in_flight = habits.press_when_held = 0;
        habits.reaction_frames = reaction_frames;
        habits.top_speed = top_speed;
        return habits;
    }
    // The player plays up to 400 frames: whether the paddle returned the first ball before it
    // was lost.
    static bool plays_until_returned(ScriptedPlayer& player) {
        for (int frame = 0; frame < 400 && balls[0].active; frame++) {
            mouse_y = player.act(false).mouse_y;
            const quelb_tools::BallSpeeds before = quelb_tools::ball_speeds();
            update_frame();
            if (quelb_tools::paddle_returned_since(before)) return true;
        }
        return false;
    }
};

// The hand keeps answering the old picture for exactly the reaction time.
TEST_F(HumanPlayer, ActsOnThePictureOfItsReactionTimeAgo) {
    for (int reaction : {1, 18, 30}) {
        SCOPED_TRACE(reaction);
        play_test::fresh_balls();
        Ball& ball = put_ball(0, 500, 200, -3, 0);
        ScriptedPlayer player(5, plain_person(reaction, 1000));
        int aim = 0;
        for (int i = 0; i < reaction + 5; i++) aim = player.act(false).mouse_y;
        ball.y = 300;  // the ball is seen elsewhere from now on
        for (int i = 0; i < reaction; i++) EXPECT_EQ(player.act(false).mouse_y, aim) << "frame " << i;
        EXPECT_EQ(player.act(false).mouse_y, aim + 100);
    }
}

TEST_F(HumanPlayer, MovesTheHandNoFasterThanItsTopSpeed) {
    for (int speed : {7, 12}) {
        SCOPED_TRACE(speed);
        play_test::fresh_balls();
        put_ball(0, 500, 380, -3, 0);
        ScriptedPlayer player(9, plain_person(1, speed));
        int last = player.act(false).mouse_y;
        int largest = 0;
        for (int i = 0; i < 60; i++) {
            const int y = player.act(false).mouse_y;
            largest = std::max(largest, std::abs(y - last));
            last = y;
        }
        EXPECT_EQ(largest, speed);
        EXPECT_GT(last, 300) << "it got there in the end";
    }
}

// A person's hand moves the paddle a whole step of its top speed in a frame or stays, and comes
// to rest within half a step of where it wants the paddle.
TEST_F(HumanPlayer, MovesThePaddleInWholeSteps) {
    for (int speed : {7, 12}) {
        SCOPED_TRACE(speed);
        play_test::fresh_balls();
        put_ball(0, 500, 380, -2, 0);
        Habits stepping = plain_person(1, speed);
        stepping.moves_in_steps = true;
        ScriptedPlayer player(9, stepping);
        int last = player.act(false).mouse_y;
        int moves = 0;
        for (int i = 0; i < 60; i++) {
            const int y = player.act(false).mouse_y;
            EXPECT_TRUE(y == last || std::abs(y - last) == speed) << "frame " << i << ": " << last << " to " << y;
            moves += y != last;
            last = y;
        }
        EXPECT_GT(moves, 0);
        // The paddle's middle meets the ball's level within the paddle's reach, less half a step.
        const int meeting = last + paddle_height / 2;
        EXPECT_NEAR(meeting, 380 + BALL_HALF, paddle_height / 2 + speed / 2.0);
    }
}

// Played through the real frames: balls that bounce off the top or bottom wall on the way are
// met by a person that sees them 150 ms late, because it foresees the flight.
TEST_F(HumanPlayer, ForeseesWhereABallMeetsThePaddle) {
    struct Case {
        float y, vy;
    };
    const Case cases[] = {{100, -4}, {300, 3}, {380, 6}, {200, 0}, {70, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vy);
        play_test::fresh_balls();
        stages[current_stage].barrier_hits = 100;
        put_ball(0, 560, c.y, -3, c.vy);
        ScriptedPlayer player(11, plain_person(18, 12));
        EXPECT_TRUE(plays_until_returned(player));
    }
}

// A person does not aim a return: over many balls, every quarter of the paddle meets some
// (the ends a little less, as the hand means a point six pixels in from them).
TEST_F(HumanPlayer, MeetsBallsAllAlongThePaddle) {
    for (quelb_tools::PlayerProfile profile : {quelb_tools::PLAYER_NOVICE, quelb_tools::PLAYER_REGULAR}) {
        SCOPED_TRACE(quelb_tools::profile_name(profile));
        Habits habits = quelb_tools::profile_habits(profile);
        habits.miss_chance = 0;
        ScriptedPlayer player(77, habits);
        stages[current_stage].barrier_hits = 100;
        std::mt19937 draw(5);
        int quarters[4] = {}, met = 0;
        for (int approach = 0; approach < 400; approach++) {
            play_test::fresh_balls();
            put_ball(0, 400 + draw() % 200, 80 + draw() % 300, -3.0f - draw() % 3, static_cast<float>(draw() % 9) - 4);
            if (!plays_until_returned(player)) continue;
            // From the ball's top 15 pixels above the paddle to its top at the paddle's foot.
            const int along = static_cast<int>(balls[0].y) - paddle_y + BALL_SIZE - 1;
            quarters[std::clamp(along * 4 / (paddle_height + BALL_SIZE - 1), 0, 3)]++;
            met++;
            for (int frame = 0; frame < 40; frame++) {  // the ball flies away, as off a brick
                balls[0].x = 300;
                balls[0].vx = 3;
                player.act(false);
            }
        }
        ASSERT_GT(met, 300);
        for (int q = 0; q < 4; q++) {
            EXPECT_GT(quarters[q], met * 12 / 100) << "quarter " << q;
            EXPECT_LT(quarters[q], met * 40 / 100) << "quarter " << q;
        }
    }
}

// Flicks: a newcomer never flicks; a regular player now and then, each a jerk the push meter
// reads (1 to 127), just before a ball arrives.
TEST_F(HumanPlayer, FlicksByHabit) {
    const quelb_tools::PlayerProfile profiles[] = {quelb_tools::PLAYER_NOVICE, quelb_tools::PLAYER_REGULAR};
    for (quelb_tools::PlayerProfile profile : profiles) {
        SCOPED_TRACE(quelb_tools::profile_name(profile));
        ScriptedPlayer player(21, quelb_tools::profile_habits(profile));
        int flicks = 0, approaches = 0;
        for (int approach = 0; approach < 200; approach++) {
            play_test::fresh_balls();
            Ball& ball = put_ball(approach % 2, 300, 200, -4, 0);  // a new ball each time
            approaches++;
            for (int frame = 0; frame < 80; frame++) {
                const Hand hand = player.act(false);
                if (hand.flick_x != 0) {
                    flicks++;
                    EXPECT_GE(hand.flick_x, 1);
                    EXPECT_LE(hand.flick_x, 127);
                    EXPECT_LT(ball.x, 16 + 4 * 10) << "a flick comes as the ball arrives";
                }
                ball.x = std::max(17.0f, ball.x - 4);
            }
        }
        if (profile == quelb_tools::PLAYER_NOVICE)
            EXPECT_EQ(flicks, 0);
        else
            EXPECT_TRUE(flicks > approaches / 10 && flicks < approaches / 2) << flicks;
    }
}

// The sharp player stays the one the golden games and the soak test were made with.
TEST(PlayerProfiles, TheExpertIsTheScriptedPlayerWithoutLimits) {
    const Habits expert = quelb_tools::profile_habits(quelb_tools::PLAYER_EXPERT);
    const Habits plain;
    EXPECT_EQ(expert.reaction_frames, 0);
    EXPECT_EQ(expert.top_speed, 0);
    EXPECT_EQ(expert.flick_chance, plain.flick_chance);
    EXPECT_EQ(expert.press_when_held, plain.press_when_held);
    EXPECT_DOUBLE_EQ(expert.miss_chance, 0.05);
    const Habits novice = quelb_tools::profile_habits(quelb_tools::PLAYER_NOVICE);
    EXPECT_EQ(novice.reaction_frames, 30);  // 250 ms
    EXPECT_DOUBLE_EQ(novice.miss_chance, 1.0 / 8);
    EXPECT_EQ(novice.flick_chance, 0);
    EXPECT_EQ(novice.aimed_flick_share, 0);
    EXPECT_EQ(quelb_tools::profile_habits(quelb_tools::PLAYER_REGULAR).reaction_frames, 18);  // 150 ms
    EXPECT_FALSE(expert.moves_in_steps);
    EXPECT_TRUE(novice.moves_in_steps);
    EXPECT_TRUE(quelb_tools::profile_habits(quelb_tools::PLAYER_REGULAR).moves_in_steps);
}

// An attempt at a stage: a lost ball goes back a stage with the ball coming in from the
// right, as in play, and the time there counts.
class StageAttempt : public play_test::PlayTest {
protected:
    StageSet set{};
    quelb_tools::LeftStages left{};

    void SetUp() override {
        PlayTest::SetUp();
        for (int s = 0; s < STAGE_COUNT; s++)
            for (int row = 2; row < 9; row++) set.stages[s].grid[20 * GRID_ROWS + row] = 3;  // one column
        std::memcpy(left.grid, set.stages[0].grid, sizeof left.grid[0]);
        for (int s = 0; s < STAGE_COUNT; s++) std::memcpy(left.grid[s], set.stages[s].grid, GRID_CELLS);
    }
};

// A player that misjudges every ball (it still meets some at the field's top and bottom, where
// the paddle cannot go beyond the ball) is sent back a stage for every ball lost on the stage.
TEST_F(StageAttempt, ALostBallGoesBackAStageAsInPlay) {
    Habits hopeless;
    hopeless.miss_chance = 1;
    hopeless.flick_chance = 0;
    fake::retreat_calls.clear();
    const quelb_tools::StageRun run =
        quelb_tools::play_stage(set, 2, 3, hopeless, left, [](int flick) { fake::mickey_x = flick; });
    ASSERT_GE(run.losses, 2);
    EXPECT_GE(fake::retreat_calls.size(), static_cast<size_t>(run.losses)) << "every loss on the stage went back";
    // Each loss ended a serve; the player came back for the next, and the last ended the attempt.
    EXPECT_EQ(run.serves, run.losses + (run.left || !run.game_over ? 1 : 0));
    EXPECT_TRUE(run.left || run.game_over || run.seconds >= quelb_tools::RUN_SECONDS_LIMIT);
}

TEST_F(StageAttempt, ASureHandLeavesTheStageForward) {
    Habits sure;
    sure.miss_chance = 0;
    const quelb_tools::StageRun run =
        quelb_tools::play_stage(set, 5, 3, sure, left, [](int flick) { fake::mickey_x = flick; });
    EXPECT_TRUE(run.left);
    EXPECT_FALSE(run.game_over);
    EXPECT_DOUBLE_EQ(run.broken, 1.0);
    EXPECT_EQ(current_stage, 6);
    for (int i = 0; i < GRID_CELLS; i++) EXPECT_LE(left.grid[5][i], 0) << "left as it was left, cell " << i;
}

// The table holds exactly the stages asked for, the first of them included; the stages before
// are played but not shown.
TEST_F(StageAttempt, TheCheckShowsEveryStageAskedAndNoOther) {
    struct Case {
        int first, last;
        std::vector<int> shown;
    };
    const Case cases[] = {{1, 1, {1}}, {2, 2, {2}}, {2, 3, {2, 3}}, {3, 4, {3, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stages " << c.first << " to " << c.last);
        std::FILE* table = std::tmpfile();
        ASSERT_NE(table, nullptr);
        quelb_tools::check_stage_play(set, "test", quelb_tools::PLAYER_EXPERT, 1, c.first, c.last,
                                      [](int flick) { fake::mickey_x = flick; }, table);
        std::rewind(table);
        std::vector<int> shown;
        char line[512];
        while (std::fgets(line, sizeof line, table)) {
            int stage = 0;
            if (std::sscanf(line, "| %d |", &stage) == 1) shown.push_back(stage);
        }
        std::fclose(table);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(StageAttempt, AWholeGameOfAHopelessPlayerEndsOnTheFirstStage) {
    Habits hopeless;
    hopeless.miss_chance = 1;
    const quelb_tools::GameRun run =
        quelb_tools::play_whole_game(set, 3, hopeless, 600, [](int flick) { fake::mickey_x = flick; });
    EXPECT_TRUE(run.ended);
    EXPECT_FALSE(run.completed);
    EXPECT_EQ(run.furthest, 1);
    EXPECT_GT(run.seconds_on[0], 0);
    EXPECT_NEAR(run.seconds_on[0], run.seconds, 1e-6);
}

// A person's reaction and hand are theirs in seconds: at 60 % of the clock the newcomer's
// 250 ms are 18 frames and its 840 pixels a second 12 a frame; the full clock leaves them.
TEST(PlayerProfiles, AtASlowerClockAPersonKeepsTheirTimes) {
    const Habits novice = quelb_tools::profile_habits(quelb_tools::PLAYER_NOVICE);
    const struct {
        int rate, reaction, top_speed;
    } cases[] = {{120, 30, 7}, {108, 27, 8}, {96, 24, 9}, {84, 21, 10}, {72, 18, 12}};
    for (const auto& c : cases) {
        const Habits at = quelb_tools::at_clock(novice, c.rate);
        EXPECT_EQ(at.reaction_frames, c.reaction) << c.rate;
        EXPECT_EQ(at.top_speed, c.top_speed) << c.rate;
    }
    const Habits expert = quelb_tools::at_clock(quelb_tools::profile_habits(quelb_tools::PLAYER_EXPERT), 72);
    EXPECT_EQ(expert.reaction_frames, 0);
    EXPECT_EQ(expert.top_speed, 0) << "no limit stays no limit";
}

// The extra lives come through the game's own start: the same hopeless player lasts longer
// with them, and the game leaves no assist set behind for the next.
TEST_F(StageAttempt, AWholeGameWithExtraLivesLastsLonger) {
    Habits hopeless;
    hopeless.miss_chance = 1;
    const auto feed = [](int flick) { fake::mickey_x = flick; };
    const quelb_tools::GameRun plain = quelb_tools::play_whole_game(set, 3, hopeless, 600, feed);
    const quelb_tools::GameRun assisted =
        quelb_tools::play_whole_game(set, 3, hopeless, 600, feed, Assists{FULL_SPEED_PERCENT, MOST_EXTRA_LIVES});
    EXPECT_TRUE(plain.ended);
    EXPECT_GT(assisted.seconds, plain.seconds);
    EXPECT_FALSE(any_assist(game_assists));
}

}  // namespace
