// Facts the play code shares: the paddle's heights, the ball's size, the mouse button, sound levels.
#pragma once

constexpr int NORMAL_PADDLE_HEIGHT = 32;  // pixels, in every mode but broad
constexpr int BROAD_PADDLE_HEIGHT = 64;
constexpr int BALL_SIZE = 16;             // balls are square
constexpr int BALL_HALF = BALL_SIZE / 2;  // from a ball's corner to its centre

constexpr int MOUSE_BUTTON_1 = 1;  // bit of mouse_b: launches, fires and starts a game

// Sounds: volume 0..255; pan 0 (left) to 255 (right); frequency in thousandths of the
// sample's own rate.
constexpr int FULL_VOLUME = 255;
constexpr int NORMAL_FREQUENCY = 1000;
constexpr int PAN_LEFT = 0;
constexpr int PAN_CENTRE = 127;
constexpr int PAN_RIGHT = 255;
