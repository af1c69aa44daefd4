// The shell: command line, time base, new-game set-up and the start-up pieces without devices.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/file_places.h"
#include "base/resources.h"
#include "base/state.h"
#include "base/ticks.h"
#include "game/game_loop.h"
#include "help/key_help.h"
#include "shell/command_line.h"
#include "shell/startup.h"
#include "stages/levels.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

// "-f" counts only as the first argument: "x -f" stays windowed, while "-f extra" is full screen
// because what follows does not undo it.
TEST(CommandLine, OnlyAnExactDashFFirstGivesFullScreen) {
    struct Case {
        std::vector<const char*> args;
        bool windowed;
    } cases[] = {
        {{"quelb"}, true},
        {{"quelb", "-f"}, false},
        {{"quelb", "-F"}, true},
        {{"quelb", "-fx"}, true},
        {{"quelb", "-"}, true},
        {{"quelb", "x", "-f"}, true},
        {{"quelb", "-f", "extra"}, false},
    };
    // Unlike main's argv, these vectors have no closing null pointer, so the reader has to stop at
    // the count it is given.
    for (const Case& c : cases)
        EXPECT_EQ(read_command_line(static_cast<int>(c.args.size()), c.args.data()).windowed,
                  c.windowed)
            << (c.args.size() > 1 ? c.args[1] : "(none)");
}

// Where both are asked for, the later "--version" wins over "--help". Of several unknown arguments
// the first is kept, "x" out of "x y", and the mode stays RUN_PLAY.
TEST(CommandLine, HelpAndVersionEndTheRunAndUnknownArgumentsAreOnlyNamed) {
    struct Case {
        std::vector<const char*> args;
        RunMode mode;
        const char* unknown;
    } cases[] = {
        {{"quelb"}, RUN_PLAY, nullptr},
        {{"quelb", "--help"}, RUN_HELP, nullptr},
        {{"quelb", "-h"}, RUN_HELP, nullptr},
        {{"quelb", "-f", "--version"}, RUN_VERSION, nullptr},
        {{"quelb", "--help", "--version"}, RUN_VERSION, nullptr},
        {{"quelb", "x", "y"}, RUN_PLAY, "x"},
        {{"quelb", "--halp"}, RUN_PLAY, "--halp"},
    };
    for (const Case& c : cases) {
        CommandLine line = read_command_line(static_cast<int>(c.args.size()), c.args.data());
        EXPECT_EQ(line.mode, c.mode) << c.args.back();
        if (c.unknown)
            EXPECT_STREQ(line.unknown, c.unknown);
        else
            EXPECT_EQ(line.unknown, nullptr) << c.args.back();
    }
}

