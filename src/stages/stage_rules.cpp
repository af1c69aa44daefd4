// The stage rules: something to break, nothing sealed in, a way out, no bottom-row trap, and the
// paddle's and barrier's columns free.
#include "stages/stage_rules.h"

#include <cstdio>

#include "stages/stage_set.h"

namespace {

void add_problem(StageCheck& check, int kind, int col, int row, int col2) {
    if (check.problem_count >= STAGE_PROBLEM_SLOTS) return;
    check.problems[check.problem_count++] = StageProblem{static_cast<int8_t>(kind), static_cast<int8_t>(col),
                                                         static_cast<int8_t>(row), static_cast<int8_t>(col2)};
}

// Marks every cell a ball can pass once the breakable bricks are gone, 4-connected, starting
// from the non-solid cells of column 0 where the paddle sends the ball in. A ball is as wide as
// a cell, so two solid bricks meeting at a corner close the way.
void flood_from_paddle(const int8_t grid[GRID_CELLS], bool reached[GRID_CELLS]) {
    int todo[GRID_CELLS];
    int pending = 0;
    for (int i = 0; i < GRID_CELLS; i++) reached[i] = false;
    for (int row = 0; row < GRID_ROWS; row++)
        if (grid[row] != BRICK_SOLID) {
            reached[row] = true;
            todo[pending++] = row;
        }
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (pending > 0) {
        int cell = todo[--pending];
        int col = cell / GRID_ROWS, row = cell % GRID_ROWS;
        for (const auto& step : steps) {
            int c = col + step[0], r = row + step[1];
            if (c < 0 || c >= GRID_COLS || r < 0 || r >= GRID_ROWS) continue;
            int next = grid_index(c, r);
            if (reached[next] || grid[next] == BRICK_SOLID) continue;
            reached[next] = true;
            todo[pending++] = next;
        }
    }
}

}  // namespace

void check_stage_rules(const int8_t grid[GRID_CELLS], StageCheck& check) {
    check.breakable = 0;
    check.problem_count = 0;
    for (int i = 0; i < GRID_CELLS; i++) check.breakable += counts_as_breakable(grid[i]) ? 1 : 0;
    if (check.breakable == 0) add_problem(check, PROBLEM_NOTHING_TO_BREAK, -1, -1, -1);

    bool reached[GRID_CELLS];
    flood_from_paddle(grid, reached);
    for (int i = 0; i < GRID_CELLS; i++)
        if (counts_as_breakable(grid[i]) && !reached[i])
            add_problem(check, PROBLEM_SEALED_IN, i / GRID_ROWS, i % GRID_ROWS, -1);

    // The stage is left through the right edge once the barrier falls.
    bool way_out = false;
    for (int row = 0; row < GRID_ROWS; row++) way_out = way_out || reached[grid_index(BARRIER_COLUMN, row)];
    if (!way_out) add_problem(check, PROBLEM_NO_WAY_OUT, -1, -1, -1);

    // A ball that settles on the bottom wall rolls along the bottom row for good; between two
    // solid bricks there, nothing would ever bring it back to the paddle.
    const int bottom = GRID_ROWS - 1;
    int last_solid = -1;
    for (int col = 0; col < GRID_COLS; col++) {
        if (grid[grid_index(col, bottom)] != BRICK_SOLID) continue;
        if (last_solid >= 0 && col - last_solid > 1) add_problem(check, PROBLEM_BOTTOM_POCKET, last_solid, bottom, col);
        last_solid = col;
    }

    for (int col = 0; col < GRID_COLS; col++) {
        if (col >= PADDLE_COLUMNS && col != BARRIER_COLUMN) continue;
        for (int row = 0; row < GRID_ROWS; row++)
            if (grid[grid_index(col, row)] > 0)
                add_problem(check, col < PADDLE_COLUMNS ? PROBLEM_PADDLE_COLUMNS : PROBLEM_BARRIER_COLUMN, col, row, -1);
    }
}

void describe_stage_problem(const StageProblem& problem, char* out, size_t size) {
    int col = problem.col + 1, row = problem.row + 1;
    switch (problem.kind) {
    case PROBLEM_NOTHING_TO_BREAK:
        std::snprintf(out, size, "holds no breakable brick");
        break;
    case PROBLEM_SEALED_IN:
        std::snprintf(out, size, "breakable brick at column %d, row %d is sealed in by solid bricks", col, row);
        break;
    case PROBLEM_NO_WAY_OUT:
        std::snprintf(out, size, "no way out to the right edge");
        break;
    case PROBLEM_BOTTOM_POCKET:
        std::snprintf(out, size, "a ball could be trapped in the bottom row between the solid bricks at columns %d and %d",
                      col, problem.col2 + 1);
        break;
    case PROBLEM_PADDLE_COLUMNS:
        std::snprintf(out, size, "brick at column %d, row %d is in the paddle's columns 1 to %d", col, row,
                      PADDLE_COLUMNS);
        break;
    default:
        std::snprintf(out, size, "brick at column %d, row %d is under the barrier in column %d", col, row,
                      BARRIER_COLUMN + 1);
        break;
    }
}
