// Which of the 32 stages a run plays: a player's set passes over its stages without bricks.
#pragma once

#include "base/state.h"
#include "stages/stage_set.h"

// A stage holds bricks when any cell is not empty; solid bricks count.
bool holds_bricks(const int8_t grid[GRID_CELLS]);

// The stages of `set` that hold at least one brick.
int stages_with_bricks(const StageSet& set);

// Play of a player's set passes over a stage without bricks, unless no stage holds any.
bool passes_over(const StageSet& set, int stage);
// The stages of a player's set that play passes over.
int stages_passed_over(const StageSet& set);

// Fixes the stages played until the next call: every stage of the game's own set (and of the
// editor's test play), as designed, empty ones too; of a chosen set those not passed over.
void choose_played_stages(const StageSet& set, bool players_set);

// The first stage played after `stage` (-1 for the first of all), STAGE_COUNT when none is.
int next_played_stage(int stage);
// The last stage played before `stage`, -1 when none is.
int previous_played_stage(int stage);
