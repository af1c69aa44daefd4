// The paddle: following the mouse, launching held balls, the push meter, the laser and the banner.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "play/balls.h"
#include "play/paddle.h"
#include "play_support.h"

namespace {

using play_test::f;

// Each test sets the game's globals (mouse, mode, meter, laser, banner), calls update_paddle once
// per frame, and reads the results back from those globals, the back buffer and the fakes' records
// of sounds and brick hits.
class Paddle : public play_test::PlayTest {
protected:
    static void brick(int col, int row, int type = 1) {
        stages[0].grid[grid_index(col, row)] = static_cast<int8_t>(type);
    }
};

struct ClampCase {
    int height;
    int mouse;
    int expected;
};

// The paddle's top edge stays between 64 and 416 less its height, so its lower edge never passes
// 416. At height 32 the limit is 416 - 32 = 384, and at height 64 it is 352; mouse 353 with the
// broad paddle therefore gives 352.
TEST_F(Paddle, FollowsTheMouseInsideTheField) {
    const ClampCase cases[] = {
        {32, 400, 384}, {32, 10, 64}, {32, 384, 384}, {32, 385, 384}, {32, 64, 64},
        {32, 63, 64},   {32, 200, 200}, {64, 353, 352}, {64, 352, 352}, {64, 479, 352},
    };
    for (const ClampCase& c : cases) {
        paddle_height = static_cast<uint16_t>(c.height);
        mouse_y = c.mouse;
        update_paddle();
        EXPECT_EQ(paddle_y, c.expected) << "height " << c.height << " mouse " << c.mouse;
    }
}

TEST_F(Paddle, DrawsTheImageOfItsModeAtXEight) {
    const struct {
        int mode, height;
    } modes[] = {{PADDLE_NORMAL, 32}, {PADDLE_BROAD, 64}, {PADDLE_GLUE, 32}, {PADDLE_LASER, 32}};
    for (const auto& m : modes) {
        // Starting each mode from a cleared buffer keeps the previous image out of the checks; the
        // 64-row broad image would otherwise still lie under the 32-row glue one.
        clear_buffer();
        paddle_mode = static_cast<int8_t>(m.mode);
        paddle_height = static_cast<uint16_t>(m.height);
        mouse_y = 150;
        update_paddle();
        // The paddle images are numbered in the order of the modes, so the first image's number
        // plus the mode picks the one to expect.
        const int colour = object_colour(OBJ_PADDLE_FIRST + m.mode);
        EXPECT_EQ(pixel(back_buffer, 8, 150), colour) << "mode " << m.mode;
        EXPECT_EQ(pixel(back_buffer, 15, 150 + m.height - 1), colour) << "mode " << m.mode;
        EXPECT_NE(pixel(back_buffer, 7, 150), colour) << "mode " << m.mode;
        EXPECT_NE(pixel(back_buffer, 8, 149), colour) << "mode " << m.mode;
        EXPECT_NE(pixel(back_buffer, 8, 150 + m.height), colour) << "mode " << m.mode;
    }
}

TEST_F(Paddle, ButtonLaunchesEveryHeldBallWithThePush) {
    const struct {
        int push;
        double vx;
    } cases[] = {{0, 1.5}, {100, 3.5}, {127, 4.04}};
    for (const auto& c : cases) {
        play_test::fresh_balls();
        push_meter = static_cast<int8_t>(c.push);
        balls[0] = Ball{1, 0, 1, 16.0f, 200.0f, 2.0f, 0.0f};
        balls[9] = Ball{0, 0, 1, 16.0f, 200.0f, 2.0f, -1.5f};  // not active: launched all the same
        balls[4] = Ball{1, 0, 0, 300.0f, 200.0f, 2.5f, 1.0f};  // in flight: untouched
        mouse_b = 1;
        update_paddle();
        for (int slot : {0, 9}) {
            EXPECT_EQ(balls[slot].held, 0) << slot;
            // The speed is the meter over 50 plus 1.5, read before the meter's fall in the same
            // frame: 100 gives 3.5, where 99 would give 3.48. The check after it compares with a
            // written-out number, so an error shared with this formula would still show.
            EXPECT_EQ(balls[slot].vx, f(c.push / 50.0 + 1.5)) << "push " << c.push;
            EXPECT_NEAR(balls[slot].vx, c.vx, 1e-6);
        }
        EXPECT_EQ(balls[9].vy, -1.5f);
        EXPECT_EQ(balls[0].x, 16.0f);
        EXPECT_EQ(balls[4].vx, 2.5f);
    }
    balls[0].held = 1;
    mouse_b = 2;  // another button does nothing
    update_paddle();
    EXPECT_EQ(balls[0].held, 1);
}

TEST_F(Paddle, HeldButtonReleasesAGluedBallBeforeItIsPlaced) {
    paddle_mode = PADDLE_GLUE;
    mouse_y = 200;
    mouse_b = 1;
    // This frame moves the paddle to 200 before there is a ball, so that update_balls finds it
    // there. The meter is set only afterwards, because a frame without a flick would take one off
    // it.
    update_paddle();
    Ball& ball = put_ball(0, 10.0f, 200.0f, -2.0f, 0.0f);  // f = 16: returned with vy 0
    push_meter = 100;
    update_balls();
    ASSERT_EQ(ball.held, 1);
    fake::mickey_x = 101;  // keeps the meter at 100
    update_paddle();
    EXPECT_EQ(ball.held, 0);
    EXPECT_EQ(ball.vx, 3.5f);
    EXPECT_EQ(ball.vy, 0.0f);
    // The ball moved from 10 to 8 in update_balls. The button clears held before held balls are
    // put at the paddle, so x stays 8.
    EXPECT_EQ(ball.x, 8.0f) << "leaves from where it was, not from the paddle";
}

struct PushCase {
    int meter;
    int mx;
    int expected;
};

// The expected values follow one rule: take the larger of meter and mx, subtract one, keep the low
// byte as a signed number, and raise anything negative to 0. So 128 gives 127, 129 gives 128,
// which wraps to -128 and ends as 0, and 300 gives 299, whose low byte is 43.
TEST_F(Paddle, PushMeterChargesFromRightwardFlicks) {
    const PushCase cases[] = {
        {0, 128, 127},  // the largest charge
        {0, 129, 0},    // low byte 0x81: wraps below zero
        {0, 300, 43},   // low byte 44
        {0, 356, 99},   // low byte 100
        {0, 1, 0},      // one mickey only makes up for the frame's fall
        {0, 2, 1},
        {0, 0, 0},
        {0, -40, 0},    // leftward motion never charges
        {50, -40, 49},
        {50, 50, 49},   // no more than the meter: falls by one
        {50, 51, 50},
        {127, 127, 126},
        {1, 0, 0},
    };
    for (const PushCase& c : cases) {
        push_meter = static_cast<int8_t>(c.meter);
        fake::mickey_x = c.mx;
        update_paddle();
        EXPECT_EQ(push_meter, c.expected) << "meter " << c.meter << " mx " << c.mx;
    }
}

// Frame by frame: where the shot was drawn, and laser_x after the frame.
std::vector<int> drawn_shots(int y) {
    // Only the left edge of each run of shot-coloured pixels is kept, so a shot several pixels
    // wide gives one entry, and an empty list means no shot on that row.
    std::vector<int> xs;
    for (int x = 0; x < SCREEN_W_PX; x++)
        if (pixel(back_buffer, x, y) == object_colour(OBJ_LASER_SHOT) &&
            (x == 0 || pixel(back_buffer, x - 1, y) != object_colour(OBJ_LASER_SHOT)))
            xs.push_back(x);
    return xs;
}

TEST_F(Paddle, LaserShotFliesAcrossTheFieldAndEndsPast640) {
    paddle_mode = PADDLE_LASER;
    paddle_y = 200;
    mouse_y = 300;
    brick(2, 4);  // column 2 is never tested: the first test point is x 49
    mouse_b = 1;
    update_paddle();
    // The shot starts 14 below the paddle's old top, 200 + 14. Had the paddle moved first, it
    // would start at 314.
    EXPECT_EQ(laser_y, 214) << "fired from where the paddle was";
    EXPECT_EQ(paddle_y, 300);
    // A frame draws the shot and then steps it by 15: drawn at 18, left at 33. That is why the
    // loop below expects each drawing at the laser_x saved before the call.
    EXPECT_EQ(laser_x, 33);
    EXPECT_EQ(drawn_shots(214), std::vector<int>{18});
    ASSERT_EQ(fake::sounds.size(), 1u);
    EXPECT_EQ(fake::sounds[0].sample, res_sample(OBJ_SND_LASER_FIRE));
    EXPECT_EQ(fake::sounds[0].volume, 255);
    EXPECT_EQ(fake::sounds[0].pan, 127);
    EXPECT_EQ(fake::sounds[0].frequency, 1000);

    mouse_b = 0;
    int frames = 1;
    int last_drawn = 18;
    while (laser_x != 0 && frames < 100) {
        // Without clearing, the shots of earlier frames could stay in the row and add entries to
        // the list.
        clear_buffer();
        mouse_y = 100 + frames;  // the paddle wanders; the shot keeps its height
        int before = laser_x;
        update_paddle();
        EXPECT_EQ(drawn_shots(214), std::vector<int>{before});
        last_drawn = before;
        frames++;
    }
    // After frame n laser_x is 18 + 15n. Frame 42 draws at 633 and steps to 648, past 640, which
    // sets laser_x to 0, the value for no shot in flight.
    EXPECT_EQ(frames, 42);
    EXPECT_EQ(last_drawn, 633);
    EXPECT_TRUE(fake::brick_hits.empty());
    EXPECT_EQ(fake::sounds.size(), 1u);
}

TEST_F(Paddle, LaserShotHitsTheFirstBrickInItsRow) {
    paddle_mode = PADDLE_LASER;
    paddle_y = 200;
    brick(10, 4);  // reached when laser_x + 16 >= 160: laser_x 153
    // This second brick lies in the same row behind the first, and must stay unhit because the
    // shot ends at the first one.
    brick(20, 4);
    mouse_b = 1;
    update_paddle();
    mouse_b = 0;
    int frames = 1;
    while (laser_x != 0 && frames < 100) {
        update_paddle();
        frames++;
    }
    ASSERT_TRUE(play_test::only_hit_at(10, 4));
    // At 138 the tested point is 154, still column 9; the next step to 153 tests 169, inside
    // column 10, which spans 160 to 175. That is the ninth frame: 18 + 15 * 9 = 153.
    EXPECT_EQ(frames, 9);  // laser_x 33, 48, ..., 153
    clear_buffer();
    update_paddle();
    EXPECT_TRUE(drawn_shots(214).empty()) << "not drawn after the hit";
}

struct LaserTipCase {
    int16_t laser_x;  // before the frame's step of 15
    int brick_col;
    bool hit;
};

TEST_F(Paddle, LaserShotTestsThePointSixteenPixelsRightOfItsLeftEdge) {
    const LaserTipCase cases[] = {
        {17, 3, true},   // steps to 32: 32 + 16 = 48 is the first pixel of column 3
        {16, 3, false},  // steps to 31: 47 is still column 2
        {17, 2, false},  // the column the shot's edge plus 15 would reach
    };
    for (const LaserTipCase& c : cases) {
        fake::reset();
        // The second case leaves its brick in column 3 unhit. If it stayed, the third case, which
        // also tests x 48, would hit it and report a false result.
        std::fill(std::begin(stages[0].grid), std::end(stages[0].grid), 0);
        brick(c.brick_col, 4);
        paddle_mode = PADDLE_LASER;
        // A laser_x other than 0 is a shot already in flight, so no button press is needed.
        laser_x = c.laser_x;
        laser_y = 214;  // row 4
        update_paddle();
        EXPECT_EQ(fake::brick_hits.size(), c.hit ? 1u : 0u) << "shot at " << c.laser_x << ", brick in column " << c.brick_col;
        EXPECT_EQ(laser_x, c.hit ? 0 : c.laser_x + 15);
    }
}

TEST_F(Paddle, HeldButtonFiresAgainOnlyAfterTheShotEnds) {
    paddle_mode = PADDLE_LASER;
    paddle_y = 200;
    mouse_y = 200;
    brick(3, 4, BRICK_SOLID);  // at the first test point, x 49, and never breaks
    mouse_b = 1;
    update_paddle();
    // The shot is fired, steps to 33, tests x 49 in column 3 and ends, all in one frame. With
    // laser_x back at 0, the button still held fires again in the next frame.
    EXPECT_EQ(laser_x, 0);
    update_paddle();
    EXPECT_EQ(play_test::sounds_of(OBJ_SND_LASER_FIRE), 2);  // the solid brick sounds too
    EXPECT_EQ(fake::brick_hits.size(), 2u);

    // Not in laser mode: no shot.
    fake::reset();
    // The button is still down from above, so the mode alone is what prevents a shot here.
    paddle_mode = PADDLE_GLUE;
    update_paddle();
    EXPECT_EQ(laser_x, 0);
    EXPECT_TRUE(fake::sounds.empty());
}

TEST_F(Paddle, BannerCountsDownWithItsBarAndEndsThePower) {
    paddle_mode = PADDLE_BROAD;
    paddle_height = 64;
    banner_text = "BROAD";
    banner_timer = 1024;
    // A buffer of 0 lets the checks below tell pixels the banner never touched from those it
    // painted in its background colour.
    clear_to_color(back_buffer, 0);
    update_paddle();
    EXPECT_EQ(banner_timer, 1023);
    const int green = 0x00E100;
    EXPECT_EQ(pixel(back_buffer, 258, 17), green);
    // The bar uses the timer after its countdown: 1023 / 8 is 127 in whole numbers, so its last
    // column is 258 + 127 = 385.
    EXPECT_EQ(pixel(back_buffer, 385, 24), green);  // 258 + 1023 / 8
    EXPECT_NE(pixel(back_buffer, 386, 20), green);
    EXPECT_NE(pixel(back_buffer, 300, 25), green);
    EXPECT_NE(pixel(back_buffer, 300, 16), green);
    // Right-aligned text ending at x 256, opaque on colour 1.
    int text_green = 0, text_background = 0;
    for (int y = 17; y < 25; y++)
        for (int x = 256 - 40; x < 256; x++) {
            int p = pixel(back_buffer, x, y);
            text_green += p == green;
            text_background += p == BACKGROUND_COLOUR;
        }
    EXPECT_GT(text_green, 0);
    // Five letters of 8 by 8 pixels fill 40 * 8 = 320 pixels, each either green or background, so
    // nothing beneath shows through. The check before it rules out a block of bare background.
    EXPECT_EQ(text_green + text_background, 40 * 8);
    EXPECT_EQ(pixel(back_buffer, 257, 20), 0) << "nothing between text and bar";
    EXPECT_EQ(pixel(back_buffer, 256 - 41, 20), 0) << "nothing before the text";

    // The countdown to 0 still draws the bar, 0 / 8 = 0 columns past 258, and the same frame
    // restores the normal mode and the height of 32.
    banner_timer = 1;
    clear_to_color(back_buffer, 0);
    update_paddle();
    EXPECT_EQ(banner_timer, 0);
    EXPECT_EQ(pixel(back_buffer, 258, 20), green) << "one pixel in the last frame";
    EXPECT_NE(pixel(back_buffer, 259, 20), green);
    EXPECT_EQ(paddle_mode, PADDLE_NORMAL);
    EXPECT_EQ(paddle_height, 32);

    clear_to_color(back_buffer, 0);
    update_paddle();
    EXPECT_EQ(pixel(back_buffer, 258, 20), 0) << "no banner once the time is up";
}

}  // namespace
