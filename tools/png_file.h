// Writing a canvas as an RGBA PNG file, for the desktop icons.
#pragma once

#include <string>

#include "canvas.h"

namespace quelb_tools {

// Throws std::runtime_error naming `path` when it cannot be written.
void save_png(const Canvas& canvas, const std::string& path);

}  // namespace quelb_tools
