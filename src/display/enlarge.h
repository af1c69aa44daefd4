// Enlarging the 640 x 480 picture, or a part of it, onto a larger bitmap with sharp square
// pixels.
#pragma once

#include <allegro.h>

// Where the picture lies on the real screen: its top-left corner and its size there. The rest
// of the real screen is border.
struct PictureFrame {
    int left;    // real-screen x of the picture's left edge, 0 or more
    int top;     // real-screen y of the picture's top edge, 0 or more
    int width;   // picture width on the real screen, 640 or more
    int height;  // picture height on the real screen, 480 or more
};

// A rectangle of pixels, on the picture or on the real screen.
struct PixelRect {
    int x, y;  // top-left pixel
    int w, h;  // size in pixels, 0 or more
};

// The picture coordinate that covers the centre of real pixel `real` (counted from the
// picture's edge) when `picture_size` picture pixels span `real_size` real pixels.
inline int picture_coordinate(int real, int real_size, int picture_size) {
    return static_cast<int>((2LL * real + 1) * picture_size / (2LL * real_size));
}

// The first real pixel (counted from the picture's edge) whose centre picture pixel
// `picture` covers, or `real_size` for picture_size; the inverse of picture_coordinate.
inline int first_real_coordinate(int picture, int real_size, int picture_size) {
    if (picture <= 0) return 0;
    const long long twice = 2LL * real_size * picture - picture_size;  // 2 t P >= this
    return static_cast<int>((twice + 2LL * picture_size - 1) / (2LL * picture_size));
}

// The real-screen pixels that show `area` of a picture `picture_w` x `picture_h` in `frame`.
PixelRect real_area(const PictureFrame& frame, int picture_w, int picture_h, const PixelRect& area);

// Copies `picture` (32 bits per pixel) into `frame` on `target` (32 bits per pixel), each
// target pixel taking the picture pixel that covers its centre. Whole scales take a fast path.
// `target` must be a bitmap whose rows can be written through `line` (a memory bitmap or
// the library's screen written directly), large enough for the frame.
void enlarge_picture(BITMAP* picture, BITMAP* target, const PictureFrame& frame);
// The same for `area` of the picture only: exactly the pixels real_area gives are written.
void enlarge_area(BITMAP* picture, BITMAP* target, const PictureFrame& frame, const PixelRect& area);
