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

// The mouse's feel: the same counts move the paddle as far across the picture at every scale,
// in a window, full screen or fitted, at the first sensitivity too; a chosen sensitivity is its
// share of that.
struct Shown {
    const char* name;
    PictureFrame frame;
};
constexpr Shown WINDOW_1X{"1x window", {0, 0, SCREEN_W_PX, SCREEN_H_PX}};
constexpr Shown WINDOW_2X{"2x window", {0, 0, 2 * SCREEN_W_PX, 2 * SCREEN_H_PX}};
constexpr Shown WINDOW_3X{"3x window", {0, 0, 3 * SCREEN_W_PX, 3 * SCREEN_H_PX}};
constexpr Shown FULL_2X{"full screen 2x", {320, 60, 2 * SCREEN_W_PX, 2 * SCREEN_H_PX}};
constexpr Shown FITTED{"fitted full screen", {240, 0, 1440, 1080}};
constexpr Shown MAXIMISED{"maximised window", {0, 12, 1280, 960}};

TEST_F(KeyPaddle, TheSameMotionMovesThePaddleAsFarAtEveryScale) {
    const PictureFrame before = picture_frame;
    const struct {
        Shown shown;
        int sensitivity;
        bool inverted;
        int moved;  // picture pixels, for 40 counts down
    } cases[] = {
        {WINDOW_1X, 100, false, 40}, {WINDOW_2X, 100, false, 40}, {WINDOW_3X, 100, false, 40},
        {FULL_2X, 100, false, 40},   {FITTED, 100, false, 40},    {MAXIMISED, 100, false, 40},
        {WINDOW_2X, 50, false, 20},  {WINDOW_1X, 50, false, 20},  {WINDOW_1X, 200, false, 80},
        {WINDOW_2X, 125, false, 50}, {WINDOW_3X, 200, false, 80}, {FITTED, 25, false, 10},
        {WINDOW_2X, 100, true, -40}, {WINDOW_1X, 100, true, -40}, {FULL_2X, 100, true, -40},
    };
    for (const auto& c : cases) {
        picture_frame = c.shown.frame;
        controls.sensitivity = c.sensitivity;
        controls.inverted = c.inverted;
        mouse_y = c.shown.frame.top + c.shown.frame.height / 2;  // the pointer in the middle: the paddle starts there
        start_frame_input();
        const int first = input_mouse_y();
        EXPECT_EQ(first, SCREEN_H_PX / 2) << c.shown.name;
        for (int n = 0; n < 4; n++) {
            fake::mickey_y = 10;  // and the pointer goes as far on the real screen
            mouse_y += 10;
            input_mouse_y();
        }
        EXPECT_EQ(frame_input.mouse_y - first, c.moved) << c.shown.name << " at " << c.sensitivity << "%";
    }
    picture_frame = before;
}

// Where a picture pixel is a screen pixel, the first sensitivity puts the paddle at the
// pointer's height, whatever the counts say; where it is larger, the counts alone move it.
TEST_F(KeyPaddle, TheFirstSensitivityIsThePointersHeightOnlyAtOneToOne) {
    const PictureFrame before = picture_frame;
    const struct {
        Shown shown;
        int pointer_down, counts_down;  // a frame's, on the real screen
        int paddle;                     // after three such frames, from the middle
    } cases[] = {
        {WINDOW_1X, 10, 10, 270}, {WINDOW_1X, 0, 25, 240},   {WINDOW_1X, -20, 5, 180},
        {{"1x full screen", {0, 0, SCREEN_W_PX, SCREEN_H_PX}}, 0, 25, 240},
        {WINDOW_2X, 10, 10, 270}, {WINDOW_2X, 0, 25, 315},   {WINDOW_2X, -20, 5, 255},
        {FULL_2X, 0, -30, 150},   {FITTED, 12, 0, 240},      {MAXIMISED, 7, 7, 261},
    };
    for (const auto& c : cases) {
        picture_frame = c.shown.frame;
        mouse_y = c.shown.frame.top + c.shown.frame.height / 2;
        start_frame_input();
        EXPECT_EQ(input_mouse_y(), SCREEN_H_PX / 2) << c.shown.name;
        for (int n = 0; n < 3; n++) {
            fake::mickey_y = c.counts_down;
            mouse_y += c.pointer_down;
            input_mouse_y();
        }
        EXPECT_EQ(frame_input.mouse_y, c.paddle) << c.shown.name << ": pointer " << c.pointer_down << ", counts "
                                                 << c.counts_down;
    }
    picture_frame = before;
}

// The picture enlarged in a game (F11, a maximised window): the counts move the paddle on from
// where the pointer had put it, not from where the pointer now lies over the larger picture.
TEST_F(KeyPaddle, TheCountsGoOnFromThePointersHeightWhenThePictureGrows) {
    const PictureFrame before = picture_frame;
    picture_frame = WINDOW_1X.frame;
    mouse_y = 100;
    start_frame_input();
    EXPECT_EQ(input_mouse_y(), 100);
    picture_frame = FULL_2X.frame;  // the pointer stays at screen row 100, picture row 20
    fake::mickey_y = 10;
    EXPECT_EQ(input_mouse_y(), 110);
    picture_frame = WINDOW_1X.frame;  // back at 1x: at the pointer's height again
    fake::mickey_y = 10;
    mouse_y = 300;
    EXPECT_EQ(input_mouse_y(), 300);
    picture_frame = before;
}

// The counts go on where the pointer's range ends: the whole field at any sensitivity, and the
// frame's rightward counts still charge the push.
TEST_F(KeyPaddle, TheCountsReachTheWholeFieldAndStillPush) {
    const PictureFrame before = picture_frame;
    picture_frame = PictureFrame{0, 0, SCREEN_W_PX, SCREEN_H_PX};
    controls.sensitivity = LEAST_SENSITIVITY;
    mouse_y = 240;
    start_frame_input();
    EXPECT_EQ(input_mouse_y(), 240);
    for (int n = 0; n < 100; n++) {  // 1000 counts down, the pointer held still at the range's end
        fake::mickey_y = 10;
        input_mouse_y();
    }
    EXPECT_EQ(frame_input.mouse_y, SCREEN_H_PX - 1);
    fake::mickey_x = 90;
    fake::mickey_y = -40;
    EXPECT_EQ(input_mouse_y(), SCREEN_H_PX - 1 - 10);
    int mx = 0, my = 0;
    input_mouse_mickeys(&mx, &my);
    EXPECT_EQ(mx, 90);
    EXPECT_EQ(my, -40);
    input_mouse_mickeys(&mx, &my);
    EXPECT_EQ(mx, 0) << "the counts start again after each read";
    picture_frame = before;
}

}  // namespace
