// A game recorded through the real frame loop and played back: the same frames reach the same
// state; another level set, or other input, is told apart.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "base/file_places.h"
#include "base/state.h"
#include "base/ticks.h"
#include "display/controls.h"
#include "display/input_gamepad.h"
#include "display/input.h"
#include "game/game_loop.h"
#include "replay/playback.h"
#include "replay/recorder.h"
#include "replay/replay_places.h"
#include "replay/replay_store.h"
#include "replay/state_hash.h"
#include "replay/top_ten_replays.h"
#include "replay/verify.h"
#include "stages/chosen_set.h"
#include "stages/levels.h"
#include "support/fakes.h"
#include "support/game_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

// A file that cannot be opened gives an empty vector, so two missing files compare equal; check
// that one exists before relying on a comparison. Paths are used as given, unlike those of
// dir.read, which start at the temporary folder.
std::vector<unsigned char> read_file(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        // An int, so that the byte 0xFF stays distinct from EOF.
        int c;
        while ((c = std::getc(in)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
        std::fclose(in);
    }
    return bytes;
}

// Each test plays in a temporary folder that serves as both working folder and data home, so
// recording cannot touch the replays of a real player. The tests record a game, load the file it
// left and play that back in the same process, which is why stale globals matter here.
class ReplayGame : public GameTest {
protected:
    TempWorkDir dir;
    // Must stay below dir, because members are built in the order of declaration and this one
    // reads the path of dir.
    ScopedEnv data_home{"XDG_DATA_HOME", dir.path().c_str()};

    void SetUp() override {
        GameTest::SetUp();
        // The shipped level file is copied, so tests can change their own copy. A fatal failure
        // here keeps the test body from running.
        std::FILE* levels = std::fopen(QUELB_GAME_DIR "/qlev.bof", "rb");
        ASSERT_NE(levels, nullptr);
        std::vector<unsigned char> bytes(8192);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), levels));
        std::fclose(levels);
        dir.write(LEVEL_FILE_NAME, bytes);
    }
    void TearDown() override {
        // These globals outlive the fixture. A chosen set or a replay left as the input source
        // would otherwise leak into the next test.
        chosen_set_path[0] = 0;
        levels_in_memory = nullptr;
        input_source = INPUT_LIVE;
        mouse_y = mouse_b = 0;
        GameTest::TearDown();
    }

    std::string last_game_path() const { return dir.path() + "/quelb/replays/last.qrp"; }

    // A player that sweeps the paddle, clicks and flicks at random, for `frames` frames or
    // until the game ends.
    void play_recorded_game(int frames, unsigned seed) {
        // The standard fixes the output of this generator, so a seed stands for the same input on
        // every platform.
        std::mt19937 rng(seed);
        // Has to be set before recording starts, since the replay stores the meter the game began
        // with.
        push_meter = 37;  // left by an earlier game: the first frame's launch uses it
        start_recorded_game();
        for (int f = 0; f < frames; f++) {
            mouse_y = 40 + static_cast<int>(rng() % 400);
            mouse_b = rng() % 4 == 0 ? 1 : 0;
            // One frame in eight gets a flick of -40 to 259. The cast comes before the
            // subtraction, which in unsigned arithmetic would wrap around instead of going
            // negative.
            fake::mickey_x = rng() % 8 == 0 ? static_cast<int>(rng() % 300) - 40 : 0;
            if (!run_frame()) break;
        }
        // Called after a game that ended early as well; the tests load last.qrp only after this.
        finish_recording();
    }
};

