// Ball flight: the lines a ball crosses, gravity and the speed limit, paddle and barrier returns,
// walls, the last-ball rules and where the ball is drawn.
#include <cmath>
#include <string>

#include "play/balls.h"
#include "play_support.h"

namespace {

using play_test::f;
using play_test::fresh_balls;
using play_test::sounds_of;

class BallFlight : public play_test::PlayTest {};

// What one frame did to a ball that was placed still (vx = vy = 0) at a given spot.
enum Outcome { NOTHING, PADDLE_RETURN, BARRIER_REBOUND, LOST, ESCAPED, BOTTOM_BOUNCE, TOP_BOUNCE };

// A ball's resting place, the hits left in the first stage's barrier, and what one frame should
// make of them.
struct LineCase {
    const char* name;
    float x, y;
    int barrier_hits;
    Outcome expected;
};

// The ball's state is looked at before the sounds, because a ball can be returned by the paddle
// and lost in one frame. Both walls play the same sound, so the height tells them apart: the
// bottom one leaves the ball at exactly 400. The sound log must hold nothing from earlier frames,
// or an old paddle sound would hide a wall bounce.
Outcome outcome_of(const Ball& ball) {
    if (!ball.active && ball.carried) return ESCAPED;
    if (!ball.active) return LOST;
    if (play_test::first_sound_of(OBJ_SND_PADDLE)) return PADDLE_RETURN;
    if (play_test::first_sound_of(OBJ_SND_BARRIER_HIT)) return BARRIER_REBOUND;
    if (play_test::first_sound_of(OBJ_SND_WALL)) return ball.y == 400.0f ? BOTTOM_BOUNCE : TOP_BOUNCE;
    return NOTHING;
}

// With no speed the ball is judged exactly where it is put, since gravity is added after the move
// and cannot shift it in this frame. The paddle line counts at its own value, 16.0; the loss,
// barrier, escape and wall lines need the ball to be past them.
TEST_F(BallFlight, EveryLineIsCrossedOnlyBeyondItsValue) {
    // The paddle sits at 200..231, so y 200 is in its reach and y 100 is not.
    const LineCase cases[] = {
        {"loss line exactly", 4.0f, 100.0f, 0, NOTHING},
        {"loss line passed", 3.99f, 100.0f, 0, LOST},
        {"paddle line exactly", 16.0f, 200.0f, 0, PADDLE_RETURN},
        {"paddle line not reached", 16.01f, 200.0f, 0, NOTHING},
        {"barrier line exactly", 600.0f, 200.0f, 3, NOTHING},
        {"barrier line passed", 600.01f, 200.0f, 3, BARRIER_REBOUND},
        {"no barrier standing", 600.01f, 200.0f, 0, NOTHING},
        {"escape line exactly", 622.0f, 200.0f, 0, NOTHING},
        {"escape line passed", 622.01f, 200.0f, 0, ESCAPED},
        {"bottom wall exactly", 300.0f, 400.0f, 0, NOTHING},
        {"bottom wall passed", 300.0f, 400.01f, 0, BOTTOM_BOUNCE},
        {"top wall exactly", 300.0f, 64.0f, 0, NOTHING},
        {"top wall passed", 300.0f, 63.99f, 0, TOP_BOUNCE},
    };
    for (const LineCase& c : cases) {
        fresh_balls();
        paddle_y = 200;
        stages[0].barrier_hits = static_cast<int16_t>(c.barrier_hits);
        put_ball(0, c.x, c.y, 0.0f, 0.0f);
        // Without it, losing ball 0 would set off the last-ball rules, and the new serve would
        // overwrite slot 0 before outcome_of reads it.
        put_ball(1, 300.0f, 200.0f, 0.0f, 0.0f);  // keeps a ball in play
        update_balls();
        EXPECT_EQ(outcome_of(balls[0]), c.expected) << c.name;
    }
}

TEST_F(BallFlight, MovesThenAddsGravityInDouble) {
    Ball& ball = put_ball(0, 300.25f, 200.5f, 1.3f, -0.7f);
    put_ball(1, 300.0f, 200.0f, 0.0f, 0.0f);
    update_balls();
    // The comparisons are exact, so the expected sums are worked out in double like the code's
    // own; float arithmetic could differ in the last bit.
    EXPECT_EQ(ball.x, f(double(300.25f) + double(1.3f)));
    // The height moves by the old speed of -0.7. The 0.1 of gravity shows in the speed now and in
    // the height a frame later.
    EXPECT_EQ(ball.y, f(double(200.5f) + double(-0.7f)));
    EXPECT_EQ(ball.vy, f(double(-0.7f) + 0.1));
    EXPECT_EQ(ball.vx, 1.3f);
}

struct LimitCase {
    float vy_before;
    bool halved;
};

// The limit looks at the size of the whole part after gravity, whatever its sign. 12.95 + 0.1 =
// 13.05 has whole part 13 and is halved, while 12.85 + 0.1 = 12.95 has 12 and is left alone.
// Gravity works against an upward ball, so -13.05 becomes -12.95 and escapes the limit.
TEST_F(BallFlight, SpeedLimitHalvesOnlyWhenTheWholePartPasses12) {
    const LimitCase cases[] = {
        {12.95f, true},    // 13.05 after gravity
        {12.85f, false},   // 12.95
        {-13.2f, true},    // -13.1
        {-13.05f, false},  // -12.95
        {11.9f, false},    // 12.0
    };
    for (const LimitCase& c : cases) {
        fresh_balls();
        Ball& ball = put_ball(0, 300.0f, 200.0f, 0.0f, c.vy_before);
        update_balls();
        float after_gravity = f(double(c.vy_before) + 0.1);
        float expected = c.halved ? f(double(after_gravity) * 0.5) : after_gravity;
        EXPECT_EQ(ball.vy, expected) << "vy " << c.vy_before;
    }
    // The loop works out its expected value by formula; this checks one against a plain number,
    // 13.05 / 2 = 6.525.
    fresh_balls();
    Ball& ball = put_ball(0, 300.0f, 200.0f, 0.0f, 12.95f);
    update_balls();
    EXPECT_NEAR(ball.vy, 6.525, 1e-5);
}

// The paddle's height, the ball's height after the move, and whether and at what vertical speed it
// comes back.
struct PaddleCase {
    int height;
    float y;         // after the move (the ball is placed with vy 0)
    bool returned;
    double vy;       // when returned
};

// The ball is returned while f runs from 1 to the paddle's height + 15, so to 47 for a height of
// 32 and to 79 for 64. The new vertical speed is (f - half the height) / 3: with 32, f = 1 gives
// (1 - 16) / 3 = -5; with 64, f = 79 gives (79 - 32) / 3 = 47 / 3.
TEST_F(BallFlight, PaddleReturnsFromTheWholeReachWithItsAngle) {
    // paddle_y 200: f = trunc(y) - 200 + 16
    const PaddleCase cases[] = {
        {32, 184.9f, false, 0},          // f = 0
        {32, 185.0f, true, -5.0},        // f = 1
        {32, 200.5f, true, 0.0},         // f = 16, top edges level
        {32, 231.9f, true, 31.0 / 3},    // f = 47
        {32, 232.0f, false, 0},          // f = 48
        {64, 185.0f, true, -31.0 / 3},   // f = 1, broad
        {64, 263.0f, true, 47.0 / 3},    // f = 79, broad
        {64, 264.0f, false, 0},          // f = 80
    };
    for (const PaddleCase& c : cases) {
        fresh_balls();
        paddle_y = 200;
        paddle_height = static_cast<uint16_t>(c.height);
        push_meter = 127;
        Ball& ball = put_ball(0, 10.0f, c.y, -2.0f, 0.0f);
        put_ball(1, 300.0f, 200.0f, 0.0f, 0.0f);
        update_balls();
        std::string name = "height " + std::to_string(c.height) + " y " + std::to_string(c.y);
        if (c.returned) {
            // The angle replaces the old vertical speed along with this frame's gravity, so no 0.1
            // is left in it.
            EXPECT_EQ(ball.vy, f(c.vy)) << name;
            // The speed away from the paddle is 3 plus a fiftieth of push_meter, whatever the ball
            // came in with: 127 / 50 + 3 = 5.54.
            EXPECT_EQ(ball.vx, f(127 / 50.0 + 3)) << name;
            EXPECT_NEAR(ball.vx, 5.54, 1e-6) << name;
            EXPECT_EQ(ball.x, 8.0f) << name << ": the paddle does not move the ball";
            ASSERT_EQ(fake::sounds.size(), 1u) << name;
            EXPECT_EQ(fake::sounds[0].sample, res_sample(OBJ_SND_PADDLE));
            EXPECT_EQ(fake::sounds[0].volume, 155);
            EXPECT_EQ(fake::sounds[0].pan, 0);
            EXPECT_EQ(fake::sounds[0].frequency, 1000);
            EXPECT_EQ(fake::sounds[0].loop, 0);
        } else {
            EXPECT_EQ(ball.vx, -2.0f) << name;
            EXPECT_EQ(sounds_of(OBJ_SND_PADDLE), 0) << name;
        }
    }
}

TEST_F(BallFlight, PaddleTestUsesTheHeightAfterTheMove) {
    paddle_y = 200;
    // Judged before the move, 183.5 would give f = 183 - 200 + 16 = -1 and the ball would pass by.
    Ball& ball = put_ball(0, 10.0f, 183.5f, -2.0f, 1.5f);  // 185.0 after the move: f = 1
    put_ball(1, 300.0f, 200.0f, 0.0f, 0.0f);
    update_balls();
    EXPECT_EQ(ball.vy, -5.0f);
}

TEST_F(BallFlight, PaddleReturnsAgainWhileTheBallIsStillOverIt) {
    paddle_y = 200;
    // It starts at 2, beyond the loss line at 4, yet is not lost, because the lines are checked
    // after the move. Each return sends it off at 3 again, so it takes four frames to clear x 16,
    // with a sound in each.
    Ball& ball = put_ball(0, 2.0f, 200.0f, 3.0f, 0.0f);  // at 5 after the move
    put_ball(1, 300.0f, 200.0f, 0.0f, 0.0f);
    float xs[4];
    for (float& x : xs) {
        ball.vy = 0.0f;  // keep it level with the paddle
        update_balls();
        x = ball.x;
    }
    EXPECT_EQ(xs[0], 5.0f);
    EXPECT_EQ(xs[1], 8.0f);
    EXPECT_EQ(xs[2], 11.0f);
    EXPECT_EQ(xs[3], 14.0f);
    EXPECT_EQ(sounds_of(OBJ_SND_PADDLE), 4);
}

TEST_F(BallFlight, GluePaddleHoldsTheBallItReturns) {
    paddle_y = 200;
    paddle_mode = PADDLE_GLUE;
    Ball& ball = put_ball(0, 10.0f, 200.0f, -2.0f, 0.0f);
    put_ball(1, 300.0f, 200.0f, 0.0f, 0.0f);
    update_balls();
    EXPECT_EQ(ball.held, 1);
    // Moving the paddle between frames proves that a held ball follows it. The ball sits at x 16,
    // centred: half the paddle's height, 16, less half the ball's, 8, puts it 8 below the paddle's
    // top.
    paddle_y = 300;
    update_balls();
    EXPECT_EQ(ball.x, 16.0f);
    EXPECT_EQ(ball.y, 300.0f + 16 - 8);
}

TEST_F(BallFlight, BarrierReboundDropsTheFractionAndWearsTheBarrier) {
    stages[0].barrier_hits = 2;
    Ball& ball = put_ball(0, 596.0f, 200.0f, 5.54f, 0.0f);
    put_ball(1, 300.0f, 200.0f, 0.0f, 0.0f);
    update_balls();
    // 596 + 5.54 = 601.54 is past 600, so the ball is put back on the line and its speed becomes
    // minus the whole part of 5.54. Unlike the walls, the barrier drops the fraction.
    EXPECT_EQ(ball.x, 600.0f);
    EXPECT_EQ(ball.vx, -5.0f);
    EXPECT_EQ(stages[0].barrier_hits, 1);
    ASSERT_EQ(fake::effects_added.size(), 1u);
    // The spark is added at cell 0, 0 and not at the ball's own cell, which at x 600 would be
    // column 37.
    EXPECT_EQ(fake::effects_added[0].col, 0);
    EXPECT_EQ(fake::effects_added[0].row, 0);
    EXPECT_EQ(fake::effects_added[0].counter, 5);
    EXPECT_EQ(fake::effects_added[0].kind, EFFECT_SPARK);
    ASSERT_EQ(fake::sounds.size(), 1u);
    EXPECT_EQ(fake::sounds[0].sample, res_sample(OBJ_SND_BARRIER_HIT));
    EXPECT_EQ(fake::sounds[0].volume, 255);
    EXPECT_EQ(fake::sounds[0].pan, 255);
    EXPECT_EQ(fake::sounds[0].frequency, 1000);

    // A ball already moving left is turned left all the same, and the last hit sounds twice.
    fake::sounds.clear();
    ball.x = 604.0f;  // 600.3 after the move
    ball.vx = -3.7f;
    update_balls();
    // The whole part of 3.7 is taken and the sign forced to minus. Merely reversing the speed
    // would send this ball back through the barrier.
    EXPECT_EQ(ball.vx, -3.0f);
    EXPECT_EQ(stages[0].barrier_hits, 0);
    ASSERT_EQ(fake::sounds.size(), 2u);
    EXPECT_EQ(fake::sounds[0].sample, res_sample(OBJ_SND_BARRIER_HIT));
    EXPECT_EQ(fake::sounds[1].sample, res_sample(OBJ_SND_BARRIER_GONE));
    EXPECT_EQ(fake::sounds[1].volume, 255);
    EXPECT_EQ(fake::sounds[1].pan, 255);
    EXPECT_EQ(fake::sounds[1].frequency, 1000);
}

TEST_F(BallFlight, WallsReverseTheBallAndPanItsSound) {
    Ball& low = put_ball(0, 301.0f, 399.0f, 0.0f, 2.0f);   // 401 after the move
    Ball& high = put_ball(1, 150.0f, 65.0f, 0.0f, -2.0f);  // 63
    update_balls();
    EXPECT_EQ(low.y, 400.0f);
    // Gravity is added before the bounce: 2.0 + 0.1 = 2.1. The bottom wall also divides by 1.1,
    // giving about -1.91, while the top wall below turns -1.9 into a full 1.9.
    EXPECT_EQ(low.vy, f(-double(f(2.0 + 0.1)) / 1.1));
    EXPECT_EQ(high.y, 64.0f);
    EXPECT_EQ(high.vy, -f(-2.0 + 0.1));
    ASSERT_EQ(fake::sounds.size(), 2u);
    EXPECT_EQ(fake::sounds[0].sample, res_sample(OBJ_SND_WALL));
    EXPECT_EQ(fake::sounds[0].volume, 128);
    EXPECT_EQ(fake::sounds[0].pan, 100);  // trunc(301 / 3)
    EXPECT_EQ(fake::sounds[1].pan, 50);
}

TEST_F(BallFlight, AnEscapingBallThatIsNotTheLastStillBouncesAndIsDrawn) {
    // After the move it is at 623, 401: past the escape line and the bottom wall in the same
    // frame. Leaving play must not skip the wall check or the drawing.
    Ball& ball = put_ball(0, 622.0f, 399.0f, 1.0f, 2.0f);
    put_ball(1, 300.0f, 200.0f, 0.0f, 0.0f);
    update_balls();
    EXPECT_EQ(ball.carried, 1);
    EXPECT_EQ(ball.active, 0);
    EXPECT_EQ(ball.y, 400.0f);
    EXPECT_EQ(balls_in_play, 1);
    EXPECT_EQ(fake::advance_calls, 0);
    EXPECT_EQ(pixel(back_buffer, 623, 400), object_colour(OBJ_BALL));
}

// A ball lost at the left edge in the frame the glue paddle caught it used to keep its held
// flag, and was then drawn on the paddle ever after, though out of play.
TEST_F(BallFlight, BallLostAsTheGluePaddleCatchesItIsNotHeld) {
    paddle_y = 200;
    paddle_mode = PADDLE_GLUE;
    Ball& ball = put_ball(0, 5.0f, 200.0f, -3.0f, 0.0f);  // 2 after the move: returned and lost
    put_ball(1, 300.0f, 100.0f, 0.0f, 0.0f);
    update_balls();
    EXPECT_EQ(sounds_of(OBJ_SND_PADDLE), 1);
    EXPECT_EQ(ball.active, 0);
    EXPECT_EQ(ball.held, 0);
    EXPECT_EQ(balls_in_play, 1);
    // The buffer is cleared so that the next frame's drawing stands alone. A ball wrongly held
    // would be centred on the paddle at 16, 208 and cover the pixel tested.
    clear_buffer();
    update_balls();
    EXPECT_EQ(pixel(back_buffer, 20, 212), BACKGROUND_COLOUR) << "drawn on the paddle";
}

TEST_F(BallFlight, LastBallLostOnTheFirstStageCostsALifeAndServesAgain) {
    lives = 2;
    // 3.5 - 1 = 2.5 is past the loss line. The lost ball is in slot 3, but the new serve goes to
    // slot 0 and the other slots are emptied, including the escaped ball in slot 7.
    put_ball(3, 3.5f, 250.0f, -1.0f, 0.0f);
    balls[7].carried = 1;  // escaped earlier: forfeited
    balls[7].x = 630.0f;
    update_balls();
    EXPECT_EQ(lives, 1);
    EXPECT_EQ(balls_in_play, 1);
    EXPECT_EQ(balls[0].active, 1);
    EXPECT_EQ(balls[0].held, 1);
    EXPECT_EQ(balls[0].x, 16.0f);
    EXPECT_EQ(balls[0].y, 100.0f);
    EXPECT_EQ(balls[0].vx, 2.0f);
    EXPECT_EQ(balls[0].vy, 0.0f);
    for (int i = 1; i < BALL_SLOTS; i++) {
        EXPECT_EQ(balls[i].active, 0) << i;
        EXPECT_EQ(balls[i].carried, 0) << i;
    }
    EXPECT_TRUE(fake::retreat_calls.empty());
    ASSERT_EQ(fake::sounds.size(), 1u);
    EXPECT_EQ(fake::sounds[0].sample, res_sample(OBJ_SND_BARRIER_GONE));
    EXPECT_EQ(fake::sounds[0].volume, 255);
    EXPECT_EQ(fake::sounds[0].pan, 0);
    EXPECT_EQ(fake::sounds[0].frequency, 900);
    EXPECT_EQ(pixel(back_buffer, 4, 250), BACKGROUND_COLOUR) << "the last lost ball is not drawn";
}

TEST_F(BallFlight, LastLifeLostStillServesABall) {
    lives = 0;
    put_ball(0, 3.5f, 250.0f, -1.0f, 0.0f);
    // The count goes below zero and a ball is served all the same; update_balls itself does not
    // end the game.
    update_balls();
    EXPECT_EQ(lives, -1);
    EXPECT_EQ(balls[0].held, 1);
    EXPECT_EQ(balls_in_play, 1);
}

TEST_F(BallFlight, LastBallLostOnALaterStageRetreatsWithThatSlot) {
    // On a later stage the loss costs a retreat instead of a life. The slot of the lost ball, 5,
    // is handed on, and neither the life sound nor a new serve belongs to this path.
    current_stage = 3;
    lives = 2;
    balls[1].carried = 1;
    put_ball(5, 2.0f, 250.0f, -1.0f, 0.0f);
    update_balls();
    ASSERT_EQ(fake::retreat_calls.size(), 1u);
    EXPECT_EQ(fake::retreat_calls[0], 5);
    EXPECT_EQ(balls[1].carried, 0) << "escaped balls are forfeited";
    EXPECT_EQ(lives, 2);
    EXPECT_EQ(sounds_of(OBJ_SND_BARRIER_GONE), 0);
}

TEST_F(BallFlight, LastBallEscapingAdvancesAndStopsTheLoop) {
    balls[0].carried = 1;  // escaped earlier
    balls[0].y = 150.0f;
    balls[0].vx = 3.0f;
    put_ball(2, 623.0f, 200.0f, 3.0f, 0.0f);
    put_ball(9, 300.0f, 200.0f, 0.0f, 0.0f);
    // A held ball is drawn on the paddle, so this one would leave a mark there if the loop went on
    // past slot 2 after the stage had changed.
    balls[9].active = 0;  // not in play: only a marker that the loop stopped
    balls[9].held = 1;
    balls_in_play = 1;
    update_balls();
    EXPECT_EQ(fake::advance_calls, 1);
    // With the advance merely recorded, no ball is in play and ball 2 is still marked as carried.
    // A real stage change has already brought it back in and cleared the mark, so that case passes
    // here and is checked below.
    EXPECT_EQ(balls_in_play == 0 ? balls[2].carried : 1, 1);
    EXPECT_EQ(pixel(back_buffer, 20, 392), BACKGROUND_COLOUR) << "slots after the escape are not drawn";
    if (current_stage == 1) {  // the real stage change: both balls enter, not yet moved
        EXPECT_EQ(balls_in_play, 2);
        EXPECT_EQ(balls[0].x, 17.0f);
        EXPECT_EQ(balls[2].x, 17.0f);
        EXPECT_EQ(balls[2].y, 200.0f);
    }
}

TEST_F(BallFlight, ResetBringsCarriedBallsInAndEmptiesTheRest) {
    // The first three values are active, carried and held, in that order: ball 4 is carried, while
    // ball 6 is in play and held.
    balls[4] = Ball{0, 1, 0, 630.0f, 123.5f, 4.5f, -1.25f};
    balls[6] = Ball{1, 0, 1, 40.0f, 50.0f, 3.0f, 2.0f};
    balls_in_play = 0;
    reset_balls_for_stage();
    EXPECT_EQ(balls_in_play, 1);
    EXPECT_EQ(balls[4].active, 1);
    EXPECT_EQ(balls[4].carried, 0);
    // A carried ball enters at 17, one past the paddle line at 16, and keeps its height and both
    // speeds.
    EXPECT_EQ(balls[4].x, 17.0f);
    EXPECT_EQ(balls[4].y, 123.5f);
    EXPECT_EQ(balls[4].vx, 4.5f);
    EXPECT_EQ(balls[4].vy, -1.25f);
    const Ball& cleared = balls[6];
    EXPECT_EQ(cleared.active, 0);
    EXPECT_EQ(cleared.held, 0);
    EXPECT_EQ(cleared.x, 0.0f);
    EXPECT_EQ(cleared.y, 0.0f);
    // An emptied slot is not all zeros: it keeps the horizontal speed of 2 that a served ball has.
    EXPECT_EQ(cleared.vx, 2.0f);
    EXPECT_EQ(cleared.vy, 0.0f);
}

TEST_F(BallFlight, BallsAreDrawnAtTruncatedPositionsInTheScoreImage) {
    paddle_y = 300;
    // The image is 16 pixels square, so from the truncated 100, 200 it reaches 115, 215. Rounding
    // would have started it at 101, 201.
    put_ball(0, 100.7f, 200.9f, 0.0f, 0.0f);
    balls[1].held = 1;
    balls[1].active = 1;
    update_balls();
    const int ball = object_colour(OBJ_BALL);
    EXPECT_EQ(pixel(back_buffer, 100, 200), ball);
    EXPECT_EQ(pixel(back_buffer, 115, 215), ball);
    EXPECT_NE(pixel(back_buffer, 99, 200), ball);
    EXPECT_NE(pixel(back_buffer, 116, 216), ball);
    EXPECT_EQ(pixel(back_buffer, 16, 308), ball) << "held ball centred on the paddle";
    EXPECT_NE(pixel(back_buffer, 16, 307), ball);

    clear_buffer();
    // A running double_timer changes the image of free and held balls alike. Gravity has begun to
    // move ball 0 by this frame, so the pixel tested lies well inside it.
    double_timer = 1;
    update_balls();
    EXPECT_EQ(pixel(back_buffer, 105, 210), object_colour(OBJ_BALL_DOUBLE));
    EXPECT_EQ(pixel(back_buffer, 20, 310), object_colour(OBJ_BALL_DOUBLE));
}

TEST_F(BallFlight, ServePutsBallZeroOnThePaddle) {
    // Emptying the slots first sets the count to zero, so the 1 at the end comes from the serve
    // alone.
    reset_balls_for_stage();
    serve_ball();
    EXPECT_EQ(balls[0].active, 1);
    EXPECT_EQ(balls[0].held, 1);
    EXPECT_EQ(balls[0].x, 16.0f);
    EXPECT_EQ(balls[0].y, 100.0f);
    EXPECT_EQ(balls[0].vx, 2.0f);
    EXPECT_EQ(balls_in_play, 1);
}

}  // namespace
