// Whole-layer masked draw: draw_sprite's result, several pixels at a time.
#pragma once

#include <allegro.h>

// Puts `layer` on `dest` with its top-left corner at (x, y), skipping every pixel of the mask
// colour, clipped to dest's clipping rectangle: pixel for pixel what draw_sprite gives. Covers
// 32-bit memory bitmaps (sub-bitmaps too) that do not share pixels; hands anything else to
// draw_sprite.
void draw_layer(BITMAP* dest, BITMAP* layer, int x, int y);

// The same draw with the per-pixel loop that machines without SSE2 use, kept callable so it
// is tested on every machine.
void draw_layer_plain(BITMAP* dest, BITMAP* layer, int x, int y);