TEST_F(ReplayGame, PlayedBackItReachesTheSameState) {
    play_recorded_game(1500, 5);
    Replay replay;
    ASSERT_EQ(load_replay(last_game_path().c_str(), replay), REPLAY_OK);
    // A game that ended almost at once would match too easily to prove anything.
    EXPECT_GT(replay.result.frames, 100u);
    EXPECT_EQ(replay.push_meter, 37);
    const ReplayResult recorded = replay.result;

    mouse_y = 5;  // the live mouse and an earlier game play no part
    push_meter = 0;
    score = 999;
    ReplayResult reached{};
    // REPLAY_OK says only that the replay could be played. Whether it ended as recorded is a
    // separate question, answered by same_result.
    ASSERT_EQ(play_back_whole(replay, reached), REPLAY_OK);
    EXPECT_TRUE(same_result(recorded, reached))
        << "recorded score " << recorded.score << " frames " << recorded.frames << ", reached score "
        << reached.score << " frames " << reached.frames;
    EXPECT_EQ(input_source, INPUT_LIVE);
}

// A game played on the gamepad alone: its stick, A and B are recorded as the mouse's fields,
// and the recording verifies.
TEST_F(ReplayGame, AGamePlayedOnTheGamepadVerifies) {
    // The pad is plugged in before the gamepad is started, so that it is there to be found.
    fake::plug_pad();
    start_gamepad();
    std::mt19937 rng(11);
    start_recorded_game();
    mouse_y = 240;
    int frames = 0;
    for (; frames < 1500; frames++) {
        // The stick takes a new position from -128 to 128 every 30 frames and holds it in between,
        // which gives the paddle time to travel.
        if (frames % 30 == 0) joy[0].stick[0].axis[1].pos = static_cast<int>(rng() % 257) - 128;
        joy[0].button[PAD_BUTTON_A].b = rng() % 4 == 0;
        joy[0].button[PAD_BUTTON_B].b = rng() % 16 == 0;
        if (!run_frame()) break;
    }
    finish_recording();
    fake::reset();
    start_gamepad();
    Replay replay;
    ASSERT_EQ(load_replay(last_game_path().c_str(), replay), REPLAY_OK);
    EXPECT_GT(replay.result.frames, 100u);
    bool steered = false;
    // With a paddle that never left 240 the recording could verify even if the stick were ignored.
    for (const FrameInput& input : replay.frames) steered = steered || input.mouse_y != 240;
    EXPECT_TRUE(steered) << "the stick moved the paddle";
    ReplayResult reached{};
    ASSERT_EQ(play_back_whole(replay, reached), REPLAY_OK);
    EXPECT_TRUE(same_result(replay.result, reached));
}

// A game played on the keyboard alone: its keys are recorded as the mouse's fields, and the
// recording verifies.
TEST_F(ReplayGame, AGamePlayedOnTheKeyboardVerifies) {
    controls = DEFAULT_CONTROLS;
    std::mt19937 rng(17);
    start_recorded_game();
    mouse_y = 240;
    int frames = 0;
    int way = KEY_UP;
    for (; frames < 1500; frames++) {
        if (frames % 40 == 0) {
            // The old key is released before a new one is chosen, so up and down are never held
            // together. In one draw out of three the new key stays up too, and the paddle gets a
            // pause.
            key[way] = 0;
            way = rng() % 2 ? KEY_UP : KEY_S;
            key[way] = rng() % 3 != 0;
        }
        key[KEY_SPACE] = rng() % 4 == 0;
        key[KEY_RIGHT] = rng() % 16 == 0;
        if (!run_frame()) break;
    }
    // Keys left down would still be held during the playback and in later tests.
    key[KEY_UP] = key[KEY_S] = key[KEY_SPACE] = key[KEY_RIGHT] = 0;
    finish_recording();
    Replay replay;
    ASSERT_EQ(load_replay(last_game_path().c_str(), replay), REPLAY_OK);
    EXPECT_GT(replay.result.frames, 100u);
    bool steered = false, launched = false, pushed = false;
    for (const FrameInput& input : replay.frames) {
        steered = steered || input.mouse_y != 240;
        // The space bar must show up as exactly the first mouse button, and the right arrow below
        // as a full flick.
        launched = launched || input.mouse_b == MOUSE_BUTTON_1;
        pushed = pushed || input.mickey_x == FULL_FLICK_MICKEYS;
    }
    EXPECT_TRUE(steered && launched && pushed) << "the keys moved, launched and pushed";
    ReplayResult reached{};
    ASSERT_EQ(play_back_whole(replay, reached), REPLAY_OK);
    EXPECT_TRUE(same_result(replay.result, reached));
}

