// Enlarging the 640 x 480 picture onto a larger bitmap with sharp square pixels.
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

// The picture coordinate that covers the centre of real pixel `real` (counted from the
// picture's edge) when `picture_size` picture pixels span `real_size` real pixels.
inline int picture_coordinate(int real, int real_size, int picture_size) {
    return static_cast<int>((2LL * real + 1) * picture_size / (2LL * real_size));
}

// Copies `picture` (32 bits per pixel) into `frame` on `target` (32 bits per pixel), each
// target pixel taking the picture pixel that covers its centre. Whole scales take a fast path.
// `target` must be a memory bitmap large enough for the frame.
void enlarge_picture(BITMAP* picture, BITMAP* target, const PictureFrame& frame);
