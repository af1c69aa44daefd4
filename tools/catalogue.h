// The resource catalogue: every object of quelbstuff.dat at its index, with a preview name.
#pragma once

#include <vector>

#include "canvas.h"
#include "datafile.h"

namespace quelb_tools {

constexpr int CATALOGUE_SIZE = 54;

// Where the game reads each object (its own names for them begin with OBJ_).
enum CatalogueIndex {
    INDEX_BALL = 0,
    INDEX_BALL_DOUBLE = 1,
    INDEX_BACKDROP_TILES = 3,
    INDEX_WALL_TILES = 4,
    INDEX_BRICK_SHEET = 5,
    INDEX_BARRIER_SEGMENT = 6,
    INDEX_PALETTE = 7,
    INDEX_FONT = 8,
    INDEX_FIRST_PADDLE = 9,
    INDEX_FIRST_CAPSULE = 13,
    INDEX_FIRST_BLAST = 31,
    INDEX_LASER_SHOT = 39,
    INDEX_LIFE_ICON = 40,
    INDEX_FIRST_SOUND = 42,
    INDEX_TITLE = 53,
};

// Indices the game never reads; they hold small filler bitmaps to keep the others in place.
constexpr int SPARE_INDICES[] = {2, 27, 28, 29, 30, 41};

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
