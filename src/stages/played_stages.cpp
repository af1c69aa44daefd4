// The stages a run plays, fixed when the stages are loaded.
#include "stages/played_stages.h"

#include <algorithm>

namespace {

bool passed_over[STAGE_COUNT];

}  // namespace

bool holds_bricks(const int8_t grid[GRID_CELLS]) {
    return std::any_of(grid, grid + GRID_CELLS, [](int8_t type) { return type != 0; });
}

int stages_with_bricks(const StageSet& set) {
    int count = 0;
    for (const StageLayout& stage : set.stages) count += holds_bricks(stage.grid);
    return count;
}

void choose_played_stages(const StageSet& set, bool players_set) {
    const bool passing_over = players_set && stages_with_bricks(set) > 0;
    for (int s = 0; s < STAGE_COUNT; s++) passed_over[s] = passing_over && !holds_bricks(set.stages[s].grid);
}

int next_played_stage(int stage) {
    int s = stage + 1;
    while (s < STAGE_COUNT && passed_over[s]) s++;
    return s;
}

int previous_played_stage(int stage) {
    int s = stage - 1;
    while (s >= 0 && passed_over[s]) s--;
    return s;
}
