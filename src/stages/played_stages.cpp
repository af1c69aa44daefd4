// The stages a run plays, fixed when the stages are loaded.
#include "stages/played_stages.h"

#include <algorithm>

namespace {

// All false until choose_played_stages first runs, so every stage counts as played until then.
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

bool passes_over(const StageSet& set, int stage) {
    return !holds_bricks(set.stages[stage].grid) && stages_with_bricks(set) > 0;
}

int stages_passed_over(const StageSet& set) {
    const int filled = stages_with_bricks(set);
    // With 30 stages filled, 2 are passed over; with none filled the answer is 0, as all 32 are
    // then played.
    return filled > 0 ? STAGE_COUNT - filled : 0;
}

void choose_played_stages(const StageSet& set, bool players_set) {
    // Rewrites every entry, so nothing of an earlier choice remains.
    for (int s = 0; s < STAGE_COUNT; s++) passed_over[s] = players_set && passes_over(set, s);
}

int next_played_stage(int stage) {
    // With stages 3 and 4 passed over, 2 leads to 5. The bound is tested before the array is read.
    int s = stage + 1;
    while (s < STAGE_COUNT && passed_over[s]) s++;
    return s;
}

int previous_played_stage(int stage) {
    int s = stage - 1;
    while (s >= 0 && passed_over[s]) s--;
    return s;
}
