// PLACEHOLDER: replaced by the real implementation.
#include "stages/scenery.h"

void build_stage_scenery() {}
void draw_field() {}
