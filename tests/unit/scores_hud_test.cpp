// The heads-up display: every item at its place and colour, and the double-score countdown.
#include <gtest/gtest.h>

#include "base/assists.h"
#include "base/resources.h"
#include "base/state.h"
#include "game/hud.h"
#include "settings/settings.h"
#include "scores_support.h"
#include "support/game_fixture.h"

namespace {

// Sets game globals such as score, lives, push_meter and double_timer, draws a frame into
// back_buffer and compares the pixels with exact coordinates. Texts are checked with text_at(),
// where an empty string means a match; bars and icons are read back as column ranges with span().
// Drawing also changes state: draw_hud() takes one off a positive double_timer, so the number of
// draws matters as much as the values set before them.
constexpr int RED = 0xFF0000;
constexpr int DOUBLE_BAR = 0xCDB200;

class Hud : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        clear_to_color(back_buffer, BACKGROUND_COLOUR);
    }
    void draw() {
        // Tests draw repeatedly in loops, so without this clear a longer bar or text from the
        // previous case would still be there and be measured.
        clear_to_color(back_buffer, BACKGROUND_COLOUR);
        draw_hud();
    }
    // The columns of row y, from x0 to x1, that hold `colour`, as "first-last" ranges.
    std::string span(int y, int colour, int x0 = 0, int x1 = 639) {
        std::string out;
        int start = -1;
        // Runs one column past x1, where `in` is forced false, so a run that touches the right
        // edge is still closed and reported.
        for (int x = x0; x <= x1 + 1; x++) {
            bool in = x <= x1 && pixel(back_buffer, x, y) == colour;
            if (in && start < 0) start = x;
            if (!in && start >= 0) {
                out += (out.empty() ? "" : " ") + std::to_string(start) + "-" + std::to_string(x - 1);
                start = -1;
            }
        }
        return out;
    }
};

TEST_F(Hud, TextsAtTheirPlacesAndColours) {
    // The largest 32-bit unsigned value: formatting it as signed would print -1.
    score = 4294967295u;
    // The stage is counted from zero but shown from one, so 31 reads "STAGE 32".
    current_stage = 31;
    draw();
    EXPECT_EQ(text_at(back_buffer, 16, 8, "SCORE 4294967295", 0xFFFFFF, 1), "");
    EXPECT_EQ(text_at(back_buffer, 16, 450, "PUSH", 0xE0E0E0, 1), "");
    EXPECT_EQ(text_at(back_buffer, 300, 450, "STAGE 32", 0xFFFFFF, 1), "");

    score = 0;
    current_stage = 0;
    draw();
    EXPECT_EQ(text_at(back_buffer, 16, 8, "SCORE 0", 0xFFFFFF, 1), "");
    EXPECT_EQ(text_at(back_buffer, 300, 450, "STAGE 1", 0xFFFFFF, 1), "");
}

// The assist mark, right of the stage number, while an assist is on; Classic screens keeps it.
TEST_F(Hud, AnAssistIsMarkedInTheBottomStrip) {
    const struct {
        Assists assists;
        const char* mark;  // "" for none
    } cases[] = {
        {NO_ASSISTS, ""},
        {{90, 0}, "ASSIST 90%"},
        {{60, 0}, "ASSIST 60%"},
        {{100, 2}, "ASSIST 100% +2"},
        {{70, 5}, "ASSIST 70% +5"},
    };
    for (bool classic : {false, true}) {
        run_settings.classic_screens = classic;
        for (const auto& c : cases) {
            game_assists = c.assists;
            draw();
            // An empty mark can't be looked up as text, so that case scans one row through the
            // strip for the mark's colour instead.
            if (c.mark[0])
                EXPECT_EQ(text_at(back_buffer, 408, 450, c.mark, 0x8FC8FF, 1), "") << c.mark;
            else
                EXPECT_EQ(span(453, 0x8FC8FF, 380, 639), "") << "no mark without an assist";
            EXPECT_EQ(text_at(back_buffer, 300, 450, "STAGE 1", 0xFFFFFF, 1), "");
        }
    }
    game_assists = NO_ASSISTS;
    run_settings = DEFAULT_SETTINGS;
}

TEST_F(Hud, TextCellsAreFilledOpaque) {
    // A colour the display doesn't use shows which pixels were overwritten: the gaps between
    // glyphs must change, the column just left of the text must not.
    clear_to_color(back_buffer, 0x123456);
    draw_hud();
    EXPECT_EQ(text_at(back_buffer, 16, 8, "SCORE 0", 0xFFFFFF, 1), "");
    EXPECT_EQ(pixel(back_buffer, 15, 8), 0x123456);
}

