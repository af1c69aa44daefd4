// The rules a playable stage keeps, checked by the level maker and live in the editor.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/state.h"

// The paddle and a ball served from it use the first four columns; the barrier covers the last.
constexpr int PADDLE_COLUMNS = 4;
constexpr int BARRIER_COLUMN = GRID_COLS - 1;

enum StageProblemKind {
    PROBLEM_NOTHING_TO_BREAK = 0,  // no breakable brick at all
    PROBLEM_SEALED_IN = 1,         // a breakable brick no ball can reach
    PROBLEM_NO_WAY_OUT = 2,        // solid bricks wall off the right edge
    PROBLEM_BOTTOM_POCKET = 3,     // a gap in the bottom row between two solid bricks
    PROBLEM_PADDLE_COLUMNS = 4,    // a brick where the paddle plays
    PROBLEM_BARRIER_COLUMN = 5,    // a brick under the barrier
};

struct StageProblem {
    int8_t kind;  // StageProblemKind
    int8_t col;   // the cell's column 0..39 (for a pocket: the left solid brick's); -1 for the whole stage
    int8_t row;   // the cell's row 0..10; -1 for the whole stage
    int8_t col2;  // for a pocket: the right solid brick's column; otherwise -1
};

// At most every cell and every bottom-row gap has a problem, plus the two stage-wide ones.
constexpr int STAGE_PROBLEM_SLOTS = GRID_CELLS + GRID_COLS + 2;

struct StageCheck {
    int16_t breakable;      // bricks counting toward the barrier, as bricks_left starts
    int16_t problem_count;  // entries used in `problems`, 0 when the stage is sound
    StageProblem problems[STAGE_PROBLEM_SLOTS];  // in the order: nothing to break, sealed bricks
                                                 // (column by column), no way out, pockets,
                                                 // paddle columns, barrier column
};

void check_stage_rules(const int8_t grid[GRID_CELLS], StageCheck& check);

// The problem in words, such as "no way out to the right edge".
void describe_stage_problem(const StageProblem& problem, char* out, size_t size);
