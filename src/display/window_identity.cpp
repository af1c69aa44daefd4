// The window's class, handed to the library's X11 port before it makes the window, and the
// icon, set on the window the library made.
#include "display/window_identity.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>

#include <vector>

namespace {

// The instance and class names of WM_CLASS, as the desktop entry's StartupWMClass names them.
constexpr char WINDOW_INSTANCE[] = "quelb";
constexpr char WINDOW_CLASS[] = "Quelb";

// Where a colour channel of `mask` lies: its lowest bit and its width.
int channel_shift(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) mask >>= 1, shift++;
    return shift;
}
int channel_bits(unsigned long mask) {
    int bits = 0;
    for (; mask; mask >>= 1) bits += mask & 1;
    return bits;
}
unsigned long channel(unsigned long argb, int from_shift, unsigned long mask) {
    const int bits = channel_bits(mask);
    return (((argb >> from_shift) & 0xFF) >> (8 - bits)) << channel_shift(mask);
}

// The icon's pixmap and mask for WM_HINTS, drawn with one image each: a true-colour visual
// takes the pixels as they are, without asking the X server for each colour.
void set_icon_hints(Display* display, Window window, int w, int h, const unsigned long* argb) {
    Visual* visual = DefaultVisual(display, DefaultScreen(display));
    const int depth = DefaultDepth(display, DefaultScreen(display));
    if (visual->c_class != TrueColor || depth < 15) return;
    XImage* image = XCreateImage(display, visual, depth, ZPixmap, 0, nullptr, w, h, 32, 0);
    if (!image) return;
    std::vector<char> data(static_cast<size_t>(image->bytes_per_line) * h);
    image->data = data.data();
    const int mask_row = (w + 7) / 8;
    std::vector<char> mask(static_cast<size_t>(mask_row) * h, 0);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const unsigned long c = argb[y * w + x];
            XPutPixel(image, x, y, channel(c, 16, visual->red_mask) | channel(c, 8, visual->green_mask) |
                                       channel(c, 0, visual->blue_mask));
            if (c >> 24 >= 0x80) mask[y * mask_row + x / 8] |= static_cast<char>(1 << (x % 8));
        }
    const Pixmap pixmap = XCreatePixmap(display, window, w, h, depth);
    const GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, w, h);
    XFreeGC(display, gc);
    image->data = nullptr;
    XDestroyImage(image);
    const Pixmap shape = XCreateBitmapFromData(display, window, mask.data(), w, h);

    XWMHints* hints = XGetWMHints(display, window);
    XWMHints fresh{};
    XWMHints* set = hints ? hints : &fresh;
    set->flags |= IconPixmapHint | IconMaskHint;
    set->icon_pixmap = pixmap;
    set->icon_mask = shape;
    XSetWMHints(display, window, set);
    if (hints) XFree(hints);
}

}  // namespace

const unsigned long* window_icon = nullptr;

void name_window_for_desktop() { xwin_set_window_name(WINDOW_INSTANCE, WINDOW_CLASS); }

void give_window_its_icon() {
    // The window the desktop manages; the library draws in a child of it.
    const Window window = _xwin.wm_window ? _xwin.wm_window : _xwin.window;
    if (!window_icon || !_xwin.display || !window) return;
    const int w = static_cast<int>(window_icon[0]), h = static_cast<int>(window_icon[1]);
    XLOCK();
    const Atom net_wm_icon = XInternAtom(_xwin.display, "_NET_WM_ICON", False);
    XChangeProperty(_xwin.display, window, net_wm_icon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(window_icon), 2 + w * h);
    set_icon_hints(_xwin.display, window, w, h, window_icon + 2);
    XUNLOCK();
}
