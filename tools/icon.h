// The game's desktop icon, composed from its own art: a corner of the field with the paddle,
// a ball and bricks on the backdrop.
#pragma once

#include <string>

#include "canvas.h"

namespace quelb_tools {

// The sizes a desktop theme is given, in pixels square.
constexpr int ICON_SIZES[] = {48, 128, 256};

// The icon at `size` x `size` pixels, with rounded, see-through corners.
Canvas make_icon(int size);

}  // namespace quelb_tools

namespace quelb_tools {

// The size of the icon the game's window carries.
constexpr int WINDOW_ICON_SIZE = 48;

// A C++ source defining `quelb_window_icon`: its width and height, then the icon at `size`
// row by row as 0xAARRGGBB, wholly clear where the icon is see-through.
std::string window_icon_source(int size);

}  // namespace quelb_tools
