// Text in the game's font drawn larger, and the see-through panels the loop's notices sit on.
#pragma once

#include <allegro.h>

// `text` centred on x, its top at y, each pixel of the font a `scale` x `scale` square, over a
// black shadow one such square down and to the right.
void big_text_centre(BITMAP* bmp, const char* text, int x, int y, int colour, int scale);
// A black panel that lets `alpha` (0..255) of black over what lies under it, framed in
// `frame_colour` one pixel inside its edge.
void notice_panel(BITMAP* bmp, int left, int top, int right, int bottom, int alpha, int frame_colour);
