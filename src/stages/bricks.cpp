// PLACEHOLDER: replaced by the real implementation.
#include "stages/bricks.h"

void hit_brick(int32_t, int32_t) {}
void play_sample_at(SAMPLE*, int, int, int) {}
