// The paddle, the push meter, the laser shot and the power-up banner.
#pragma once

constexpr int PADDLE_X = 8;  // screen x of the paddle's left edge

void update_paddle();
