// Ball flight: moving, bouncing, losing and escaping balls.
#pragma once

void update_balls();
void reset_balls_for_stage();
void serve_ball();

// The fastest a ball moves up or down at the end of a frame, from the rules: the speed limit
// lets through just under SPEED_LIMIT + 1, a return from the far end of the broad paddle
// gives (BROAD_PADDLE_HEIGHT / 2 + PADDLE_REACH - 1) / PADDLE_VY_DIVISOR, and one brick
// contact a frame speeds either by BRICK_VY_FACTOR.
double fastest_ball_vy();
