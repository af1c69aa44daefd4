// Stage scenery: the prepared layers of the current stage and the field drawn from them.
#pragma once

void build_stage_scenery();
void draw_field();
