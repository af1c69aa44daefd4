// The feedback drawn over the frame: the cards' text and timing from the stage table, the
// warning and the flash, and "Classic screens" giving the designed frames pixel for pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/state.h"
#include "game/feedback.h"
#include "game/game_loop.h"
#include "settings/settings.h"
#include "stages/levels.h"
#include "stages/scenery.h"
#include "stages/stage_set_file.h"
#include "stages/transitions.h"
#include "support/game_fixture.h"

namespace {

class Feedback : public RealDataTest {
protected:
    StageSet table{};  // the stage table as the source gives it
    void SetUp() override {
        RealDataTest::SetUp();
        char message[256] = "";
        ASSERT_EQ(read_stage_set_file(QUELB_SOURCE_DIR "/levels/stages.txt", table, message, sizeof message), SET_READ)
            << message;
        run_settings.classic_screens = false;
        start_new_game();
        start_feedback();
    }
    void TearDown() override {
        run_settings = DEFAULT_SETTINGS;
        frame_listener = nullptr;
        mouse_b = 0;
        RealDataTest::TearDown();
    }
    // One frame's feedback over an empty picture; true when it drew anything.
    bool feedback_frame() {
        clear_to_color(back_buffer, BACKGROUND_COLOUR);
        show_feedback();
        for (int y = 0; y < back_buffer->h; y++)
            for (int x = 0; x < back_buffer->w; x++)
                if (getpixel(back_buffer, x, y) != BACKGROUND_COLOUR) return true;
        return false;
    }
    // Frames in a row that draw something, up to `most`.
    int frames_drawn(int most) {
        int n = 0;
        while (n < most && feedback_frame()) n++;
        return n;
    }
};

TEST_F(Feedback, EachStageBeginsWithItsCardForASecondAndAStepBackWithTheStageBefore) {
    struct Case {
        int from, to;  // current_stage before and after the change
        uint32_t points;  // what the score gains meanwhile
        int card;
        const char* heading;
    } cases[] = {
        {-1, 0, 0, CARD_STAGE, "STAGE 1"},           // a game's first frame
        {0, 1, 0, CARD_STAGE, "STAGE 2"},            // left through the right edge
        {3, 7, 0, CARD_STAGE, "STAGE 8"},            // a set's empty stages passed over
        {2, 1, 0, CARD_RETREAT, "BACK TO STAGE 2"},  // the last ball lost on stage 3
        {13, 12, 0, CARD_RETREAT, "BACK TO STAGE 13"},
        {9, 6, 0, CARD_RETREAT, "BACK TO STAGE 7"},  // back over empty stages
        {30, 31, 0, CARD_STAGE, "STAGE 32"},
        {31, 0, COMPLETION_BONUS, CARD_STAGE, "STAGE 1"},  // completed: the first stage again
        {1, 0, COMPLETION_BONUS, CARD_STAGE, "STAGE 1"},   // completed a set of two stages
    };
    for (const Case& c : cases) {
        start_feedback();
        if (c.from >= 0) {
            current_stage = static_cast<uint16_t>(c.from);
            feedback_frame();
            while (feedback_frame()) {
            }
        }
        current_stage = static_cast<uint16_t>(c.to);
        score += c.points;
        EXPECT_EQ(frames_drawn(10 * CARD_FRAMES), CARD_FRAMES) << c.heading;
        EXPECT_EQ(feedback.card, c.card) << c.heading;
        EXPECT_EQ(feedback.card_stage, c.to) << c.heading;
        char heading[32];
        card_heading(feedback.card, feedback.card_stage, heading, sizeof heading);
        EXPECT_STREQ(heading, c.heading);
        EXPECT_STREQ(stage_name(c.to), table.stages[c.to].name) << c.heading;
        EXPECT_STRNE(stage_name(c.to), "") << c.heading;
    }
}

TEST_F(Feedback, AStepBackWarnsAtTheRightEdgeWhereTheBallComesIn) {
    current_stage = 3;
    feedback_frame();
    while (feedback_frame()) {
    }
    for (Ball& ball : balls) ball = Ball{};
    current_stage = 2;
    balls[5] = Ball{1, 0, 0, 620.0f, 300.0f, -8.1234f, 0.0f};
    clear_to_color(back_buffer, BACKGROUND_COLOUR);
    show_feedback();
    EXPECT_EQ(feedback.warning_frames, WARNING_FRAMES - 1);
    EXPECT_EQ(feedback.warning_y, 300 + 8);
    int drawn_near = 0, drawn_elsewhere = 0;
    for (int y = FIELD_TOP; y < FIELD_BOTTOM; y++)
        for (int x = 560; x < FIELD_W; x++)
            if (getpixel(back_buffer, x, y) != BACKGROUND_COLOUR) (y >= 300 && y < 316 ? drawn_near : drawn_elsewhere)++;
    EXPECT_GT(drawn_near, 50);
    EXPECT_EQ(drawn_elsewhere, 0);
    for (int f = 1; f < CARD_FRAMES; f++) show_feedback();
    EXPECT_EQ(feedback.warning_frames, 0);
}

TEST_F(Feedback, ALostLifeFlashesThePaddleAndTheLifeThatWent) {
    feedback_frame();
    while (feedback_frame()) {
    }
    lives = 2;
    EXPECT_TRUE(feedback_frame());
    EXPECT_EQ(feedback.flash_life, 2);
    // Blinking: some frames draw, others not, and none after FLASH_FRAMES.
    int drawn = 1;
    for (int f = 1; f < FLASH_FRAMES; f++) drawn += feedback_frame();
    EXPECT_GT(drawn, FLASH_FRAMES / 3);
    EXPECT_LT(drawn, FLASH_FRAMES);
    EXPECT_FALSE(feedback_frame());
    // The game's end is the game-over screen's, not a flash.
    lives = -1;
    EXPECT_FALSE(feedback_frame());
}

// The frames of the loop, each as it stands when the frame is shown.
std::vector<std::vector<int>> captured;
void capture_frame() {
    std::vector<int> frame(SCREEN_W_PX * SCREEN_H_PX);
    for (int y = 0; y < SCREEN_H_PX; y++)
        for (int x = 0; x < SCREEN_W_PX; x++) frame[y * SCREEN_W_PX + x] = getpixel(back_buffer, x, y);
    captured.push_back(std::move(frame));
}

// A game with the button held: every ball leaves the paddle at once, lives are lost, stages
// left and gone back to. `loop` plays it through run_frame, otherwise the designed frame alone
// (the field, then the rules) is composed as replays compose it.
std::vector<std::vector<int>> play_frames(bool loop, int frames) {
    captured.clear();
    std::srand(1);
    start_new_game();
    start_feedback();
    clear_to_color(back_buffer, BACKGROUND_COLOUR);
    mouse_b = 1;
    frame_listener = capture_frame;
    for (int f = 0; f < frames && lives >= 0; f++) {
        if (loop) {
            run_frame();
        } else {
            draw_field();
            update_frame();
            capture_frame();
            clear_to_color(back_buffer, BACKGROUND_COLOUR);
        }
    }
    frame_listener = nullptr;
    return captured;
}

TEST_F(Feedback, ClassicScreensGiveTheDesignedFramesPixelForPixel) {
    const int frames = 4 * CARD_FRAMES;
    const std::vector<std::vector<int>> designed = play_frames(false, frames);
    ASSERT_EQ(designed.size(), static_cast<size_t>(frames));

    run_settings.classic_screens = true;
    const std::vector<std::vector<int>> classic = play_frames(true, frames);
    ASSERT_EQ(classic.size(), designed.size());
    for (size_t f = 0; f < designed.size(); f++) ASSERT_TRUE(classic[f] == designed[f]) << "frame " << f;

    run_settings.classic_screens = false;
    const std::vector<std::vector<int>> shown = play_frames(true, frames);
    ASSERT_EQ(shown.size(), designed.size());
    int differing = 0;
    for (size_t f = 0; f < designed.size(); f++) differing += shown[f] != designed[f];
    EXPECT_GE(differing, CARD_FRAMES) << "the first stage's card is drawn over the frame";
}

}  // namespace
