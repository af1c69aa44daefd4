// Facts the play code shares: the paddle's heights, the ball's size, the mouse buttons, sound levels.
#pragma once

constexpr int NORMAL_PADDLE_HEIGHT = 32;  // pixels, in every mode but broad
constexpr int BROAD_PADDLE_HEIGHT = 64;
constexpr int BALL_SIZE = 16;             // balls are square
constexpr int BALL_HALF = BALL_SIZE / 2;  // from a ball's corner to its centre

// The push meter holds a signed byte and loses one each frame: the fullest push, and the
// rightward count of one frame that charges it so (one more wraps round to nothing).
constexpr int FULLEST_PUSH = 127;
constexpr int FULL_FLICK_MICKEYS = FULLEST_PUSH + 1;

// Bits of mouse_b.
constexpr int MOUSE_BUTTON_1 = 1;  // the left button: launches, fires and starts a game
constexpr int MOUSE_BUTTON_2 = 2;  // the right button
constexpr int MOUSE_BUTTON_3 = 4;  // the middle button

// Sounds: volume 0..255; pan 0 (left) to 255 (right); frequency in thousandths of the
// sample's own rate.
constexpr int FULL_VOLUME = 255;
constexpr int NORMAL_FREQUENCY = 1000;
constexpr int PAN_LEFT = 0;
constexpr int PAN_CENTRE = 127;
constexpr int PAN_RIGHT = 255;
