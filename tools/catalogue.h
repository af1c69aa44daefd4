// The resource file's objects, made at the indices the game's catalogue gives them.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "datafile.h"

namespace quelb_tools {

// All objects in index order; object names sort in the same order ("000_BALL", ...). Throws
// std::logic_error when a made picture is not the size the catalogue gives.
std::vector<DataObject> build_catalogue();

// The pictures of the catalogue with their index and name, for previews.
struct Picture {
    int index;
    std::string name;
    Canvas canvas;
};
std::vector<Picture> catalogue_pictures();

}  // namespace quelb_tools
