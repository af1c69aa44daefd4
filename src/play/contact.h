// Balls bouncing off bricks.
#pragma once

void ball_brick_contact(int slot);
