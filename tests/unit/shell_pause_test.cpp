// The P pause and the Escape quit prompt: their spins, ticks, key buffer and drawing on screen.
#include <gtest/gtest.h>

#include "base/state.h"
#include "base/ticks.h"
#include "game/pause.h"
#include "scores_support.h"
#include "support/fakes.h"
#include "support/game_fixture.h"

namespace {

constexpr int LAST_FRAME = 0x2040A0;  // what the screen shows before the pause or prompt
constexpr int KEY_A_PRESS = (KEY_A << 8) | 'a';
constexpr int KEY_ESC_PRESS = (KEY_ESC << 8) | 27;
constexpr int HOLD_POLLS = 3;  // how often the game looks at a held key before it comes up

class PauseTest : public GameTest {
protected:
    Watchdog watchdog;
    void SetUp() override {
        GameTest::SetUp();
        clear_to_color(screen, LAST_FRAME);
        clear_to_color(back_buffer, 0x777777);
        key[KEY_P] = 0;
        key[KEY_ESC] = 0;
        mouse_b = 0;
    }
    void TearDown() override {
        key[KEY_P] = 0;
        key[KEY_ESC] = 0;
        mouse_b = 0;
        GameTest::TearDown();
    }
    bool screen_untouched() {
        for (int y = 0; y < 480; y += 2)
            for (int x = 0; x < 640; x += 2)
                if (pixel(screen, x, y) != LAST_FRAME) return false;
        return true;
    }
};

using CheckPause = PauseTest;

TEST_F(CheckPause, WithoutPOnlyEmptiesTheKeyBuffer) {
    fake::keys = {KEY_A_PRESS, KEY_ESC_PRESS};
    tick_counter = 2;
    check_pause();
    EXPECT_TRUE(fake::keys.empty());
    EXPECT_EQ(tick_counter.load(), 2);
    EXPECT_EQ(fake::rest_calls, 0);
    EXPECT_TRUE(screen_untouched());
}

TEST_F(CheckPause, LabelAfterTheReleaseThenOneTickPerTestUntilPAgain) {
    bool label_before_release = false;
    fake::hold_key(KEY_P, HOLD_POLLS, [&] {
        tick_counter += 3;  // ticks that arrive while P is held: the spin does not take them
        label_before_release = pixel(screen, 500, 455) != LAST_FRAME;
    });
    int rests = 0;
    fake::on_rest = [&] {
        // paused: the three pending ticks are gone, now every test costs a sleep for a tick
        if (++rests == 5) {
            fake::hold_key(KEY_P, HOLD_POLLS, [] {
                tick_counter += 7;  // ticks of the final spin: the player's hand, not play time
            });
        }
        tick_counter++;
    };
    check_pause();
    EXPECT_FALSE(label_before_release);
    EXPECT_EQ(rests, 5);
    EXPECT_EQ(tick_counter.load(), 0);
    EXPECT_EQ(text_at(screen, 500, 450, "**PAUSED**", 0xC20000, 1), "");
    EXPECT_EQ(pixel(screen, 499, 450), LAST_FRAME);
    EXPECT_EQ(pixel(back_buffer, 500, 450), 0x777777) << "the back buffer is left alone";
}

TEST_F(CheckPause, EscapeDuringThePauseDoesNothingAndTheBufferIsEmptiedAfter) {
    fake::hold_key(KEY_P, HOLD_POLLS);
    int rests = 0;
    fake::on_rest = [&] {
        rests++;
        if (rests == 2) {
            key[KEY_ESC] = 1;
            fake::keys.push_back(KEY_ESC_PRESS);
        }
        if (rests == 4) {
            fake::hold_key(KEY_P, HOLD_POLLS);
        }
        tick_counter++;
    };
    check_pause();
    EXPECT_EQ(rests, 4);
    EXPECT_TRUE(fake::keys.empty());
    EXPECT_EQ(key[KEY_ESC], 1) << "still held: the frame's quit prompt opens next";
}

using QuitPrompt = PauseTest;

TEST_F(QuitPrompt, WithoutEscapeReturnsFalseAtOnceAndDrawsNothing) {
    fake::keys = {KEY_A_PRESS};
    EXPECT_FALSE(quit_prompt());
    EXPECT_EQ(fake::keys.size(), 1u);
    EXPECT_EQ(fake::rest_calls, 0);
    EXPECT_TRUE(screen_untouched());
}

// Escape opens the box at once, before its release; passes go on, one per tick, until
// another key enters the buffer; that key stays there.
TEST_F(QuitPrompt, AnotherKeyContinuesAndStaysInTheBuffer) {
    fake::keys = {KEY_ESC_PRESS};  // the press that opened the prompt
    bool box_before_release = false;
    fake::hold_key(KEY_ESC, HOLD_POLLS, [&] { box_before_release = pixel(screen, 205, 220) == 0x000000; });
    int rests = 0;
    fake::on_rest = [&] {
        rests++;
        if (rests == 3) mouse_b = 1;  // a click is not a key
        if (rests == 6) fake::keys.push_back(KEY_A_PRESS);
        tick_counter++;
    };
    EXPECT_FALSE(quit_prompt());
    EXPECT_TRUE(box_before_release);
    EXPECT_EQ(rests, 6);
    ASSERT_EQ(fake::keys.size(), 1u);
    EXPECT_EQ(fake::keys.front(), KEY_A_PRESS);
}

TEST_F(QuitPrompt, BoxFrameAndTwoLinesOnTheScreenOnly) {
    fake::hold_key(KEY_ESC, HOLD_POLLS);
    fake::on_rest = [] {
        fake::keys.push_back(KEY_A_PRESS);
        tick_counter++;
    };
    EXPECT_FALSE(quit_prompt());
    // box (205, 220)-(430, 258) black, frame (206, 221)-(429, 257) white
    EXPECT_EQ(pixel(screen, 205, 220), 0x000000);
    EXPECT_EQ(pixel(screen, 430, 258), 0x000000);
    EXPECT_EQ(pixel(screen, 204, 220), LAST_FRAME);
    EXPECT_EQ(pixel(screen, 431, 258), LAST_FRAME);
    EXPECT_EQ(pixel(screen, 205, 219), LAST_FRAME);
    EXPECT_EQ(pixel(screen, 205, 259), LAST_FRAME);
    for (int x : {206, 300, 429}) {
        EXPECT_EQ(pixel(screen, x, 221), 0xFFFFFF) << x;
        EXPECT_EQ(pixel(screen, x, 257), 0xFFFFFF) << x;
        EXPECT_EQ(pixel(screen, x, 222), x == 206 || x == 429 ? 0xFFFFFF : 0x000000) << x;
    }
    const char* line1 = "Press [ESC] again to exit,";
    const char* line2 = "any other key to continue .";
    EXPECT_EQ(text_at(screen, 320 - text_length(font, line1) / 2, 230, line1, 0xE0E0E0, 1), "");
    EXPECT_EQ(text_at(screen, 320 - text_length(font, line2) / 2, 240, line2, 0xE0E0E0, 1), "");
    EXPECT_EQ(pixel(back_buffer, 300, 235), 0x777777);
}

TEST_F(QuitPrompt, EscapeHeldOverATickQuitsAfterItsRelease) {
    fake::hold_key(KEY_ESC, HOLD_POLLS);
    int rests = 0;
    fake::on_rest = [&] {
        rests++;
        if (rests == 4) {
            fake::keys.push_back(KEY_ESC_PRESS);
            fake::hold_key(KEY_ESC, HOLD_POLLS, [] {
                tick_counter += 5;  // discarded: no pass plays them back
            });
        }
        tick_counter++;
    };
    EXPECT_TRUE(quit_prompt());
    EXPECT_EQ(rests, 4);
    EXPECT_EQ(key[KEY_ESC], 0);
    EXPECT_TRUE(fake::keys.empty());
    EXPECT_EQ(tick_counter.load(), 0);
}

TEST_F(QuitPrompt, TicksOfTheOpeningSpinAreDiscarded) {
    fake::hold_key(KEY_ESC, HOLD_POLLS, [] { tick_counter += 4; });
    int rests = 0;
    fake::on_rest = [&] {
        rests++;
        fake::keys.push_back(KEY_A_PRESS);
        tick_counter++;
    };
    // the spin's four ticks are gone: the first pass already sleeps for its tick, then finds
    // the key that came meanwhile
    fake::keys = {KEY_ESC_PRESS};
    EXPECT_FALSE(quit_prompt());
    EXPECT_EQ(rests, 1);
    EXPECT_EQ(tick_counter.load(), 0);
}

}  // namespace
