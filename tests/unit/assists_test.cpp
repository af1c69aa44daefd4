// The assists: the clock's rate at each speed, the lives at the start, a recorded assisted game
// that verifies, the replay header that carries them, and the assisted games' own top ten.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/assists.h"
#include "base/state.h"
#include "base/ticks.h"
#include "game/game_loop.h"
#include "replay/playback.h"
#include "replay/recorder.h"
#include "replay/replay_file.h"
#include "replay/replay_store.h"
#include "replay/verify.h"
#include "scores/score_table.h"
#include "settings/settings.h"
#include "support/fakes.h"
#include "support/game_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

// The library's timer, asked for a rate: the intervals it was given.
std::vector<long> timer_intervals;
// The linker's wrap option sends calls of install_int_ex here. The interval is written down and 0,
// Allegro's success, goes back, but no timer starts, so the tests see what was asked for without a
// clock ticking under them.
extern "C" int __wrap_install_int_ex(void (*)(), long speed) {
    timer_intervals.push_back(speed);
    return 0;
}

namespace {

TEST(Assists, EachSpeedRunsTheClockAtItsShareOfTheDesignedRate) {
    const struct {
        int percent;
        int ticks_per_second;
    } cases[] = {{100, 120}, {90, 108}, {80, 96}, {70, 84}, {60, 72}};
    for (const auto& c : cases) {
        // Emptied for each case, because the return to the designed rate at the end of a slowed
        // case may ask the timer too and would be counted here.
        timer_intervals.clear();
        const Assists assists{static_cast<uint8_t>(c.percent), 0};
        EXPECT_EQ(assisted_ticks_per_second(assists), c.ticks_per_second) << c.percent;
        run_clock_at(assisted_ticks_per_second(assists));
        EXPECT_EQ(clock_rate(), c.ticks_per_second);
        // The share is a plain percentage: 120 x 90 / 100 = 108 ticks, so one request of
        // BPS_TO_TIMER(108). At full speed the clock already runs at 120 and the expected list is
        // empty.
        const std::vector<long> asked = c.percent == FULL_SPEED_PERCENT ? std::vector<long>{}
                                                                        : std::vector<long>{BPS_TO_TIMER(c.ticks_per_second)};
        EXPECT_EQ(timer_intervals, asked) << c.percent << "%: the timer is asked only for another rate";
        // The clock's rate outlives the case. Without this return the next case would start from a
        // slowed clock, and so would the tests that follow.
        run_clock_at(TICKS_PER_SECOND);
        EXPECT_EQ(clock_rate(), TICKS_PER_SECOND);
    }
}

class AssistedGame : public GameTest {
protected:
    // Declared before the two variables because members are built in order of declaration and both
    // take their path from it.
    TempWorkDir dir;
    ScopedEnv data_home{"XDG_DATA_HOME", dir.path().c_str()};
    ScopedEnv config_home{"XDG_CONFIG_HOME", dir.path().c_str()};
    void SetUp() override {
        GameTest::SetUp();
        timer_intervals.clear();
    }
    // These are globals shared by the tests of one process, so a speed, a life count or a held
    // button left here would leak into the next test.
    void TearDown() override {
        saved_settings = run_settings = DEFAULT_SETTINGS;
        game_assists = NO_ASSISTS;
        input_source = INPUT_LIVE;
        mouse_y = mouse_b = 0;
        GameTest::TearDown();
    }
    // Sets the saved and the running settings alike but leaves game_assists alone: starting a
    // recorded game takes the choice up, as the five lives in the recorded game's test show.
    void choose(int speed, int extra) {
        saved_settings.game_speed = run_settings.game_speed = speed;
        saved_settings.extra_lives = run_settings.extra_lives = extra;
    }
};

TEST_F(AssistedGame, ExtraLivesAreAddedToTheDesignedStart) {
    for (int extra = 0; extra <= MOST_EXTRA_LIVES; extra++) {
        // Set directly, past the settings, so that start_new_game is tested by itself.
        game_assists = {FULL_SPEED_PERCENT, static_cast<uint8_t>(extra)};
        start_new_game();
        EXPECT_EQ(lives, 3 + extra) << extra;
    }
}

TEST_F(AssistedGame, ARecordedAssistedGameKeepsItsAssistsAndVerifies) {
    choose(70, 2);
    // A fixed seed gives the same input on each run: y from 40 to 439, and the button down in
    // about a quarter of the frames.
    std::mt19937 rng(11);
    start_recorded_game();
    EXPECT_EQ(lives, 5);
    for (int f = 0; f < 1500; f++) {
        mouse_y = 40 + static_cast<int>(rng() % 400);
        mouse_b = rng() % 4 == 0 ? 1 : 0;
        if (!run_frame()) break;
    }
    // The recording has to be finished before last.qrp is read back below.
    finish_recording();
    Replay replay;
    ASSERT_EQ(load_replay((dir.path() + "/quelb/replays/last.qrp").c_str(), replay), REPLAY_OK);
    EXPECT_EQ(replay.assists.speed_percent, 70);
    EXPECT_EQ(replay.assists.extra_lives, 2);

    choose(FULL_SPEED_PERCENT, 0);  // what is chosen now plays no part in the playback
    ReplayResult reached{};
    ASSERT_EQ(play_back_whole(replay, reached), REPLAY_OK);
    EXPECT_TRUE(same_result(replay.result, reached));
    replay.assists.extra_lives = 0;  // the same input without the lives is another game
    ASSERT_EQ(play_back_whole(replay, reached), REPLAY_OK);
    // replay.result still holds what the game with five lives reached, while this playback started
    // with three.
    EXPECT_FALSE(same_result(replay.result, reached));
}

TEST(AssistedReplayFile, TheAssistsComeBackAndAnUnassistedGameKeepsItsFormat) {
    Replay replay;
    std::memset(replay.game_version, 0, sizeof replay.game_version);
    std::strcpy(replay.game_version, "test");
    std::memset(replay.set_name, 0, sizeof replay.set_name);
    replay.level_hash = 1;
    replay.seed = 2;
    replay.push_meter = 3;
    replay.paddle_y = 4;
    replay.frames.assign(10, FrameInput{});
    // The fourth value agrees with the ten frames assigned above, as it agrees with three frames
    // in the next test.
    replay.result = {5, 1, 2, 10, 6};
    const struct {
        Assists assists;
        const char* set;
        uint16_t format;
    } cases[] = {
        {NO_ASSISTS, "", REPLAY_FORMAT},
        {NO_ASSISTS, "castle.bof", REPLAY_FORMAT_WITH_SET},
        {{60, 0}, "", REPLAY_FORMAT_ASSISTED},
        {{100, 5}, "", REPLAY_FORMAT_ASSISTED},
        {{80, 3}, "castle.bof", REPLAY_FORMAT_ASSISTED_WITH_SET},
    };
    for (const auto& c : cases) {
        replay.assists = c.assists;
        // An empty name after castle.bof overwrites just the first byte, so the third case also
        // shows that letters behind the terminator do not bring the set's format back.
        std::strcpy(replay.set_name, c.set);
        const std::vector<unsigned char> bytes = encode_replay(replay);
        EXPECT_EQ(bytes[4] | bytes[5] << 8, c.format);
        Replay back;
        ASSERT_EQ(decode_replay(bytes.data(), bytes.size(), back), REPLAY_OK);
        EXPECT_TRUE(same_assists(back.assists, c.assists));
        EXPECT_STREQ(back.set_name, c.set);
        EXPECT_EQ(back.frames.size(), 10u);
    }
}

TEST(AssistedReplayFile, AssistsNoGameCanHaveAreDamage) {
    Replay replay;
    std::memset(replay.game_version, 0, sizeof replay.game_version);
    std::memset(replay.set_name, 0, sizeof replay.set_name);
    replay.frames.assign(3, FrameInput{});
    replay.result = {0, 0, 0, 3, 0};
    replay.assists = {80, 1};
    const std::vector<unsigned char> good = encode_replay(replay);
    // Speed comes first and lives in the byte after it. The sum counts the header fields ahead of
    // them, so a field added or resized there moves this offset.
    const size_t at = 4 + 2 + 4 + REPLAY_VERSION_BYTES + 8 + 4 + 1 + 2;  // the assists' bytes
    // 50 and 110 lie outside the speeds and 6 is one life too many. In {100, 0} each value is
    // allowed alone, but together they mean no assists, and such a game is written in the
    // unassisted format.
    const unsigned char bad[][2] = {{50, 0}, {110, 0}, {80, 6}, {100, 0}};
    for (const auto& b : bad) {
        std::vector<unsigned char> bytes = good;
        bytes[at] = b[0];
        bytes[at + 1] = b[1];
        uint32_t hash = 2166136261u;  // the checksum made good again: only the values are wrong
        // The last four bytes are the checksum itself, stored low byte first, and stay out of the
        // sum. With a stale checksum the decoder could refuse the file before it looked at the
        // assists, and the test would prove nothing.
        for (size_t i = 0; i + 4 < bytes.size(); i++) hash = (hash ^ bytes[i]) * 16777619u;
        for (int i = 0; i < 4; i++) bytes[bytes.size() - 4 + i] = static_cast<unsigned char>(hash >> (8 * i));
        Replay back;
        EXPECT_EQ(decode_replay(bytes.data(), bytes.size(), back), REPLAY_DAMAGED) << int(b[0]) << " " << int(b[1]);
    }
}

TEST_F(AssistedGame, AssistedGamesHaveTheirOwnTopTen) {
    load_score_table();
    const std::vector<unsigned char> plain = dir.read("qscores.zob");
    ASSERT_EQ(plain.size(), 200u);
    choose(80, 0);
    // The table has to be loaded again after a choice: which file is read and written depends on
    // the assists.
    load_score_table();
    score = 123456;
    // Copies NAME_BYTES bytes whatever the text, so the literal is padded with blanks and must not
    // be shorter than that.
    std::memcpy(placeholder_name, "assisted       ", NAME_BYTES);
    ASSERT_EQ(insert_score(), 0);
    ASSERT_TRUE(save_score_table());
    const std::vector<unsigned char> assisted = dir.read("qscores-assisted.zob");
    ASSERT_EQ(assisted.size(), 200u);
    // The score opens the file, low byte first: 123456 is 0x01E240, stored as 40 E2 01.
    EXPECT_EQ(assisted[0] | assisted[1] << 8 | assisted[2] << 16, 123456);
    EXPECT_EQ(dir.read("qscores.zob"), plain) << "the unassisted table is left as it was";

    choose(FULL_SPEED_PERCENT, 0);
    load_score_table();
    EXPECT_EQ(score_table[0].score, 50000u);
    // The score was made at 80% speed and is looked up here with extra lives at full speed.
    choose(FULL_SPEED_PERCENT, 4);
    load_score_table();
    EXPECT_EQ(score_table[0].score, 123456u) << "every assist shares the one table of assisted games";
}

}  // namespace
