// The stage rules the level maker and the editor check: a table of small stages, and every
// shipped stage keeps them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "datafile.h"
#include "stages/level_text.h"
#include "stages/stage_rules.h"

namespace {

// Rows drawn as text, '.' empty and digits the type, placed from the top-left cell.
struct Grid {
    // Starts all empty, so rows and columns a test does not draw hold no brick.
    int8_t cells[GRID_CELLS] = {};
};

Grid grid_from(const std::vector<std::string>& rows, int first_col = 0) {
    Grid grid;
    for (int r = 0; r < static_cast<int>(rows.size()); r++)
        for (int c = 0; c < static_cast<int>(rows[r].size()); c++) {
            char ch = rows[r][c];
            // A character's position in CELL_CHARACTERS is its type: '.' gives 0 and 'A' gives 10.
            // A character outside that list has no position, so rows may use only those.
            grid.cells[grid_index(first_col + c, r)] = static_cast<int8_t>(std::strchr(CELL_CHARACTERS, ch) - CELL_CHARACTERS);
        }
    return grid;
}

// Overwritten by each call of problems_of. Tests read the counts and cells from here after the
// call, so the call has to come first.
StageCheck check;

std::vector<std::string> problems_of(const Grid& grid) {
    check_stage_rules(grid.cells, check);
    std::vector<std::string> problems;
    for (int p = 0; p < check.problem_count; p++) {
        char text[160];
        describe_stage_problem(check.problems[p], text, sizeof text);
        problems.push_back(text);
    }
    return problems;
}

TEST(StageRules, TableOfSmallStages) {
    // In all eleven rows a breakable brick stands at column 11 and a solid one at column 39,
    // counted from 1. The solid ones form an unbroken wall from top to bottom.
    std::vector<std::string> no_way_out(11, std::string(10, '.') + "1" + std::string(27, '.') + "8.");
    std::vector<std::string> pocket(11, "......1");
    // Solid bricks at columns 7, 12, 14 and 15, counted from 1. The gaps 7 to 12 and 12 to 14 are
    // pockets, and the breakable brick at column 10 does not split the first; 14 and 15 touch and
    // leave no gap.
    pocket[10] = "......8..1.8.88";
    std::vector<std::string> stairs;  // solid bricks touching only at corners still seal
    // The solid brick moves one column right per row, from index 20 in the top row to 30 in the
    // bottom one.
    for (int r = 0; r < GRID_ROWS; r++) stairs.push_back(std::string(4, '.') + "1" + std::string(15 + r, '.') + "8");
    struct Case {
        const char* name;
        Grid grid;
        std::vector<std::string> problems;
        // Everything but solid bricks counts, even a brick that is sealed in: that case expects 2.
        int breakable;
    } cases[] = {
        {"fine", grid_from({"......123", "......456", "......789"}), {}, 8},
        {"sealed brick", grid_from({"......888", "......818", "......888", "......1"}),
         {"breakable brick at column 8, row 2 is sealed in by solid bricks"}, 2},
        {"a brick behind other breakable bricks is reachable", grid_from({"......888", "......919", "......888"}), {}, 3},
        {"no way out", grid_from(no_way_out), {"no way out to the right edge"}, 11},
        {"staircase", grid_from(stairs), {"no way out to the right edge"}, 11},
        {"pockets", grid_from(pocket),
         {"a ball could be trapped in the bottom row between the solid bricks at columns 7 and 12",
          "a ball could be trapped in the bottom row between the solid bricks at columns 12 and 14"},
         11},
        {"only solid bricks", grid_from({"......888"}), {"holds no breakable brick"}, 0},
        {"empty", grid_from({}), {"holds no breakable brick"}, 0},
        {"paddle and barrier columns",
         grid_from({"...1" + std::string(35, '.') + "8", "........1"}),
         {"brick at column 4, row 1 is in the paddle's columns 1 to 4",
          "brick at column 40, row 1 is under the barrier in column 40"},
         2},
        {"armoured and special bricks count toward the barrier", grid_from({"......9ABCDEF"}), {}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the order of the problems as well as their words, and fills the check that the
        // next line reads.
        EXPECT_EQ(problems_of(c.grid), c.problems);
        EXPECT_EQ(check.breakable, c.breakable);
    }
}

TEST(StageRules, ProblemsAreMarkedOnTheirCells) {
    problems_of(grid_from({"......888", "......818", "......888", "......1"}));
    ASSERT_EQ(check.problem_count, 1);
    EXPECT_EQ(check.problems[0].kind, PROBLEM_SEALED_IN);
    // Stored cells count from 0 while the described text counts from 1, so this is the brick the
    // table calls column 8, row 2.
    EXPECT_EQ(check.problems[0].col, 7);
    EXPECT_EQ(check.problems[0].row, 1);
}

TEST(StageRules, AFullFieldOfBricksFitsTheProblemSlots) {
    Grid grid;
    for (int8_t& cell : grid.cells) cell = 1;
    problems_of(grid);
    // One problem for each brick in the paddle's columns and in the barrier's column; with no
    // solid brick, nothing is sealed in or trapped.
    EXPECT_EQ(check.problem_count, (PADDLE_COLUMNS + 1) * GRID_ROWS);
    // Cells run down the columns, so i % GRID_ROWS is the row and i / GRID_ROWS the column. Cell
    // 21 is row 10 of column 1 and becomes solid, while cell 10, in column 0, stays breakable.
    // Solid bricks in every other column of the bottom row add pockets to the paddle and barrier
    // problems.
    for (int i = 0; i < GRID_CELLS; i++) grid.cells[i] = (i % GRID_ROWS == 10 && (i / GRID_ROWS) % 2) ? 8 : 1;
    problems_of(grid);
    EXPECT_LE(check.problem_count, STAGE_PROBLEM_SLOTS);
}

StageSet real_set;

const StageSet& real_stages() {
    std::string path = QUELB_SOURCE_DIR "/levels/stages.txt";
    std::string text = quelb_tools::read_text_file(path);
    char message[512];
    EXPECT_TRUE(read_level_text(text.data(), text.size(), path.c_str(), real_set, message, sizeof message)) << message;
    return real_set;
}

TEST(StageRules, EveryRealStageIsSoundAndLeavesThePaddleAndBarrierColumnsFree) {
    const StageSet& set = real_stages();
    for (int s = 0; s < STAGE_COUNT; s++) {
        SCOPED_TRACE("stage " + std::to_string(s + 1) + " (" + set.stages[s].name + ")");
        Grid grid;
        std::copy(set.stages[s].grid, set.stages[s].grid + GRID_CELLS, grid.cells);
        for (const std::string& problem : problems_of(grid)) ADD_FAILURE() << problem;
        for (int r = 0; r < GRID_ROWS; r++) {
            // Read straight from the grid, so the columns are checked without relying on
            // check_stage_rules.
            for (int c = 0; c < 4; c++) EXPECT_EQ(set.stages[s].grid[grid_index(c, r)], 0) << "column " << c;
            EXPECT_EQ(set.stages[s].grid[grid_index(39, r)], 0) << "column 39";
        }
    }
}

TEST(StageRules, DifficultyRisesFromTheFirstStageToTheLast) {
    // Solid and armoured bricks together: none at the start, many at the end.
    const StageSet& set = real_stages();
    auto hard = [&](int s) {
        int n = 0;
        for (int8_t t : set.stages[s].grid) n += (t == BRICK_SOLID || t == BRICK_ARMOURED);
        return n;
    };
    EXPECT_EQ(hard(0), 0);
    int early = 0, late = 0;
    // With 32 stages this compares the first eight with the last eight.
    const int quarter = STAGE_COUNT / 4;
    for (int s = 0; s < quarter; s++) early += hard(s);
    for (int s = STAGE_COUNT - quarter; s < STAGE_COUNT; s++) late += hard(s);
    // Strictly more than four times: 10 hard bricks early would need at least 41 late.
    EXPECT_GT(late, 4 * early);
}

}  // namespace
