// A replay watched shows what the game drew over its frames as it was played: the first
// stage's card; with "Classic screens" the designed frames alone, as in play.
#include <gtest/gtest.h>

#include "base/state.h"
#include "base/ticks.h"
#include "replay/replay_store.h"
#include "replay/watch.h"
#include "scores_support.h"
#include "settings/settings.h"
#include "support/fakes.h"
#include "support/game_fixture.h"

namespace {

// The card's white frame, left and right, halfway down it.
bool card_shown(BITMAP* bmp) { return pixel(bmp, 161, 230) == 0xFFFFFF && pixel(bmp, 478, 230) == 0xFFFFFF; }

class WatchedCards : public RealDataTest {
protected:
    Watchdog watchdog;
    void TearDown() override {
        run_settings = DEFAULT_SETTINGS;
        RealDataTest::TearDown();
    }
    // Watches the first passes of a recorded game; whether the card showed on the third.
    bool card_on_third_pass(bool classic) {
        run_settings.classic_screens = classic;
        Replay replay;
        EXPECT_EQ(load_replay(QUELB_SOURCE_DIR "/tests/replays/sharp.qrp", replay), REPLAY_OK);
        bool shown = false;
        int rests = 0;
        fake::on_rest = [&] {
            tick_counter++;
            if (++rests == 3) {
                shown = card_shown(screen);
                fake::keys.push_back(KEY_ESC << 8 | 27);  // stops the watching
            }
        };
        EXPECT_EQ(watch_replay(replay), REPLAY_OK);
        fake::on_rest = nullptr;
        return shown;
    }
};

TEST_F(WatchedCards, TheFirstStagesCardShowsAsInPlayAndNotWithClassicScreens) {
    EXPECT_TRUE(card_on_third_pass(false));
    EXPECT_FALSE(card_on_third_pass(true));
}

}  // namespace
