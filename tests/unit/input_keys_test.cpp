// The keyboard paddle: keys held become the mouse's fields of the frame, as the rules read them.
#include <gtest/gtest.h>

#include <vector>

#include "base/play_constants.h"
#include "display/controls.h"
#include "display/input.h"
#include "play/balls.h"
#include "play/paddle.h"
#include "play_support.h"

namespace {

class KeyPaddle : public play_test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        controls = DEFAULT_CONTROLS;
        start_frame_input();
    }
    void TearDown() override {
        for (int scancode = 0; scancode < KEY_MAX; scancode++) key[scancode] = 0;
        controls = DEFAULT_CONTROLS;
        start_frame_input();
        PlayTest::TearDown();
    }
    // The paddle's height after each of `frames` frames with `scancode` held.
    static std::vector<int> heights_held(int scancode, int frames) {
        key[scancode] = 1;
        std::vector<int> heights;
        for (int n = 0; n < frames; n++) heights.push_back(input_mouse_y());
        key[scancode] = 0;
        return heights;
    }
};

TEST_F(KeyPaddle, AHeldKeyStartsSlowAndGrowsToTheTopSpeed) {
    for (int top : {SLOWEST_KEY_SPEED, DEFAULT_KEY_SPEED, FASTEST_KEY_SPEED}) {
        controls.key_speed = top;  // the fastest meets the field's edge before its top speed
        mouse_y = 20;
        start_frame_input();
        EXPECT_EQ(input_mouse_y(), 20);
        const int frames = 1 + KEY_SPEED_FRAMES * (top - 1);  // until the speed is at the top
        const std::vector<int> heights = heights_held(KEY_DOWN, frames + 10);
        EXPECT_EQ(heights[0], 21) << "one pixel at first; top " << top;
        int last_step = 1;
        for (size_t n = 1; n < heights.size() && heights[n] < SCREEN_H_PX - 1; n++) {
            const int step = heights[n] - heights[n - 1];
            EXPECT_GE(step, last_step - 1) << "never slower, but for the parts of a pixel; frame " << n;
            EXPECT_LE(step, top) << "frame " << n << " top " << top;
            if (static_cast<int>(n) >= frames) {
                EXPECT_EQ(step, top) << "frame " << n << " top " << top;
            }
            last_step = step;
        }
        if (heights.back() == SCREEN_H_PX - 1) continue;
        EXPECT_EQ(heights_held(KEY_UP, 1)[0], heights.back() - 1) << "the other way: slow again";
    }
}

TEST_F(KeyPaddle, BothKeysOfARoleMoveAndTheFieldsEdgesHold) {
    const struct {
        int scancode, from, frames, expected;
    } cases[] = {
        {KEY_DOWN, 100, 3, 103}, {KEY_S, 100, 3, 103}, {KEY_UP, 100, 3, 96}, {KEY_W, 100, 3, 96},
        {KEY_UP, 1, 5, 0},       {KEY_DOWN, 478, 5, 479}, {KEY_A, 100, 3, 100}, {KEY_LEFT, 100, 3, 100},
    };
    for (const auto& c : cases) {
        mouse_y = c.from;
        start_frame_input();
        EXPECT_EQ(heights_held(c.scancode, c.frames).back(), c.expected) << "key " << c.scancode << " from " << c.from;
    }
}

TEST_F(KeyPaddle, RemappedKeysMoveAndTheOldOnesNoLonger) {
    controls.keys[ROLE_UP] = KEY_I;
    controls.keys[ROLE_DOWN] = KEY_K;
    controls.keys[ROLE_UP_TOO] = NO_KEY;
    controls.keys[ROLE_LAUNCH] = KEY_L;
    controls.keys[ROLE_PUSH] = KEY_J;
    const struct {
        int scancode, moved, buttons, push;
    } cases[] = {
        {KEY_I, -1, MOUSE_BUTTON_1 * 0, 0}, {KEY_K, 1, 0, 0},         {KEY_UP, 0, 0, 0},
        {KEY_W, 0, 0, 0},                   {KEY_DOWN, 0, 0, 0},      {KEY_S, 1, 0, 0},
        {KEY_L, 0, MOUSE_BUTTON_1, 0},      {KEY_SPACE, 0, 0, 0},     {KEY_J, 0, 0, FULL_FLICK_MICKEYS},
        {KEY_RIGHT, 0, 0, 0},               {KEY_D, 0, 0, FULL_FLICK_MICKEYS},
    };
    for (const auto& c : cases) {
        mouse_y = 200;
        start_frame_input();
        key[c.scancode] = 1;
        EXPECT_EQ(input_mouse_b(), c.buttons) << "key " << c.scancode;
        EXPECT_EQ(input_mouse_y(), 200 + c.moved) << "key " << c.scancode;
        int mx = 0, my = 0;
        input_mouse_mickeys(&mx, &my);
        EXPECT_EQ(mx, c.push) << "key " << c.scancode;
        key[c.scancode] = 0;
    }
}

