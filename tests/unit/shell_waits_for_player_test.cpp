// Waiting for the player costs no play time: ticks that pile up while the game waits for a key
// are dropped, and a slow pass is made up by a few passes at most.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/state.h"
#include "base/ticks.h"
#include "game/game_loop.h"
#include "scores/title.h"
#include "stages/transitions.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

constexpr int TEN_SECONDS = 10 * TICKS_PER_SECOND;
constexpr int KEY_A_PRESS = (KEY_A << 8) | 'a';
constexpr int ENTER = (KEY_ENTER << 8) | 13;

class WaitsForThePlayer : public GameTest {
protected:
    TempWorkDir dir;
};

// Passes that start without sleeping: how many a backlog plays back to back.
int passes_without_waiting() {
    int passes = 0;
    for (;;) {
        const int rests = fake::rest_calls;
        wait_for_tick();
        if (fake::rest_calls != rests) return passes;
        passes++;
    }
}

TEST_F(WaitsForThePlayer, EveryWaitDropsTheTicksOfTheWait) {
    struct Case {
        const char* what;
        std::function<void()> wait;
    } cases[] = {
        {"completion box",
         [] {
             fake::keys_after_clear = {KEY_A_PRESS};
             complete_game();
         }},
        {"name entry",
         [] {
             fake::keys = {KEY_A_PRESS, KEY_A_PRESS, ENTER};
             int pending = 3;
             enter_name(pending);
         }},
        {"new game", [] { start_new_game(); }},
    };
    for (const Case& c : cases) {
        fake::reset();
        tick_counter = 0;
        // The scripted timer: ten seconds of ticks while each key is awaited, and a tick per sleep.
        fake::on_readkey = [] { tick_counter += TEN_SECONDS; };
        if (std::string(c.what) == "new game") tick_counter = TEN_SECONDS;
        c.wait();
        EXPECT_LE(tick_counter.load(), 1) << c.what;
        EXPECT_GE(tick_counter.load(), 0) << c.what;
        EXPECT_LE(passes_without_waiting(), 1) << c.what;
    }
}

TEST_F(WaitsForThePlayer, ASlowPassIsMadeUpBySixPassesAtMost) {
    struct Case {
        int pending;
        int back_to_back;
    } cases[] = {{1, 1}, {2, 2}, {6, 6}, {7, 6}, {TEN_SECONDS, 6}};
    for (const Case& c : cases) {
        fake::reset();
        tick_counter = c.pending;
        EXPECT_EQ(passes_without_waiting(), c.back_to_back) << c.pending;
        EXPECT_EQ(tick_counter.load(), 0) << c.pending;
    }
}

TEST_F(WaitsForThePlayer, TicksArrivingDuringTheCatchUpStillCount) {
    tick_counter = 6;
    wait_for_tick();
    tick_counter += 3;  // the timer goes on while the passes run
    EXPECT_EQ(passes_without_waiting(), 6);
}

}  // namespace
