// The editor's frame and its answers to keys and buttons, headless: the palette shows every
// type's image, painting shows the brick as play draws it, Ctrl+Z takes it back, a brick in the
// paddle's columns is framed red, and leaving with changes asks first.
#include <gtest/gtest.h>

#include <set>

#include "editor/editing.h"
#include "editor/editor.h"
#include "editor/palette.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

constexpr int PROBLEM_RED = 0xFF0000;

class EditorScreen : public GameTest {
protected:
    TempWorkDir dir;
    void SetUp() override {
        GameTest::SetUp();
        char message[256];
        ASSERT_TRUE(open_set_for_editing("new.bof", message, sizeof message)) << message;
        point_at(100, 10, 0);
    }
    static void point_at(int x, int y, int buttons) {
        mouse_x = x;
        mouse_y = y;
        mouse_b = buttons;
    }
    static void press(int scancode, int ascii) { fake::keys.push_back(scancode << 8 | ascii); }
    static int cell_x(int col) { return CELL_W * col; }
    static int cell_y(int row) { return FIELD_TOP + CELL_H * row; }
};

TEST_F(EditorScreen, ThePaletteShowsEveryBrickImage) {
    ASSERT_TRUE(editor_frame());
    std::set<int> seen;
    for (int x = 0; x < SCREEN_W_PX; x++) seen.insert(pixel(back_buffer, x, PALETTE_TOP + CELL_H / 2));
    for (int image = 0; image < BRICK_TYPES; image++)
        EXPECT_TRUE(seen.count(brick_image_colour(image))) << "image " << image;
}

TEST_F(EditorScreen, PaintingShowsTheBrickAndCtrlZTakesItBack) {
    press(KEY_4, '4');
    ASSERT_TRUE(editor_frame());
    EXPECT_EQ(brush_type, 4);
    point_at(cell_x(10) + 5, cell_y(3) + 5, 1);
    editor_frame();
    point_at(cell_x(12) + 5, cell_y(3) + 5, 1);  // the drag paints column 11 on the way
    editor_frame();
    point_at(cell_x(12) + 5, cell_y(3) + 5, 0);
    editor_frame();
    EXPECT_EQ(history_count, 1);
    for (int col = 10; col <= 12; col++) {
        EXPECT_EQ(edited_set.stages[0].grid[grid_index(col, 3)], 4);
        EXPECT_EQ(pixel(back_buffer, cell_x(col) + 8, cell_y(3) + 16), brick_image_colour(3)) << col;
    }
    press(KEY_Z, 'z' - 'a' + 1);  // Ctrl+Z
    editor_frame();
    EXPECT_EQ(edited_set.stages[0].grid[grid_index(11, 3)], 0);
    EXPECT_NE(pixel(back_buffer, cell_x(11) + 8, cell_y(3) + 16), brick_image_colour(3));
}

TEST_F(EditorScreen, ABrickInThePaddlesColumnsIsFramedRed) {
    point_at(cell_x(1) + 5, cell_y(0) + 5, 1);
    editor_frame();
    point_at(100, 10, 0);
    editor_frame();
    EXPECT_EQ(pixel(back_buffer, cell_x(1), cell_y(0)), PROBLEM_RED);
    EXPECT_EQ(pixel(back_buffer, cell_x(1) + CELL_W - 1, cell_y(0) + CELL_H - 1), PROBLEM_RED);
}

TEST_F(EditorScreen, LeavingWithChangesAsksFirst) {
    point_at(cell_x(8) + 5, cell_y(5) + 5, 2 | 1);
    editor_frame();
    point_at(100, 10, 0);
    press(KEY_ESC, 27);
    EXPECT_TRUE(editor_frame());  // the question is up
    press(KEY_ESC, 27);
    EXPECT_TRUE(editor_frame());  // stay
    press(KEY_ESC, 27);
    press(KEY_N, 'n');
    EXPECT_FALSE(editor_frame());
    EXPECT_FALSE(dir.exists("new.bof"));  // left without saving
}

}  // namespace
