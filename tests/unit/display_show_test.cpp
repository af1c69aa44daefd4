// The show step: the plain blit at scale 1, every screen pixel its picture pixel when
// enlarged, overlays shown, and the pointer mapped back into the picture.
#include <gtest/gtest.h>

#include "base/state.h"
#include "base/ticks.h"
#include "display/display.h"
#include "display/input.h"
#include "play/paddle.h"
#include "scores/title.h"
#include "support/fakes.h"
#include "support/game_fixture.h"

namespace {

// A picture in which neighbouring pixels all differ, so a pixel taken from the wrong place
// shows.
void fill_with_pattern(BITMAP* bmp) {
    for (int y = 0; y < bmp->h; y++)
        for (int x = 0; x < bmp->w; x++) putpixel(bmp, x, y, (x * 7919 + y * 104729) & 0xFFFFFF);
}

// The first screen pixel that does not show its picture pixel, or "" when all do.
std::string first_wrong_pixel(BITMAP* real, BITMAP* picture, const PictureFrame& frame) {
    for (int y = 0; y < real->h; y++) {
        for (int x = 0; x < real->w; x++) {
            const bool inside = x >= frame.left && x < frame.left + frame.width && y >= frame.top &&
                                y < frame.top + frame.height;
            const int expected = inside ? pixel(picture, picture_coordinate(x - frame.left, frame.width, SCREEN_W_PX),
                                                picture_coordinate(y - frame.top, frame.height, SCREEN_H_PX))
                                        : 0x000000;
            if (pixel(real, x, y) != expected)
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return "";
}

class DisplayTest : public GameTest {
protected:
    BITMAP* game_screen = nullptr;  // the fixture's 640 x 480 screen
    BITMAP* real = nullptr;

    // A real screen of the given size with the picture in `frame` on it.
    void open_screen(int width, int height, const PictureFrame& frame) {
        game_screen = screen;
        real = create_bitmap(width, height);
        clear_to_color(real, 0x123456);
        screen = real;
        ASSERT_TRUE(adopt_screen(frame));
    }
    void TearDown() override {
        close_display();
        if (real) destroy_bitmap(real);
        if (game_screen) screen = game_screen;
        GameTest::TearDown();
    }
};

TEST_F(DisplayTest, AtScaleOneTheShowStepIsThePlainBlitOntoTheScreen) {
    fill_with_pattern(back_buffer);
    BITMAP* shown = screen;
    show_frame();
    EXPECT_EQ(screen, shown);
    EXPECT_EQ(real_screen, nullptr);
    for (int y = 0; y < SCREEN_H_PX; y += 7)
        for (int x = 0; x < SCREEN_W_PX; x += 3) ASSERT_EQ(pixel(screen, x, y), pixel(back_buffer, x, y));
}

TEST_F(DisplayTest, EnlargedEveryScreenPixelShowsItsPicturePixel) {
    struct Case {
        const char* name;
        int screen_w, screen_h;
        PictureFrame frame;
    };
    const Case cases[] = {
        {"window at 1", 640, 480, {0, 0, 640, 480}},
        {"window at 2", 1280, 960, {0, 0, 1280, 960}},
        {"window at 3", 1920, 1440, {0, 0, 1920, 1440}},
        {"window at 5", 3200, 2400, {0, 0, 3200, 2400}},
        {"full screen 1920 x 1080 at 2, borders", 1920, 1080, {320, 60, 1280, 960}},
        {"full screen 1920 x 1080 fitted", 1920, 1080, {240, 0, 1440, 1080}},
        {"full screen 1280 x 1024 at 2", 1280, 1024, {0, 32, 1280, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_screen(c.screen_w, c.screen_h, c.frame);
        fill_with_pattern(back_buffer);
        show_frame();
        EXPECT_EQ(first_wrong_pixel(real, back_buffer, c.frame), "");
        close_display();
        destroy_bitmap(real);
        real = nullptr;
        screen = game_screen;
    }
}

TEST_F(DisplayTest, AnOverlayDrawnOnTheScreenIsShownEnlarged) {
    open_screen(1280, 960, {0, 0, 1280, 960});
    clear_to_color(back_buffer, 0x2040A0);
    show_frame();
    // The name entry draws straight on the screen, over the frame just shown.
    fake::keys = {'Q' | KEY_Q << 8, 13 | KEY_ENTER << 8};
    tick_counter = 2;
    int pending_entry = 0;
    enter_name(pending_entry);
    EXPECT_EQ(first_wrong_pixel(real, screen, picture_frame), "");
    int drawn = 0;
    for (int y = 2 * 200; y < 2 * 232; y++)
        for (int x = 2 * 270; x < 2 * 360; x++) drawn += pixel(real, x, y) != 0x2040A0;
    EXPECT_GT(drawn, 0);
}

TEST_F(DisplayTest, OnlyTheTilesThatChangedAreEnlargedAgain) {
    const PictureFrame frame{320, 60, 1280, 960};
    open_screen(1920, 1080, frame);
    fill_with_pattern(back_buffer);
    show_frame();
    // Marks on the real screen over two tiles; the picture then changes in the second only.
    constexpr int MARK = 0xFF00FF;
    rectfill(real, 320 + 2 * 100, 60 + 2 * 100, 320 + 2 * 100 + 1, 60 + 2 * 100 + 1, MARK);
    rectfill(real, 320 + 2 * 300, 60 + 2 * 200, 320 + 2 * 300 + 1, 60 + 2 * 200 + 1, MARK);
    fill_with_pattern(back_buffer);
    putpixel(back_buffer, 302, 205, 0x00FF00);  // the tile of (300, 200)
    show_frame();
    EXPECT_EQ(pixel(real, 320 + 2 * 100, 60 + 2 * 100), MARK) << "an unchanged tile is not written";
    EXPECT_EQ(pixel(real, 320 + 2 * 302, 60 + 2 * 205), 0x00FF00);
    EXPECT_EQ(pixel(real, 320 + 2 * 300, 60 + 2 * 200), pixel(back_buffer, 300, 200))
        << "the whole changed tile is written";
    rectfill(real, 320 + 2 * 100, 60 + 2 * 100, 320 + 2 * 100 + 1, 60 + 2 * 100 + 1,
             pixel(back_buffer, 100, 100));
    EXPECT_EQ(first_wrong_pixel(real, back_buffer, frame), "");
}

TEST_F(DisplayTest, AtScaleOneOnlyTheTilesThatChangedAreWritten) {
    open_screen(640, 480, {0, 0, 640, 480});
    EXPECT_NE(screen, real) << "the picture is drawn aside and only its changes reach the screen";
    fill_with_pattern(back_buffer);
    show_frame();
    EXPECT_EQ(first_wrong_pixel(real, back_buffer, picture_frame), "");
    constexpr int MARK = 0xFF00FF;
    putpixel(real, 100, 100, MARK);
    putpixel(back_buffer, 302, 205, 0x00FF00);
    show_frame();
    EXPECT_EQ(pixel(real, 100, 100), MARK) << "an unchanged tile is not written";
    EXPECT_EQ(pixel(real, 302, 205), 0x00FF00);
    putpixel(real, 100, 100, pixel(back_buffer, 100, 100));
    EXPECT_EQ(first_wrong_pixel(real, back_buffer, picture_frame), "");
    // An overlay drawn on the screen shows at the next show.
    rectfill(screen, 10, 10, 40, 20, 0x00FFFF);
    show_picture();
    EXPECT_EQ(first_wrong_pixel(real, screen, picture_frame), "");
}

TEST_F(DisplayTest, EverythingIsShownAfterAModeIsSetOrTheShownPictureIsForgotten) {
    open_screen(1920, 1080, {320, 60, 1280, 960});
    fill_with_pattern(back_buffer);
    show_frame();
    rectfill(real, 0, 0, 1919, 1079, 0x123456);  // the library lost the screen's contents
    show_everything_again();
    show_frame();
    EXPECT_EQ(first_wrong_pixel(real, back_buffer, picture_frame), "");

    // Another mode: the same picture, fitted, on a screen that held something else.
    close_display();
    rectfill(real, 0, 0, 1919, 1079, 0x123456);
    screen = real;
    ASSERT_TRUE(adopt_screen({240, 0, 1440, 1080}));
    show_frame();
    EXPECT_EQ(first_wrong_pixel(real, back_buffer, picture_frame), "");
}

TEST_F(DisplayTest, ThePointerIsMappedIntoThePictureThroughScaleAndBorders) {
    struct Case {
        PictureFrame frame;
        int mouse;
        int picture_y;
    };
    const Case cases[] = {
        {{0, 0, 640, 480}, 0, 0},       {{0, 0, 640, 480}, 479, 479},
        {{0, 0, 1280, 960}, 401, 200},  {{0, 0, 1280, 960}, 959, 479},
        {{320, 60, 1280, 960}, 60, 0},  {{320, 60, 1280, 960}, 59, 0},
        {{320, 60, 1280, 960}, 60 + 2 * 300, 300}, {{320, 60, 1280, 960}, 1079, 479},
        {{240, 0, 1440, 1080}, 1079, 479}, {{240, 0, 1440, 1080}, 9, 4},
    };
    for (const Case& c : cases) {
        picture_frame = c.frame;
        mouse_y = c.mouse;
        EXPECT_EQ(picture_mouse_y(), c.picture_y) << "mouse " << c.mouse << " over a frame "
                                                 << c.frame.height << " high at " << c.frame.top;
    }
    picture_frame = PictureFrame{0, 0, SCREEN_W_PX, SCREEN_H_PX};
    mouse_y = 0;
}

// A game starts with the paddle at the pointer's height over the enlarged picture; from there
// the mouse's counts move it, a picture pixel each.
TEST_F(DisplayTest, ThePaddleFollowsThePointerOverTheEnlargedPicture) {
    open_screen(1920, 1080, {320, 60, 1280, 960});
    paddle_height = 32;
    mouse_y = 60 + 2 * 200;
    start_frame_input();
    update_paddle();
    EXPECT_EQ(paddle_y, 200);
    fake::mickey_y = 30;
    mouse_y += 30;
    update_paddle();
    EXPECT_EQ(paddle_y, 230);
    mouse_y = 0;
    start_frame_input();
}

}  // namespace

namespace {

// The largest window that fits each desktop of the trials, a title bar's room above it.
TEST(WindowScale, TheLargestWindowThatFitsTheDesktop) {
    struct Case {
        int desktop_w, desktop_h, scale;
    };
    const Case cases[] = {
        {640, 480, 1},    {800, 600, 1},    {1280, 1024, 2}, {1280, 960, 1},  {1366, 768, 1},
        {1920, 1080, 2},  {1920, 1200, 2},  {2560, 1440, 2}, {2560, 1600, 3}, {3840, 2160, 4},
        {7680, 4320, 8},  {10240, 7680, 8}, {320, 200, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(window_scale_fitting(c.desktop_w, c.desktop_h), c.scale) << c.desktop_w << "x" << c.desktop_h;
}

}  // namespace