TEST_F(ReplayGame, OtherInputIsAMismatch) {
    play_recorded_game(800, 9);
    Replay replay;
    ASSERT_EQ(load_replay(last_game_path().c_str(), replay), REPLAY_OK);
    // Turns the paddle's path over and halves it: 40 becomes 280 and 439 becomes 81. The number of
    // frames and the recorded result stay as they were, so only the course of the game can differ.
    for (FrameInput& frame : replay.frames) frame.mouse_y = 300 - frame.mouse_y / 2;
    ReplayResult reached{};
    ASSERT_EQ(play_back_whole(replay, reached), REPLAY_OK);
    EXPECT_FALSE(same_result(replay.result, reached));
}

TEST_F(ReplayGame, AnotherLevelSetIsRefused) {
    play_recorded_game(200, 3);
    Replay replay;
    ASSERT_EQ(load_replay(last_game_path().c_str(), replay), REPLAY_OK);
    std::vector<unsigned char> levels = dir.read(LEVEL_FILE_NAME);
    // XOR with a nonzero value changes the byte whatever it held. The file is altered after the
    // recording, so playback must look at the levels as they are now.
    levels[100] ^= 0x11;
    dir.write(LEVEL_FILE_NAME, levels);
    ReplayResult reached{};
    EXPECT_EQ(play_back_whole(replay, reached), REPLAY_OTHER_LEVELS);
    EXPECT_EQ(input_source, INPUT_LIVE);
}

