// The X window system's screen written directly: its rows are the library's own image of the
// window, and the library's update call sends a rectangle of it to the X server.
#include "display/direct_screen.h"

// The X port's own call, exported by the library though no header declares it: copies the
// rectangle of its screen to the window (through the shared-memory image when it has one),
// converting the pixels first when the X server's format differs from the screen's.
extern "C" void _xwin_update_screen(int x, int y, int w, int h);

namespace {

// The library's screen under the X drivers: the one video bitmap that is not a part of another.
bool x_window_screen(BITMAP* bmp) {
#ifdef GFX_XWINDOWS
    return is_video_bitmap(bmp) && !is_sub_bitmap(bmp) && gfx_driver &&
           (gfx_driver->id == GFX_XWINDOWS || gfx_driver->id == GFX_XWINDOWS_FULLSCREEN) &&
           is_linear_bitmap(bmp) && bitmap_color_depth(bmp) == 32;
#else
    (void)bmp;
    return false;
#endif
}

}  // namespace

bool writable_directly(BITMAP* bmp) {
    return (is_memory_bitmap(bmp) && bitmap_color_depth(bmp) == 32) || x_window_screen(bmp);
}

void written_directly(BITMAP* bmp, const PixelRect& part) {
#ifdef GFX_XWINDOWS
    if (x_window_screen(bmp)) _xwin_update_screen(part.x, part.y, part.w, part.h);
#else
    (void)bmp;
    (void)part;
#endif
}
