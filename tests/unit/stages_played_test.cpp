// The stages a run plays: a player's set passes over its stages without bricks, both ways;
// the game's own set, and a set with no bricks at all, play every stage as designed.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/state.h"
#include "play/balls.h"
#include "base/file_places.h"
#include "stages/chosen_set.h"
#include "stages/levels.h"
#include "stages/played_stages.h"
#include "stages/run_setup.h"
#include "stages/stage_set_file.h"
#include "stages/transitions.h"
#include "support/fakes.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

StageSet players_set;

// A set whose listed stages each hold one brick in the middle of the field.
const StageSet& set_filling(const std::vector<int>& filled) {
    std::memset(&players_set, 0, sizeof players_set);
    for (int s : filled) players_set.stages[s].grid[grid_index(20, 5)] = 1;
    return players_set;
}

// That set saved and chosen, as the sets page or --stages chooses one.
void choose_set_filling(const std::vector<int>& filled) {
    char message[FILE_PATH_BYTES + 128];
    ASSERT_TRUE(save_stage_set_file("mine.bof", set_filling(filled), message, sizeof message)) << message;
    ASSERT_TRUE(choose_stage_set("mine.bof", message, sizeof message)) << message;
}

// The stages a run visits from its start by advancing until it completes.
std::vector<int> stages_visited() {
    set_up_run(RUN_NEW_GAME);
    std::vector<int> visited{current_stage};
    const uint32_t before = score;
    fake::keys_after_clear = {'x'};  // answers the completion box
    while (score == before && visited.size() <= STAGE_COUNT) {
        advance_stage();
        if (score == before) visited.push_back(current_stage);
    }
    return visited;
}

std::vector<int> every_stage() {
    std::vector<int> all;
    for (int s = 0; s < STAGE_COUNT; s++) all.push_back(s);
    return all;
}

class PlayedStages : public GameTest {
protected:
    TempWorkDir dir;
    void TearDown() override {
        choose_shipped_set();
        GameTest::TearDown();
    }
};

TEST_F(PlayedStages, APlayersSetPlaysOnlyItsStagesWithBricks) {
    struct Case {
        std::vector<int> filled;
        std::vector<int> played;
        const char* what;
    };
    const Case cases[] = {
        {{0, 5, 6, 20, 31}, {0, 5, 6, 20, 31}, "five filled stages play as five"},
        {{3}, {3}, "one filled stage, not the first"},
        {{}, every_stage(), "a set without any brick plays every stage"},
        {every_stage(), every_stage(), "a full set"},
    };
    for (const Case& c : cases) {
        choose_set_filling(c.filled);
        score = 0;
        EXPECT_EQ(stages_visited(), c.played) << c.what;
    }
}

// The editor's test play shows every stage as it is drawn.
TEST_F(PlayedStages, TheEditorsTestPlayPlaysEveryStage) {
    levels_in_memory = &set_filling({3, 7});
    EXPECT_EQ(stages_visited(), every_stage());
}

TEST_F(PlayedStages, TheGamesOwnSetPlaysEveryStageEvenEmptyOnes) {
    std::vector<unsigned char> level_file(LEVEL_FILE_BYTES, 0);
    level_file[grid_index(10, 4) * STAGE_COUNT + 2] = 0x11;  // only stage 3 holds bricks
    dir.write("qlev.bof", level_file);
    levels_in_memory = nullptr;
    EXPECT_EQ(stages_visited(), every_stage());
}

TEST_F(PlayedStages, LosingTheLastBallGoesBackToTheStagePlayedBeforeOrCostsALife) {
    choose_set_filling({4, 9, 17});
    set_up_run(RUN_NEW_GAME);
    ASSERT_EQ(current_stage, 4);
    struct Case {
        int from, to, lives;
    };
    const Case cases[] = {{17, 9, 3}, {9, 4, 3}, {4, 4, 2}};
    for (const Case& c : cases) {
        current_stage = static_cast<uint16_t>(c.from);
        lives = 3;
        for (Ball& ball : balls) ball.active = 0;
        balls[0] = {1, 0, 0, 3.5f, 250.0f, -1.0f, 0.0f};
        balls_in_play = 1;
        update_balls();
        EXPECT_EQ(current_stage, c.to) << "from stage " << c.from + 1;
        EXPECT_EQ(lives, c.lives) << "from stage " << c.from + 1;
    }
}

TEST(StagesWithBricks, CountsEveryStageWithAnyBrick) {
    struct Case {
        int stages, type, count;
        const char* what;
    };
    const Case cases[] = {
        {0, 1, 0, "an empty set"},
        {1, 1, 1, "one stage"},
        {STAGE_COUNT, 7, STAGE_COUNT, "every stage"},
        {3, BRICK_SOLID, 3, "solid bricks are bricks too"},
    };
    for (const Case& c : cases) {
        std::memset(&players_set, 0, sizeof players_set);
        for (int s = 0; s < c.stages; s++) players_set.stages[s].grid[s % GRID_CELLS] = static_cast<int8_t>(c.type);
        EXPECT_EQ(stages_with_bricks(players_set), c.count) << c.what;
    }
}

}  // namespace
