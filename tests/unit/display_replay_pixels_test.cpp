// The golden games played frame by frame onto screens of every scale, 1 among them: after every
// frame the real screen holds exactly the whole picture, enlarged, although each show writes
// only what changed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/state.h"
#include "display/display.h"
#include "game/pause.h"
#include "replay/playback.h"
#include "replay/replay_store.h"
#include "support/game_fixture.h"

namespace {

struct ScreenCase {
    const char* name;
    int screen_w, screen_h;
    PictureFrame frame;
    uint32_t first_frame;  // of the game: the frames before it are played without a screen
    bool new_stage;        // a new stage comes in the stretch: the whole field changes
};

// One pass through a game, a screen of its own for each stretch; the stretches take the
// start, serves, lost balls, capsules, effects and new stages.
constexpr uint32_t STRETCH_FRAMES = 200;
const ScreenCase SCREENS[] = {
    {"window at 2", 1280, 960, {0, 0, 1280, 960}, 0, false},
    {"window at 1", 640, 480, {0, 0, 640, 480}, 1200, false},
    {"window at 3", 1920, 1440, {0, 0, 1920, 1440}, 4400, true},
    {"full screen 1920 x 1080 at 2, borders", 1920, 1080, {320, 60, 1280, 960}, 5000, false},
    {"window at 4", 2560, 1920, {0, 0, 2560, 1920}, 6050, true},
    {"full screen 1920 x 1080 fitted, borders", 1920, 1080, {240, 0, 1440, 1080}, 7650, true},
    {"full screen 3840 x 2160 at 4, borders", 3840, 2160, {640, 120, 2560, 1920}, 10650, true},
};

class ReplayOnEnlargedScreens : public RealDataTest {
protected:
    BITMAP* game_screen = nullptr;
    BITMAP* real = nullptr;
    std::vector<int> source_x;     // the picture column under each real column of the frame
    std::vector<uint32_t> wanted;  // one real row as it should be

    void SetUp() override {
        RealDataTest::SetUp();
        game_screen = screen;
    }
    void TearDown() override {
        use_screen(nullptr);
        stop_playback();
        RealDataTest::TearDown();
    }
    // The real screen of `c`, junk on it before the mode is set; or none.
    void use_screen(const ScreenCase* c) {
        close_display();
        screen = game_screen;
        if (real) destroy_bitmap(real);
        real = nullptr;
        if (!c) return;
        real = create_bitmap(c->screen_w, c->screen_h);
        clear_to_color(real, 0x5A5A5A);
        source_x.resize(c->frame.width);
        for (int x = 0; x < c->frame.width; x++) source_x[x] = picture_coordinate(x, c->frame.width, SCREEN_W_PX);
        screen = real;
        ASSERT_TRUE(adopt_screen(c->frame));
    }
    // The first real-screen row that is not black borders around the whole picture `shown`
    // enlarged, or -1. Each row is made here pixel by pixel from the picture and compared.
    int first_wrong_row(BITMAP* shown) {
        const PictureFrame& f = picture_frame;
        int made_from = -2;  // the picture row `wanted` shows, -1 for a border row
        for (int y = 0; y < real->h; y++) {
            const bool inside = y >= f.top && y < f.top + f.height;
            const int sy = inside ? picture_coordinate(y - f.top, f.height, SCREEN_H_PX) : -1;
            if (sy != made_from) {
                wanted.assign(real->w, 0);
                if (inside) {
                    const uint32_t* in = reinterpret_cast<const uint32_t*>(shown->line[sy]);
                    for (int x = 0; x < f.width; x++) wanted[f.left + x] = in[source_x[x]];
                }
                made_from = sy;
            }
            if (std::memcmp(real->line[y], wanted.data(), sizeof(uint32_t) * real->w) != 0) return y;
        }
        return -1;
    }
};

TEST_F(ReplayOnEnlargedScreens, EveryFrameShowsTheWholePictureEnlarged) {
    Replay replay;
    ASSERT_EQ(load_replay(QUELB_SOURCE_DIR "/tests/replays/fair.qrp", replay), REPLAY_OK);
    ASSERT_EQ(start_playback(replay), REPLAY_OK);
    uint32_t frame = 0;
    for (const ScreenCase& c : SCREENS) {
        SCOPED_TRACE(c.name);
        ASSERT_LT(c.first_frame + STRETCH_FRAMES, replay.frames.size());
        for (; frame < c.first_frame; frame++) play_back_frame(replay, frame, false);
        use_screen(&c);
        const int stage_before = current_stage;
        for (; frame < c.first_frame + STRETCH_FRAMES; frame++) {
            play_back_frame(replay, frame);
            show_frame();
            ASSERT_EQ(first_wrong_row(back_buffer), -1) << "frame " << frame + 1;
            // Now and then the pause label over it, as the pause and replays draw it.
            if (frame % 97 == 0) {
                draw_pause_label();
                show_picture();
                ASSERT_EQ(first_wrong_row(screen), -1) << "the pause label over frame " << frame + 1;
            }
            clear_to_color(back_buffer, BACKGROUND_COLOUR);
        }
        if (c.new_stage) {
            EXPECT_GT(current_stage, stage_before) << "the stretch takes a new stage";
        }
    }
}

}  // namespace
