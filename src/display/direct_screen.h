// Writing the enlarged picture straight into the library's own screen, and telling the library
// which part was written so that it sends only that part to the display.
#pragma once

#include <allegro.h>

#include "display/enlarge.h"

// True when the rows of `bmp` may be written through its `line` pointers: a memory bitmap,
// or the X window system's screen, whose rows are the image the library sends to the X
// server. Other screens take the library's own blit.
bool writable_directly(BITMAP* bmp);
// After `part` of `bmp` was written through its `line` pointers: the library sends that part
// (and only that) of its X screen to the X server. Nothing to do for a memory bitmap.
void written_directly(BITMAP* bmp, const PixelRect& part);