TEST(CommandLine, HelpListsEveryOptionAndVersionIsTheProjectsOwn) {
    // Only one capture of stdout can be open at a time, so this one is fetched before the
    // version's begins.
    testing::internal::CaptureStdout();
    // The temporary vector lives until the end of the whole statement, so its data() pointer holds
    // through both calls.
    EXPECT_TRUE(answer_command_line(read_command_line(2, std::vector<const char*>{"quelb", "--help"}.data())));
    std::string help = testing::internal::GetCapturedStdout();
    for (const char* option : {"-f", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // Every control, from the same record the help page draws.
    for (const HelpLine& control : KEY_HELP)
        EXPECT_NE(help.find(std::string(control.what) + " "), std::string::npos) << control.what;
    // The line break and indent pin each key to the start of its line; a bare "P" would be found
    // almost anywhere in the text.
    for (const char* control : {"M, F2", "F1", "F11", "+ and -", "1 to 9, 0", "P", "Esc"})
        EXPECT_NE(help.find(std::string("\n  ") + control), std::string::npos) << control;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(answer_command_line(read_command_line(2, std::vector<const char*>{"quelb", "--version"}.data())));
    std::string version = testing::internal::GetCapturedStdout();
    EXPECT_EQ(version, std::string("quelb ") + QUELB_VERSION + "\n");
    // The comparison above uses the same macro on its expected side, so it would pass for
    // "unknown" too.
    EXPECT_STRNE(QUELB_VERSION, "unknown");
}

class TimeBase : public GameTest {};

TEST_F(TimeBase, EachTimerTickReleasesOnePassOfTheLoop) {
    tick_handler();
    tick_handler();
    wait_for_tick();
    wait_for_tick();
    EXPECT_EQ(fake::rest_calls, 0) << "two ticks, two passes without a sleep";
    // Without a tick from inside the sleep the third wait would never return.
    fake::on_rest = [] { tick_handler(); };  // the timer fires during the first sleep
    wait_for_tick();
    EXPECT_EQ(fake::rest_calls, 1) << "the third pass waits for the third tick";
}

TEST_F(TimeBase, PendingTicksAreTakenWithoutSleeping) {
    // Two waits take one tick each, 3 - 2 = 1; the rest stays pending for later passes.
    tick_counter = 3;
    wait_for_tick();
    wait_for_tick();
    EXPECT_EQ(tick_counter.load(), 1);
    EXPECT_EQ(fake::rest_calls, 0);
}

TEST_F(TimeBase, WaitsInOneMillisecondRestsUntilATickArrives) {
    int rests = 0;
    fake::on_rest = [&] {
        // The wait looks at the counter again after each sleep, so it ends right after the fourth
        // and takes that tick, leaving 0.
        if (++rests == 4) tick_counter++;  // the timer fires during the fourth sleep
    };
    wait_for_tick();
    EXPECT_EQ(fake::rest_calls, 4);
    EXPECT_EQ(tick_counter.load(), 0);
}

class StartUp : public GameTest {};

// Entry i is 50 + 10 * i, so entry 3 is 80. The static_assert stops the build if the table changes
// length without this list.
TEST_F(StartUp, PointsTableAndBarrierStrip) {
    const int expected[] = {50, 60, 70, 80, 90, 100, 110, 120};
    static_assert(sizeof expected / sizeof expected[0] == POINTS_TABLE_ENTRIES);
    for (int i = 0; i < POINTS_TABLE_ENTRIES; i++) EXPECT_EQ(points_table[i], expected[i]);
    // 11 copies of the 16 x 32 segment, rows 0 to 351
    for (int y = 0; y < FIELD_H; y += 7)
        ASSERT_EQ(pixel(barrier_strip, 5, y), object_colour(OBJ_BARRIER_SEGMENT)) << y;
}

class NewGame : public GameTest {
protected:
    TempWorkDir dir;
};

TEST_F(NewGame, SetsThePlayVariables) {
    // Starting values that differ from the expected ones, so a variable the set-up forgets shows
    // up. push_meter and paddle_y are filled to show the reverse, that they are not touched.
    score = 4711;
    lives = -1;
    current_stage = 9;
    paddle_mode = PADDLE_LASER;
    paddle_height = 64;
    banner_timer = 300;
    double_timer = 20;
    laser_x = 100;
    push_meter = 77;
    paddle_y = 200;
    for (Effect& e : effects) e.counter = 3;
    start_new_game();
    EXPECT_EQ(score, 0u);
    EXPECT_EQ(lives, 3);
    EXPECT_EQ(current_stage, 0);
    EXPECT_EQ(paddle_mode, PADDLE_NORMAL);
    EXPECT_EQ(paddle_height, 32);
    EXPECT_EQ(banner_timer, 0);
    EXPECT_EQ(double_timer, 0);
    EXPECT_EQ(laser_x, 0);
    EXPECT_EQ(laser_y, 0);
    EXPECT_EQ(push_meter, 77);  // left as the last game left it
    EXPECT_EQ(paddle_y, 200);
    // Fourteen spaces and two zeros; memcmp is used because a string comparison would stop at the
    // first zero.
    EXPECT_EQ(std::memcmp(placeholder_name, "              \0\0", 16), 0);
    EXPECT_EQ(balls_in_play, 1);
    EXPECT_EQ(balls[0].active, 1);
    EXPECT_EQ(balls[0].held, 1);
    EXPECT_FLOAT_EQ(balls[0].x, 16.0f);
    // 100 although paddle_y is 200: the opening ball's place is fixed and does not follow the
    // paddle.
    EXPECT_FLOAT_EQ(balls[0].y, 100.0f);
    for (const Effect& e : effects) EXPECT_EQ(e.counter, -1);
    for (const Capsule& c : capsules) {
        EXPECT_EQ(c.active, 0);
        EXPECT_EQ(c.blink_a, 100);
        EXPECT_EQ(c.blink_b, 104);
    }
}

TEST_F(NewGame, BarrierStrengthRisesEveryFourStages) {
    start_new_game();
    // Whole-number division makes the steps: stages 0 to 3 get 10 hits, 4 to 7 get 11, and stage
    // 31 gets 17.
    for (int s = 0; s < STAGE_COUNT; s++) EXPECT_EQ(stages[s].barrier_hits, 10 + s / 4) << s;
}

TEST_F(NewGame, TheSeedFixesTheWallsAndEveryTileKindIsUsed) {
    auto walls_of_a_new_game = [](unsigned seed) {
        // Seeded right before the new game, so that both runs with 99 draw the same numbers from
        // the start.
        srand(seed);
        start_new_game();
        std::vector<int> tiles;
        for (const StageRecord& stage : stages)
            for (const auto& column : stage.wall_tiles) tiles.insert(tiles.end(), {column[0], column[1]});
        return tiles;
    };
    // The walls come as one flat list of upper and lower tile in turn, so an even index is an
    // upper tile.
    const std::vector<int> walls = walls_of_a_new_game(99);
    EXPECT_EQ(walls_of_a_new_game(99), walls) << "the same seed, the same walls";
    EXPECT_NE(walls_of_a_new_game(100), walls);
    int upper[3] = {}, lower[3] = {};
    for (size_t i = 0; i < walls.size(); i++) {
        // These must be ASSERTs and come before the count: they end the test before a value
        // outside 0 to 2 is used as an index.
        ASSERT_GE(walls[i], 0);
        ASSERT_LE(walls[i], 2);
        (i % 2 == 0 ? upper : lower)[walls[i]]++;
    }
    for (int kind = 0; kind < 3; kind++) {
        EXPECT_GT(upper[kind], 0) << "upper tile " << kind;
        EXPECT_GT(lower[kind], 0) << "lower tile " << kind;
    }
}

TEST_F(NewGame, ReloadsTheStagesFromTheLevelFile) {
    dir.write(LEVEL_FILE_NAME, std::vector<unsigned char>(LEVEL_FILE_BYTES, 0x31));
    // Cleared first, so that the 1 and 3 below can only come from the file: the low and the high
    // half of 0x31.
    std::memset(stages[5].grid, 0, sizeof stages[5].grid);
    start_new_game();
    EXPECT_EQ(stages[5].grid[0], 1);
    EXPECT_EQ(stages[5].grid[11], 3);
}

}  // namespace
