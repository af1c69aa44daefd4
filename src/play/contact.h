// Balls bouncing off bricks.
#pragma once

// A brick contact turns the ball and speeds its vertical motion by this factor.
constexpr double BRICK_VY_FACTOR = 1.08;

void ball_brick_contact(int slot);

// The cell of the current stage under screen point (px, py), if it holds a brick. Also the
// laser's test (paddle.cpp).
bool brick_cell_at(int px, int py, int& col, int& row);
