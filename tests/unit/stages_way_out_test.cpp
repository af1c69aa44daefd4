// Every stage of the shipped level file can be left: solid bricks never wall off the right
// edge, or the ball could never escape there and the game could never be completed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/state.h"
#include "stages/levels.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

// Cells a ball can pass once the breakable bricks are gone, 4-connected, from the paddle's
// column to the barrier's. A ball is as wide as a cell, so two solid bricks meeting at a
// corner close the way.
bool right_edge_reachable(const StageRecord& stage) {
    std::vector<bool> seen(GRID_CELLS, false);
    std::vector<int> todo;
    for (int row = 0; row < GRID_ROWS; row++) todo.push_back(row);  // column 0
    while (!todo.empty()) {
        const int cell = todo.back();
        todo.pop_back();
        if (seen[cell] || stage.grid[cell] == BRICK_SOLID) continue;
        seen[cell] = true;
        const int col = cell / GRID_ROWS, row = cell % GRID_ROWS;
        if (col == GRID_COLS - 1) return true;
        if (col > 0) todo.push_back(cell - GRID_ROWS);
        todo.push_back(cell + GRID_ROWS);
        if (row > 0) todo.push_back(cell - 1);
        if (row < GRID_ROWS - 1) todo.push_back(cell + 1);
    }
    return false;
}

StageRecord stage_from(const std::vector<std::string>& rows) {
    StageRecord stage{};
    for (int r = 0; r < static_cast<int>(rows.size()); r++)
        for (int c = 0; c < static_cast<int>(rows[r].size()); c++)
            if (rows[r][c] != '.') stage.grid[grid_index(c, r)] = static_cast<int8_t>(rows[r][c] - '0');
    return stage;
}

class WayOut : public GameTest {
protected:
    TempWorkDir dir;
};

TEST(WayOutRule, ASolidColumnOrACornerSealsTheEdgeAndAGapOpensIt) {
    std::vector<std::string> wall(GRID_ROWS, std::string(30, '.') + "8");
    EXPECT_FALSE(right_edge_reachable(stage_from(wall)));
    wall[5][30] = '1';  // a breakable brick in the wall is a door once broken
    EXPECT_TRUE(right_edge_reachable(stage_from(wall)));
    // A staircase of solid bricks touching only at corners still seals.
    std::vector<std::string> stairs;
    for (int r = 0; r < GRID_ROWS; r++) stairs.push_back(std::string(20 + r, '.') + "8");
    EXPECT_FALSE(right_edge_reachable(stage_from(stairs)));
}

TEST_F(WayOut, EveryShippedStageCanBeLeftThroughTheBarrier) {
    std::filesystem::copy_file(std::string(QUELB_GAME_DIR) + "/qlev.bof", dir.path() + "/qlev.bof");
    load_levels();
    for (int s = 0; s < STAGE_COUNT; s++)
        EXPECT_TRUE(right_edge_reachable(stages[s])) << "stage " << s + 1 << " is walled off by solid bricks";
}

}  // namespace
