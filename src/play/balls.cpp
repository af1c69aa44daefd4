// PLACEHOLDER: replaced by the real implementation.
#include "play/balls.h"

void update_balls() {}
void reset_balls_for_stage() {}
void serve_ball() {}
