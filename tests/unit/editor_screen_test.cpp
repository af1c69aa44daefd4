// The editor's frame and its answers to keys and buttons, headless: the palette shows every
// type's image, painting shows the brick as play draws it, Ctrl+Z takes it back, a brick in the
// paddle's columns is framed red, and leaving with changes asks first.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "base/ticks.h"
#include "editor/editing.h"
#include "editor/editor.h"
#include "editor/palette.h"
#include "support/fakes.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

constexpr int PROBLEM_RED = 0xFF0000;

constexpr int ESCAPE = KEY_ESC << 8 | 27;
constexpr int KEY_NO = KEY_N << 8 | 'n';

int key_of(int scancode, int ascii) { return scancode << 8 | ascii; }
int cell_x(int col) { return CELL_W * col; }
int cell_y(int row) { return FIELD_TOP + CELL_H * row; }

// One pass of the editor as the player makes it: the keys typed before it, where the pointer
// is and which buttons it holds, and what to look at once the pass is drawn.
struct Pass {
    std::vector<int> keys;
    int x, y, buttons;
    std::function<void()> check;
};

class EditorScreen : public GameTest {
protected:
    TempWorkDir dir;
    void SetUp() override {
        GameTest::SetUp();
        char message[256];
        ASSERT_TRUE(open_set_for_editing("new.bof", message, sizeof message)) << message;
    }
    // Runs the editor over the passes, one per tick; the last must be the one it leaves on.
    // Returns how many passes it ran.
    size_t run_passes(const std::vector<Pass>& passes) {
        size_t done = 0;
        auto begin = [&](size_t index) {
            if (index >= passes.size()) {  // still there after the last pass: make it leave
                ADD_FAILURE() << "the editor is still open after pass " << index;
                fake::keys.insert(fake::keys.end(), {ESCAPE, KEY_NO});
                return;
            }
            const Pass& pass = passes[index];
            fake::keys.insert(fake::keys.end(), pass.keys.begin(), pass.keys.end());
            mouse_x = pass.x;
            mouse_y = pass.y;
            mouse_b = pass.buttons;
        };
        begin(0);
        fake::on_rest = [&] {  // a pass has been drawn and shown
            if (done < passes.size() && passes[done].check) passes[done].check();
            begin(++done);
            tick_counter++;
        };
        run_editor();
        fake::on_rest = nullptr;
        if (done < passes.size() && passes[done].check) passes[done].check();
        mouse_b = 0;
        return done + 1;
    }
};

constexpr int REST_X = 100, REST_Y = 10;  // a place on the screen away from the field

TEST_F(EditorScreen, ThePaletteShowsEveryBrickImage) {
    auto palette_shown = [] {
        std::set<int> seen;
        for (int x = 0; x < SCREEN_W_PX; x++) seen.insert(pixel(back_buffer, x, PALETTE_TOP + CELL_H / 2));
        for (int image = 0; image < BRICK_TYPES; image++)
            EXPECT_TRUE(seen.count(brick_image_colour(image))) << "image " << image;
    };
    EXPECT_EQ(run_passes({{{}, REST_X, REST_Y, 0, palette_shown}, {{ESCAPE}, REST_X, REST_Y, 0, nullptr}}), 2u);
}

TEST_F(EditorScreen, PaintingShowsTheBrickAndCtrlZTakesItBack) {
    auto painted = [] {
        EXPECT_EQ(history_count, 1);
        for (int col = 10; col <= 12; col++) {
            EXPECT_EQ(edited_set.stages[0].grid[grid_index(col, 3)], 4);
            EXPECT_EQ(pixel(back_buffer, cell_x(col) + 8, cell_y(3) + 16), brick_image_colour(3)) << col;
        }
    };
    auto taken_back = [] {
        EXPECT_EQ(edited_set.stages[0].grid[grid_index(11, 3)], 0);
        EXPECT_NE(pixel(back_buffer, cell_x(11) + 8, cell_y(3) + 16), brick_image_colour(3));
    };
    run_passes({
        {{key_of(KEY_4, '4')}, REST_X, REST_Y, 0, [] { EXPECT_EQ(brush_type, 4); }},
        {{}, cell_x(10) + 5, cell_y(3) + 5, 1, nullptr},
        {{}, cell_x(12) + 5, cell_y(3) + 5, 1, nullptr},  // the drag paints column 11 on the way
        {{}, cell_x(12) + 5, cell_y(3) + 5, 0, painted},
        {{key_of(KEY_Z, 'z' - 'a' + 1)}, REST_X, REST_Y, 0, taken_back},  // Ctrl+Z
        {{ESCAPE, KEY_NO}, REST_X, REST_Y, 0, nullptr},
    });
}

TEST_F(EditorScreen, ABrickInThePaddlesColumnsIsFramedRed) {
    auto framed = [] {
        EXPECT_EQ(pixel(back_buffer, cell_x(1), cell_y(0)), PROBLEM_RED);
        EXPECT_EQ(pixel(back_buffer, cell_x(1) + CELL_W - 1, cell_y(0) + CELL_H - 1), PROBLEM_RED);
    };
    run_passes({
        {{}, cell_x(1) + 5, cell_y(0) + 5, 1, nullptr},
        {{}, REST_X, REST_Y, 0, framed},
        {{ESCAPE, KEY_NO}, REST_X, REST_Y, 0, nullptr},
    });
}

TEST_F(EditorScreen, LeavingWithChangesAsksFirst) {
    const size_t passes = run_passes({
        {{}, cell_x(8) + 5, cell_y(5) + 5, 2 | 1, nullptr},
        {{ESCAPE}, REST_X, REST_Y, 0, nullptr},  // the question is up
        {{ESCAPE}, REST_X, REST_Y, 0, nullptr},  // stay
        {{ESCAPE, KEY_NO}, REST_X, REST_Y, 0, nullptr},
    });
    EXPECT_EQ(passes, 4u);
    EXPECT_FALSE(dir.exists("new.bof"));  // left without saving
}

}  // namespace
