// The palette strip: every brick type with its image, key and name, below the field.
#pragma once

#include <allegro.h>

constexpr int BRICK_TYPES = 15;  // types 1..15 can be painted
constexpr int PALETTE_TOP = 448;

// The type's name in full ("orange") and as the strip shows it in three letters ("orn").
const char* brick_name(int type);
const char* brick_short_name(int type);

void draw_palette(BITMAP* target, int selected_type);
// The type under a screen point in the strip, or 0 when the point is not on one.
int palette_type_at(int x, int y);
