// The input layer: live it passes the library's values on and notes them for the recorder; in
// playback it returns the recorded frame's values and never a key.
#include <gtest/gtest.h>

#include <vector>

#include "display/input.h"
#include "support/fakes.h"
#include "support/game_fixture.h"

namespace {

// Sets the library's mouse and key state by hand and checks what the input functions return under
// each value of input_source. Live, they pass the library's values on and copy the mouse readings
// into frame_input; in playback the same global is their source, filled by the test before each
// frame. Because these globals outlive a test, they are put back to live and zero afterwards.
class InputLayer : public GameTest {
protected:
    // The base class comes last, after the source is live again and the keys and mouse are
    // released, so the next test does not start in playback.
    void TearDown() override {
        input_source = INPUT_LIVE;
        key[KEY_P] = key[KEY_ESC] = 0;
        mouse_y = mouse_b = 0;
        GameTest::TearDown();
    }
};

TEST_F(InputLayer, LiveReadsTheLibraryAndNotesTheFrame) {
    mouse_y = 231;
    mouse_b = 3;
    fake::mickey_x = -17;
    fake::mickey_y = 4;
    EXPECT_EQ(input_mouse_y(), 231);
    EXPECT_EQ(input_mouse_b(), 3);
    int mx = 0, my = 0;
    input_mouse_mickeys(&mx, &my);
    EXPECT_EQ(mx, -17);
    EXPECT_EQ(my, 4);
    // Reading the mickeys empties the count, so a second read in the same frame gets 0.
    input_mouse_mickeys(&mx, &my);
    EXPECT_EQ(mx, 0) << "the library's count starts again after each read";
    EXPECT_EQ(frame_input.mouse_y, 231);
    EXPECT_EQ(frame_input.mouse_b, 3);
    // The note holds the latest read, not the sum: the -17 of the first read was overwritten by
    // the 0 of the second.
    EXPECT_EQ(frame_input.mickey_x, 0);

    key[KEY_P] = 1;
    EXPECT_TRUE(input_key_down(KEY_P));
    EXPECT_FALSE(input_key_down(KEY_ESC));
    fake::keys = {0x1061};
    EXPECT_TRUE(input_keypressed());
    EXPECT_EQ(input_readkey(), 0x1061);
    // The one queued key was taken by the read above.
    EXPECT_FALSE(input_keypressed());
}

TEST_F(InputLayer, PlaybackReturnsEachRecordedFrameAndNoKey) {
    const std::vector<FrameInput> recorded = {
        {100, 0, 0, 0}, {101, 1, 250, -3}, {-5, 0, -70000, 0}, {479, 7, 1, 1}};
    mouse_y = 333;  // the real mouse plays no part
    mouse_b = 1;
    fake::mickey_x = 99;
    key[KEY_P] = key[KEY_ESC] = 1;
    fake::keys = {0x1061};
    input_source = INPUT_PLAYBACK;
    for (const FrameInput& frame : recorded) {
        // The test stands in for the player here, placing one recorded frame where the input
        // functions look for it.
        frame_input = frame;
        EXPECT_EQ(input_mouse_y(), frame.mouse_y);
        EXPECT_EQ(input_mouse_b(), frame.mouse_b);
        int mx = 0, my = 0;
        input_mouse_mickeys(&mx, &my);
        EXPECT_EQ(mx, frame.mickey_x);
        EXPECT_EQ(my, frame.mickey_y);
        EXPECT_FALSE(input_key_down(KEY_P));
        EXPECT_FALSE(input_key_down(KEY_ESC));
        EXPECT_FALSE(input_keypressed());
        // Answers 0 at once instead of waiting, although a key is queued in the library.
        EXPECT_EQ(input_readkey(), 0);
    }
    // A read of the library would have set this to 0, as the live test shows.
    EXPECT_EQ(fake::mickey_x, 99) << "the library was not asked";
    EXPECT_EQ(fake::keys.size(), 1u);
    EXPECT_EQ(fake::readkey_on_empty, 0);
}

}  // namespace
