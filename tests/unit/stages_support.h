// Helpers shared by the stage tests: writing and reading the cells of a stage's grid.
#pragma once

#include "base/state.h"

namespace stage_test {

constexpr int WHITE = 0xFFFFFF;

inline void put(int stage, int col, int row, int type) {
    stages[stage].grid[grid_index(col, row)] = static_cast<int8_t>(type);
}
inline void put(int col, int row, int type) { put(current_stage, col, row, type); }

inline int cell(int stage, int col, int row) { return stages[stage].grid[grid_index(col, row)]; }
inline int cell(int col, int row) { return cell(current_stage, col, row); }

}  // namespace stage_test
