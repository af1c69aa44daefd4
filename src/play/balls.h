// Ball flight: moving, bouncing, losing and escaping balls.
#pragma once

void update_balls();
void reset_balls_for_stage();
void serve_ball();
