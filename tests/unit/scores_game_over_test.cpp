// The game-over screen: what it says, when it is shown at all, and what answers it.
#include <gtest/gtest.h>

#include <cstring>

#include "base/state.h"
#include "base/ticks.h"
#include "game/feedback.h"
#include "scores/game_over.h"
#include "settings/settings.h"
#include "support/game_fixture.h"

namespace {

// Tests the game-over screen in two ways: its place, text and answer functions are called
// directly, and show_game_over is run whole against scripted keys and mouse, with red pixels
// counted to tell whether it was drawn. Every test starts from a full table of 9000 down to 500,
// no lives left and a cleared screen, and the default settings are put back afterwards.
class GameOverScreen : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        const uint32_t table[SCORE_ENTRIES] = {9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000, 500};
        for (int r = 0; r < SCORE_ENTRIES; r++) score_table[r] = ScoreEntry{table[r], "SOMEONE"};
        // Below zero, not 0: with 0 lives the screen is not shown, as the last test checks.
        lives = -1;
        clear_to_color(screen, BACKGROUND_COLOUR);
    }
    void TearDown() override {
        run_settings = DEFAULT_SETTINGS;
        GameTest::TearDown();
    }
    // Pixels of "GAME OVER"'s red on the screen.
    int red_on_screen() {
        int n = 0;
        for (int y = 0; y < SCREEN_H_PX; y++)
            for (int x = 0; x < SCREEN_W_PX; x++) n += pixel(screen, x, y) == 0xFF0000;
        return n;
    }
};

TEST_F(GameOverScreen, ItNamesTheScoresPlaceInTheTopTen) {
    // The place counts from 0 and equals the number of table scores strictly above: 7000 has 9000
    // and 8000 above it, so 2, the 3rd place. 500 ties with the last row and still enters at 9;
    // 499 has all ten above it and gets -1.
    struct Case {
        uint32_t score;
        int place;
        const char* text;
    } cases[] = {
        {12000, 0, "1st place in the top ten!"}, {8500, 1, "2nd place in the top ten!"},
        {7000, 2, "3rd place in the top ten!"},  // above the equal score already there
        {6500, 3, "4th place in the top ten!"},  {2500, 7, "8th place in the top ten!"},
        {600, 9, "10th place in the top ten!"},  {500, 9, "10th place in the top ten!"},
        {499, -1, "Not in the top ten"},
        {0, -1, "Not in the top ten"},
    };
    for (const Case& c : cases) {
        score = c.score;
        feedback.furthest_stage = 11;
        const GameOver over = game_over_now();
        EXPECT_EQ(over.score, c.score);
        EXPECT_EQ(over.stage, 11);
        EXPECT_EQ(over.place, c.place) << c.score;
        char text[48];
        place_text(over.place, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.score;
    }
}

TEST_F(GameOverScreen, AKeyOrAClickGoesOnButF11OnlyChangesTheDisplay) {
    // The scancode, 0 for no key, then whether there was a click.
    EXPECT_TRUE(game_over_answer(0, true));
    EXPECT_TRUE(game_over_answer(KEY_SPACE, false));
    EXPECT_TRUE(game_over_answer(KEY_ESC, false));
    EXPECT_TRUE(game_over_answer(KEY_ENTER, false));
    EXPECT_FALSE(game_over_answer(KEY_F11, false));
    EXPECT_FALSE(game_over_answer(0, false));
}

TEST_F(GameOverScreen, ShownAfterTheLastLifeUntilAKeyIsPressedAfterIt) {
    fake::keys.push_back(KEY_A << 8 | 'a');  // typed during play: no answer
    // Kept apart from the key above to stand for one pressed once the screen is up. Both must be
    // gone at the end.
    fake::keys_after_clear.push_back(KEY_SPACE << 8 | ' ');
    show_game_over();
    EXPECT_GT(red_on_screen(), 400);
    EXPECT_TRUE(fake::keys.empty()) << "the key that answered it is taken, not typed into the name";
}

TEST_F(GameOverScreen, AButtonHeldFromPlayIsNoClickButAPressAfterItIs) {
    mouse_b = 1;  // held since the last ball was lost
    int rests = 0;
    // Each rest moves the clock on and plays the button's script: down for rests 1 and 2, up from
    // 3, down again from 6, up from 9.
    fake::on_rest = [&rests] {
        tick_counter++;
        rests++;
        if (rests == 3) mouse_b = 0;  // let go
        if (rests == 6) mouse_b = 1;  // pressed again: the answer
        if (rests == 9) mouse_b = 0;
    };
    show_game_over();
    EXPECT_EQ(mouse_b, 0) << "the screen waits for the click's release before the title";
    // Returning sooner would mean the button held from play was taken as the answer.
    EXPECT_GE(rests, 6);
    EXPECT_GT(red_on_screen(), 400);
}

TEST_F(GameOverScreen, NotShownForAGameLeftWithLivesNorWithClassicScreens) {
    struct Case {
        int8_t lives;
        bool classic;
    } cases[] = {{0, false}, {2, false}, {-1, true}};
    // Two cases have lives left; the third has none, so only the classic setting keeps the screen
    // away.
    for (const Case& c : cases) {
        lives = c.lives;
        run_settings.classic_screens = c.classic;
        fake::keys.assign({KEY_SPACE << 8 | ' '});
        show_game_over();
        // An int8_t would print as a character, hence the int.
        EXPECT_EQ(red_on_screen(), 0) << int{c.lives} << " " << c.classic;
        EXPECT_EQ(fake::keys.size(), 1u) << "nothing waited for a key";
    }
}

}  // namespace
