// Focus changes around a mode change: the old window's switch-out that the new window's
// switch-in follows is the game's own; a player who switches away at once still pauses the game.
#include <gtest/gtest.h>

#include "display/display.h"
#include "display/window_events.h"
#include "support/fakes.h"

namespace {

// Each test starts in a window with a quiet time just begun by install_window_events, and calls
// the fake's switch-out and switch-in handlers in place of real focus changes. take_focus_loss
// clears what it reports, so one loss is seen once.
class FocusLoss : public ::testing::Test {
protected:
    void SetUp() override {
        was_shown = display_shown;
        display_shown.full_screen = false;
        install_window_events();
        ASSERT_NE(fake::switch_out, nullptr);
        ASSERT_NE(fake::switch_in, nullptr);
    }
    void TearDown() override {
        // The shown choice goes back before the reinstall, and the loss is forgotten last, so no
        // pending switch-out reaches the next test.
        display_shown = was_shown;
        install_window_events();
        forget_focus_loss();
    }
    static void wait_out_the_quiet_time() { fake::let_time_pass(MODE_CHANGE_QUIET + std::chrono::milliseconds(100)); }
    DisplayChoice was_shown{};
};

TEST_F(FocusLoss, ASwitchOutAfterTheQuietTimeCountsOnce) {
    wait_out_the_quiet_time();
    EXPECT_FALSE(take_focus_loss());
    fake::switch_out();
    EXPECT_TRUE(take_focus_loss());
    EXPECT_FALSE(take_focus_loss());
}

TEST_F(FocusLoss, TheModeChangesOwnSwitchOutAndInIsNoLoss) {
    fake::switch_out();
    fake::switch_in();
    EXPECT_FALSE(take_focus_loss());
    wait_out_the_quiet_time();
    EXPECT_FALSE(take_focus_loss());
}

TEST_F(FocusLoss, ASwitchAwayInTheQuietTimeCountsWhenItEnds) {
    fake::switch_out();
    EXPECT_FALSE(take_focus_loss());  // it may still be the mode change's
    wait_out_the_quiet_time();
    EXPECT_TRUE(take_focus_loss());
    EXPECT_FALSE(take_focus_loss());
}

TEST_F(FocusLoss, TheQuietTimeLastsItsWholeLength) {
    // The switch-out comes 50 ms before the quiet time ends, so it is held back; 100 ms more puts
    // the clock 50 ms past the end, and the held loss is reported.
    fake::let_time_pass(MODE_CHANGE_QUIET - std::chrono::milliseconds(50));
    fake::switch_out();
    EXPECT_FALSE(take_focus_loss());
    fake::let_time_pass(std::chrono::milliseconds(100));
    EXPECT_TRUE(take_focus_loss());
}

TEST_F(FocusLoss, ASwitchAwayForgottenOnTheTitleStaysForgotten) {
    fake::switch_out();
    forget_focus_loss();
    wait_out_the_quiet_time();
    EXPECT_FALSE(take_focus_loss());
}

TEST_F(FocusLoss, InFullScreenTheLibrarysSwitchOutInTheQuietTimeIsLeftToTheFocusWatch) {
    display_shown.full_screen = true;
    // SetUp installed the events for a window, so they are installed again once the flag has
    // changed.
    install_window_events();
    fake::switch_out();
    wait_out_the_quiet_time();
    EXPECT_FALSE(take_focus_loss());
}

}  // namespace
