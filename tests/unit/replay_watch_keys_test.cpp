// The frames of a recorded game leave the watching player's keys and clicks alone: a key that
// comes while a frame is played (Space, the right arrow, Escape, F11) is the watching screen's.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/play_constants.h"
#include "base/state.h"
#include "display/input.h"
#include "display/input_events.h"
#include "replay/playback.h"
#include "replay/replay_store.h"
#include "stages/transitions.h"
#include "support/fakes.h"
#include "support/game_fixture.h"

namespace {

// Queues keys and a click, runs a recorded game's frames or its completion over them, and checks
// that they are still waiting. SetUp loads the recording and starts its playback, which each test
// needs running; TearDown stops it and drops leftover events before the base fixture's own
// teardown.
class WatchedFrames : public RealDataTest {
protected:
    Replay replay;
    void SetUp() override {
        RealDataTest::SetUp();
        ASSERT_EQ(load_replay(QUELB_SOURCE_DIR "/tests/replays/sharp.qrp", replay), REPLAY_OK);
        ASSERT_EQ(start_playback(replay), REPLAY_OK);
    }
    void TearDown() override {
        stop_playback();
        forget_events();
        RealDataTest::TearDown();
    }
    static bool still_typed(int typed) {
        return std::find(fake::keys.begin(), fake::keys.end(), typed) != fake::keys.end();
    }
};

// Scancode and character, packed as scancode << 8 | character when queued and looked up. The right
// arrow and F11 type no character, hence 0.
constexpr int WATCHING_KEYS[][2] = {{KEY_SPACE, ' '}, {KEY_RIGHT, 0}, {KEY_ESC, 27}, {KEY_F11, 0}};

TEST_F(WatchedFrames, AKeyTypedWhileAFrameIsPlayedStaysForTheScreen) {
    for (const auto& typed : WATCHING_KEYS) {
        fake::keys.clear();
        fake::keys.push_back(typed[0] << 8 | typed[1]);
        // The same ten frames run again for each key, without restarting the playback.
        for (uint32_t frame = 0; frame < 10; frame++) play_back_frame(replay, frame);
        EXPECT_TRUE(still_typed(typed[0] << 8 | typed[1])) << "scancode " << typed[0];
    }
}

TEST_F(WatchedFrames, TheCompletionBoxOfARecordedGameTakesNoKeyAndNoClick) {
    fake::keys.push_back(KEY_SPACE << 8 | ' ');
    InputEvent click{};
    click.kind = EVENT_BUTTON;
    click.button = MOUSE_BUTTON_1;
    post_event(click);
    // Key and click are both queued by now, so a box that took input would find them.
    complete_game();
    EXPECT_TRUE(still_typed(KEY_SPACE << 8 | ' '));
    InputEvent kept{};
    ASSERT_TRUE(take_event(&kept)) << "the click waiting for the watching screen was forgotten";
    EXPECT_EQ(kept.kind, EVENT_BUTTON);
}

}  // namespace