TEST_F(ReplayGame, VerifyPrintsBothResultsAndTheVerdict) {
    play_recorded_game(500, 4);
    const std::string path = last_game_path();
    char* text = nullptr;
    size_t size = 0;
    // The stream's text and size are valid only after a flush or close, so both are read after the
    // fclose below, and the buffer is then freed here.
    std::FILE* out = open_memstream(&text, &size);
    EXPECT_TRUE(verify_replay_file(path.c_str(), out));
    Replay replay;
    ASSERT_EQ(load_replay(path.c_str(), replay), REPLAY_OK);
    // One point is enough for a mismatch. Saving writes the file anew, so it is still a sound
    // replay with a false claim and not a damaged one.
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

// A player's set passes over its stages without bricks; its replays hold that and verify.
TEST_F(ReplayGame, ASetWithEmptyStagesIsPlayedBackAsPlayed) {
    std::vector<unsigned char> levels = dir.read("qlev.bof");
    // The stages are interleaved: cell c of stage s is at c * STAGE_COUNT + s. Starting at 0 and
    // stepping by STAGE_COUNT therefore clears the first stage and no other.
    for (size_t i = 0; i < levels.size(); i += STAGE_COUNT) levels[i] = 0;  // stage 1 empty
    dir.write("holes.bof", levels);
    char message[256];
    ASSERT_TRUE(choose_stage_set("holes.bof", message, sizeof message)) << message;
    play_recorded_game(1500, 5);
    char path[4096];
    ASSERT_TRUE(replay_path(chosen_stage_set(), LAST_GAME_REPLAY, path, sizeof path));
    Replay replay;
    ASSERT_EQ(load_replay(path, replay), REPLAY_OK);
    // Stages count from 0 here, so 1 is the second stage.
    EXPECT_EQ(replay.result.stage, 1) << "the empty first stage is passed over";
    score = 999;
    ReplayResult reached{};
    ASSERT_EQ(play_back_whole(replay, reached), REPLAY_OK);
    EXPECT_TRUE(same_result(replay.result, reached));
}

// A set of the player's own keeps its games apart: its last game and its top ten never touch
// the game's own replays, and two sets never share a folder.
TEST_F(ReplayGame, AChosenSetKeepsItsOwnReplays) {
    play_recorded_game(300, 6);
    keep_top_ten_replay(0);
    // Both files are read before the set is chosen, so the comparison further down shows whether
    // the set's game touched them.
    const std::vector<unsigned char> own_last = dir.read("quelb/replays/last.qrp");
    const std::vector<unsigned char> own_top = dir.read("quelb/replays/top-01.qrp");

    std::vector<unsigned char> levels = dir.read(LEVEL_FILE_NAME);
    levels[200] ^= 0x22;
    dir.write("castle.bof", levels);
    char message[256];
    ASSERT_TRUE(choose_stage_set("castle.bof", message, sizeof message)) << message;
    play_recorded_game(300, 7);
    keep_top_ten_replay(0);

    char set_last[4096], set_top[4096], own_top_path[4096];
    ASSERT_TRUE(replay_path(chosen_stage_set(), LAST_GAME_REPLAY, set_last, sizeof set_last));
    ASSERT_TRUE(replay_path(chosen_stage_set(), 0, set_top, sizeof set_top));
    // A null set stands for the game's own stages, and index 0 for the file named top-01.
    ASSERT_TRUE(replay_path(nullptr, 0, own_top_path, sizeof own_top_path));
    EXPECT_EQ(own_top_path, dir.path() + "/quelb/replays/top-01.qrp");
    char folder[64];
    // A set's folder is named after the hash of its stages, as 16 hex digits with leading zeros,
    // and not after its file name. Two different sets both called castle.bof thus stay apart.
    std::snprintf(folder, sizeof folder, "/quelb/replays/sets/%016llx/",
                  static_cast<unsigned long long>(stage_set_hash(*chosen_stage_set())));
    EXPECT_EQ(set_last, dir.path() + folder + "last.qrp");
    EXPECT_EQ(set_top, dir.path() + folder + "top-01.qrp");

    EXPECT_EQ(dir.read("quelb/replays/last.qrp"), own_last);
    EXPECT_EQ(dir.read("quelb/replays/top-01.qrp"), own_top);
    Replay replay;
    ASSERT_EQ(load_replay(set_top, replay), REPLAY_OK);
    EXPECT_EQ(replay.level_hash, stage_set_hash(*chosen_stage_set()));
    // The kept replay is the last game byte for byte. The load above has already shown that
    // set_top is there, so this cannot pass on two missing files.
    EXPECT_EQ(read_file(set_last), read_file(set_top));

    char other[4096];
    StageSet changed = *chosen_stage_set();
    // Works on a copy, so the chosen set stays as it is. One changed bit in one cell must already
    // lead to another folder.
    changed.stages[31].grid[0] ^= 1;
    ASSERT_TRUE(replay_path(&changed, 0, other, sizeof other));
    EXPECT_STRNE(other, set_top);
    // Valid places run from 0 to SCORE_ENTRIES - 1, so this one is just past the end and gets no
    // path.
    EXPECT_FALSE(replay_path(nullptr, SCORE_ENTRIES, other, sizeof other));
}

// A replay names the set it was played on: --verify finds the set kept with the set's replays,
// beside the replay file, in the player's sets folder or in the working folder, and takes one
// given with --stages; without the set it says which set it needs.
TEST_F(ReplayGame, AReplayOnASetIsVerifiedWhereverItsSetIs) {
    std::vector<unsigned char> castle = dir.read(LEVEL_FILE_NAME);
    castle[300] ^= 0x33;
    // This folder is not among the places searched, so the set in it is found only when its path
    // is given.
    std::filesystem::create_directories(dir.path() + "/shipped");
    dir.write("shipped/castle.bof", castle);
    char message[256];
    ASSERT_TRUE(choose_stage_set("shipped/castle.bof", message, sizeof message)) << message;
    // Taken while the set is still chosen, because the path of its copy is built from this hash.
    const uint64_t castle_hash = stage_set_hash(*chosen_stage_set());
    play_recorded_game(400, 8);
    char path[4096], copy[4096];
    ASSERT_TRUE(replay_path(chosen_stage_set(), LAST_GAME_REPLAY, path, sizeof path));
    ASSERT_TRUE(set_copy_path(castle_hash, "castle.bof", copy, sizeof copy));
    Replay replay;
    ASSERT_EQ(load_replay(path, replay), REPLAY_OK);
    EXPECT_STREQ(replay.set_name, "castle.bof");
    EXPECT_EQ(read_file(copy), castle) << "the set is kept with its replays";
    // With the set no longer chosen, verifying has to find it through the name and hash in the
    // replay.
    choose_shipped_set();

    // Returns the verdict together with the printed text. The stream is closed before the text is
    // copied, for only then is it complete.
    auto verify = [&](const std::string& file, const char* stages = nullptr) {
        char* text = nullptr;
        size_t size = 0;
        std::FILE* out = open_memstream(&text, &size);
        const bool ok = verify_replay_file(file.c_str(), out, stages);
        std::fclose(out);
        std::string line(text, size);
        std::free(text);
        return std::make_pair(ok, line);
    };
    EXPECT_TRUE(verify(path).first) << verify(path).second;
    // Verifying loads the set it found, and must put the chosen one back afterwards.
    EXPECT_EQ(levels_in_memory, chosen_stage_set());

    // The copy kept with the replays would satisfy every search below, so it has to go before the
    // other places can be tested.
    std::remove(copy);
    auto missing = verify(path);
    EXPECT_FALSE(missing.first);
    EXPECT_NE(missing.second.find(": recorded on the stage set castle.bof, which is not beside it, in " + dir.path() +
                                  "/quelb/sets or in the working folder (give it with --stages)\n"),
              std::string::npos)
        << missing.second;
    EXPECT_TRUE(verify(path, "shipped/castle.bof").first) << "given with --stages";

    // A set file and a replay file, both relative to the temporary folder.
    struct Place {
        const char* what;
        std::string set;
        std::string replay;
    };
    const Place places[] = {
        {"beside the replay", "away/castle.bof", "away/game.qrp"},
        {"in the player's sets folder", "quelb/sets/castle.bof", "away/game.qrp"},
        {"in the working folder", "castle.bof", "away/game.qrp"},
    };
    std::filesystem::create_directories(dir.path() + "/away");
    std::filesystem::create_directories(dir.path() + "/quelb/sets");
    // The replay is moved to a folder of its own, so that beside it is a different place from the
    // one where it was recorded.
    dir.write("away/game.qrp", read_file(path));
    // Each place is tried alone: the right set must verify, then a set of the same name with one
    // bit changed must not. Both are removed again, or a set left behind would answer for the next
    // place.
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        dir.write(place.set, castle);
        auto found = verify(dir.path() + "/" + place.replay);
        EXPECT_TRUE(found.first) << found.second;
        std::remove((dir.path() + "/" + place.set).c_str());
        std::vector<unsigned char> other = castle;
        other[5] ^= 1;
        dir.write(place.set, other);
        EXPECT_FALSE(verify(dir.path() + "/" + place.replay).first) << "a set of that name with other stages";
        std::remove((dir.path() + "/" + place.set).c_str());
    }

    // A game of the game's own stages against a set given with --stages: another level set.
    play_recorded_game(100, 9);
    std::string own = last_game_path();
    // The set given by path is used even though this replay names none, so its stages do not match
    // the recorded hash.
    auto against_set = verify(own, "shipped/castle.bof");
    EXPECT_FALSE(against_set.first);
    EXPECT_NE(against_set.second.find("recorded on another level set"), std::string::npos) << against_set.second;
    choose_shipped_set();
}

}  // namespace
