// A whole stage set as the editor and the level maker hold it: 32 grids and their names.
#pragma once

#include <cstdint>

#include "base/state.h"

constexpr int STAGE_NAME_BYTES = 32;  // up to 31 characters and a zero byte

struct StageLayout {
    int8_t grid[GRID_CELLS];      // brick type per cell (at grid_index), 0..15
    char name[STAGE_NAME_BYTES];  // the name from the text form; "" when it has none
    int32_t line;                 // line of the stage's header in the text form; 0 otherwise
};

struct StageSet {
    StageLayout stages[STAGE_COUNT];
};
