// A game recorded through the real frame loop and played back: the same frames reach the same
// state; another level set, or other input, is told apart.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "base/state.h"
#include "display/input.h"
#include "game/game_loop.h"
#include "replay/playback.h"
#include "replay/recorder.h"
#include "replay/replay_store.h"
#include "replay/verify.h"
#include "support/fakes.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

class ReplayGame : public GameTest {
protected:
    TempWorkDir dir;
    std::string saved_data_home;

    void SetUp() override {
        GameTest::SetUp();
        const char* old = std::getenv("XDG_DATA_HOME");
        saved_data_home = old ? old : "";
        setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
        std::FILE* levels = std::fopen(QUELB_GAME_DIR "/qlev.bof", "rb");
        ASSERT_NE(levels, nullptr);
        std::vector<unsigned char> bytes(8192);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), levels));
        std::fclose(levels);
        dir.write("qlev.bof", bytes);
    }
    void TearDown() override {
        input_source = INPUT_LIVE;
        mouse_y = mouse_b = 0;
        if (saved_data_home.empty())
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", saved_data_home.c_str(), 1);
        GameTest::TearDown();
    }

    std::string last_game_path() const { return dir.path() + "/quelb/replays/last.qrp"; }

    // A player that sweeps the paddle, clicks and flicks at random, for `frames` frames or
    // until the game ends.
    void play_recorded_game(int frames, unsigned seed) {
        std::mt19937 rng(seed);
        push_meter = 37;  // left by an earlier game: the first frame's launch uses it
        start_recorded_game();
        for (int f = 0; f < frames; f++) {
            mouse_y = 40 + static_cast<int>(rng() % 400);
            mouse_b = rng() % 4 == 0 ? 1 : 0;
            fake::mickey_x = rng() % 8 == 0 ? static_cast<int>(rng() % 300) - 40 : 0;
            if (!run_frame()) break;
        }
        finish_recording();
    }
};

TEST_F(ReplayGame, PlayedBackItReachesTheSameState) {
    play_recorded_game(1500, 5);
    Replay replay;
    ASSERT_EQ(load_replay(last_game_path().c_str(), replay), REPLAY_OK);
    EXPECT_GT(replay.result.frames, 100u);
    EXPECT_EQ(replay.push_meter, 37);
    const ReplayResult recorded = replay.result;

    mouse_y = 5;  // the live mouse and an earlier game play no part
    push_meter = 0;
    score = 999;
    ReplayResult reached{};
    ASSERT_EQ(play_back_whole(replay, reached), REPLAY_OK);
    EXPECT_TRUE(same_result(recorded, reached))
        << "recorded score " << recorded.score << " frames " << recorded.frames << ", reached score "
        << reached.score << " frames " << reached.frames;
    EXPECT_EQ(input_source, INPUT_LIVE);
}

TEST_F(ReplayGame, OtherInputIsAMismatch) {
    play_recorded_game(800, 9);
    Replay replay;
    ASSERT_EQ(load_replay(last_game_path().c_str(), replay), REPLAY_OK);
    for (FrameInput& frame : replay.frames) frame.mouse_y = 300 - frame.mouse_y / 2;
    ReplayResult reached{};
    ASSERT_EQ(play_back_whole(replay, reached), REPLAY_OK);
    EXPECT_FALSE(same_result(replay.result, reached));
}

TEST_F(ReplayGame, AnotherLevelSetIsRefused) {
    play_recorded_game(200, 3);
    Replay replay;
    ASSERT_EQ(load_replay(last_game_path().c_str(), replay), REPLAY_OK);
    std::vector<unsigned char> levels = dir.read("qlev.bof");
    levels[100] ^= 0x11;
    dir.write("qlev.bof", levels);
    ReplayResult reached{};
    EXPECT_EQ(play_back_whole(replay, reached), REPLAY_OTHER_LEVELS);
    EXPECT_EQ(input_source, INPUT_LIVE);
}

TEST_F(ReplayGame, VerifyPrintsBothResultsAndTheVerdict) {
    play_recorded_game(500, 4);
    const std::string path = last_game_path();
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    EXPECT_TRUE(verify_replay_file(path.c_str(), out));
    Replay replay;
    ASSERT_EQ(load_replay(path.c_str(), replay), REPLAY_OK);
    replay.result.score++;
    ASSERT_TRUE(save_replay(path.c_str(), replay));
    EXPECT_FALSE(verify_replay_file(path.c_str(), out));
    EXPECT_FALSE(verify_replay_file((dir.path() + "/none.qrp").c_str(), out));
    std::fclose(out);
    const std::string lines(text, size);
    std::free(text);
    EXPECT_NE(lines.find(path + ": recorded score "), std::string::npos) << lines;
    EXPECT_NE(lines.find("; ok\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("; MISMATCH\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("none.qrp: cannot be read\n"), std::string::npos) << lines;
}

}  // namespace