TEST_F(KeyPaddle, TheMouseTakesThePaddleBackWhenItMoves) {
    mouse_y = 200;
    start_frame_input();
    EXPECT_EQ(heights_held(KEY_DOWN, 4).back(), 204 + 0 * 1) << "1 + 1 + 1 + 1: still under the speed's first step";
    EXPECT_EQ(input_mouse_y(), 204) << "the pointer has not moved: the paddle stays where the keys left it";
    mouse_y = 150;
    EXPECT_EQ(input_mouse_y(), 150);
    EXPECT_EQ(frame_input.mouse_y, 150) << "what the recorder keeps";
}

// A frame of the push key charges the meter as the fullest flick does, and the ball it launches
// leaves as fast.
TEST_F(KeyPaddle, ThePushKeyChargesAsAFlickDoes) {
    struct Launch {
        int meter;
        float vx;
    };
    const auto launch_after = [this](const auto& charge) {
        play_test::fresh_balls();
        push_meter = 0;
        balls[0] = Ball{1, 0, 1, 16.0f, 200.0f, 2.0f, 0.0f};
        charge();
        update_paddle();
        const int meter = push_meter;
        key[KEY_RIGHT] = 0;
        mouse_b = MOUSE_BUTTON_1;
        update_paddle();
        mouse_b = 0;
        return Launch{meter, balls[0].vx};
    };
    const Launch flick = launch_after([] { fake::mickey_x = FULL_FLICK_MICKEYS; });
    const Launch pressed = launch_after([] { key[KEY_RIGHT] = 1; });
    EXPECT_EQ(flick.meter, FULLEST_PUSH);
    EXPECT_EQ(pressed.meter, flick.meter);
    EXPECT_EQ(pressed.vx, flick.vx);
    const Launch wrapped = launch_after([] { fake::mickey_x = FULL_FLICK_MICKEYS + 1; });
    EXPECT_EQ(wrapped.meter, 0) << "a count of one more wraps round: the key's is the fullest";
}

TEST_F(KeyPaddle, SpaceLaunchesAHeldBall) {
    play_test::fresh_balls();
    balls[0] = Ball{1, 0, 1, 16.0f, 200.0f, 2.0f, 0.0f};
    key[KEY_SPACE] = 1;
    update_paddle();
    EXPECT_EQ(balls[0].held, 0);
    EXPECT_EQ(frame_input.mouse_b, MOUSE_BUTTON_1);
}

}  // namespace

namespace {

// The mouse's feel: the same hand movement (counts) moves the paddle across the same share of
// the field at every scale; 100 % in a 1x window is the pointer's height as it always was.
TEST_F(KeyPaddle, TheSameMotionMovesThePaddleAsFarAtEveryScale) {
    const PictureFrame before = picture_frame;
    const struct {
        int scale, sensitivity;
        bool inverted;
        int moved;  // picture pixels, for 40 counts down
    } cases[] = {
        {1, 100, false, 40}, {2, 100, false, 40}, {3, 100, false, 40}, {2, 50, false, 20},
        {1, 50, false, 20},  {1, 200, false, 80}, {2, 100, true, -40}, {1, 100, true, -40},
    };
    for (const auto& c : cases) {
        picture_frame = PictureFrame{0, 0, SCREEN_W_PX * c.scale, SCREEN_H_PX * c.scale};
        controls.sensitivity = c.sensitivity;
        controls.inverted = c.inverted;
        mouse_y = SCREEN_H_PX * c.scale / 2;  // the middle, as the pointer is put back there
        start_frame_input();
        const int first = input_mouse_y();
        EXPECT_EQ(first, SCREEN_H_PX / 2) << "scale " << c.scale;
        for (int n = 0; n < 4; n++) {
            mouse_y += 10;
            input_mouse_y();
        }
        EXPECT_EQ(frame_input.mouse_y - first, c.moved) << "scale " << c.scale << " at " << c.sensitivity << "%";
    }
    picture_frame = before;
}

TEST_F(KeyPaddle, APointerNearTheEdgeIsPutBackAndTheMotionGoesOn) {
    const PictureFrame before = picture_frame;
    picture_frame = PictureFrame{0, 0, SCREEN_W_PX, SCREEN_H_PX};
    controls.sensitivity = 50;
    mouse_y = 240;
    start_frame_input();
    EXPECT_EQ(input_mouse_y(), 240);
    for (int n = 0; n < 100; n++) {  // 1000 counts down: twice the field at half the feel
        mouse_y += 10;
        input_mouse_y();
    }
    EXPECT_EQ(frame_input.mouse_y, SCREEN_H_PX - 1);
    EXPECT_LT(mouse_y, SCREEN_H_PX) << "the pointer has been put back inside its range";
    picture_frame = before;
}

}  // namespace
