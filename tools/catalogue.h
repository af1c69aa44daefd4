// The resource catalogue: every object of quelbstuff.dat at its index, with a preview name.
#pragma once

#include <vector>

#include "canvas.h"
#include "datafile.h"

namespace quelb_tools {

constexpr int CATALOGUE_SIZE = 54;

// All objects in index order; object names sort in the same order ("000_BALL", ...).
std::vector<DataObject> build_catalogue();

// The pictures of the catalogue with their index and name, for previews.
struct Picture {
    int index;
    std::string name;
    Canvas canvas;
};
std::vector<Picture> catalogue_pictures();

}  // namespace quelb_tools
