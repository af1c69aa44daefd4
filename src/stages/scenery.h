// Stage scenery: the prepared layers of the current stage and the field drawn from them.
#pragma once

// Where draw_field puts the layers: the shadows fall 8 pixels right and down of the bricks,
// the barrier strip fills the field's last column, the top wall lies above the field.
constexpr int SHADOW_OFFSET = 8;
constexpr int BARRIER_X = 624;
constexpr int TOP_WALL_Y = 32;

void build_stage_scenery();
void draw_field();