TEST_F(Hud, OneLifeIconPerSpareLifeFivePixelsApart) {
    const int icon = object_colour(OBJ_LIFE_ICON);  // test icon: 12 x 12
    struct Case {
        int lives;
        // With 12-pixel icons starting at 16, 21 and 26, three lives end at 26 + 11 = 37.
        const char* covered;
    } cases[] = {{-1, ""}, {0, ""}, {1, "16-27"}, {3, "16-37"}};
    for (const Case& c : cases) {
        lives = c.lives;
        draw();
        EXPECT_EQ(span(18, icon), c.covered) << "lives " << c.lives;
        EXPECT_EQ(span(29, icon), c.covered) << "lives " << c.lives;
        EXPECT_EQ(span(17, icon), "") << "lives " << c.lives;
        EXPECT_EQ(span(30, icon), "") << "lives " << c.lives;
    }
    // each later icon drawn over the one before: a marked icon shows where the last one starts
    BITMAP* sprite = res_bitmap(OBJ_LIFE_ICON);
    putpixel(sprite, 0, 0, 0x00FF00);
    lives = 3;
    draw();
    // The icons overlap, so the corners at 21 and 26 survive only if later icons are drawn last;
    // in the reverse order the earlier icon would cover them.
    EXPECT_EQ(span(18, 0x00FF00), "16-16 21-21 26-26");
}

TEST_F(Hud, PushBarFromX52ToX52PlusMeter) {
    struct Case {
        int meter;
        // The right edge is inclusive, so an empty meter still shows one column and 127 ends at 52
        // + 127 = 179.
        const char* columns;
    } cases[] = {{0, "52-52"}, {1, "52-53"}, {127, "52-179"}};
    for (const Case& c : cases) {
        push_meter = c.meter;
        draw();
        for (int y = 450; y <= 458; y++) EXPECT_EQ(span(y, RED, 40, 300), c.columns) << c.meter;
        EXPECT_EQ(span(449, RED, 40, 300), "") << c.meter;
        EXPECT_EQ(span(459, RED, 40, 300), "") << c.meter;
    }
}

TEST_F(Hud, DoubleScoreLabelAndBarShowTheTimerBeforeItsDecrease) {
    struct Case {
        int timer;
        const char* bar;
        // The bar ends at 146 + timer / 64, rounded down: 1000 gives 146 + 15 = 161. The 64 case
        // proves the order, since drawing after the decrease would use 63 and lose column 147.
        int after;
    } cases[] = {{1000, "146-161", 999}, {64, "146-147", 63}, {63, "146-146", 62},
                 {1, "146-146", 0}};
    for (const Case& c : cases) {
        double_timer = c.timer;
        draw();
        EXPECT_EQ(double_timer, c.after);
        EXPECT_EQ(text_at(back_buffer, 128, 8, "x2", 0xFFE500, 1), "") << c.timer;
        for (int y = 8; y <= 15; y++) EXPECT_EQ(span(y, DOUBLE_BAR), c.bar) << c.timer << " y " << y;
        EXPECT_EQ(span(7, DOUBLE_BAR), "");
        EXPECT_EQ(span(16, DOUBLE_BAR), "");
    }
}

TEST_F(Hud, NoDoubleScoreItemsAtZeroOrBelowAndTheTimerStays) {
    // Zero is the resting value, and a negative timer must neither draw anything nor count further
    // down.
    for (int timer : {0, -5}) {
        double_timer = timer;
        draw();
        EXPECT_EQ(double_timer, timer);
        EXPECT_EQ(span(8, DOUBLE_BAR), "");
        for (int y = 8; y < 16; y++) EXPECT_EQ(span(y, 0xFFE500), "") << timer;
    }
}

TEST_F(Hud, ACapsuleLasts1000FramesThenTheLabelGoes) {
    double_timer = 1000;
    int frames_with_label = 0;
    // Ten draws more than the timer holds, so a label that lingers or a timer that runs below zero
    // would show.
    for (int frame = 0; frame < 1010; frame++) {
        draw();
        if (text_at(back_buffer, 128, 8, "x2", 0xFFE500, 1).empty()) frames_with_label++;
    }
    EXPECT_EQ(frames_with_label, 1000);
    EXPECT_EQ(double_timer, 0);
}

}  // namespace
