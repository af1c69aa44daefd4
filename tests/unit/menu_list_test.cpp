// The menu's rows: which row lies under the pointer, moving and scrolling the selection, and
// what keys, hovering and clicks ask for.
#include <gtest/gtest.h>

#include "menu/menu_list.h"
#include "support/game_fixture.h"

namespace {

// Key codes hold the scancode above the low eight bits and the ASCII code inside them; the arrows
// have no ASCII code, so their low byte stays 0.
constexpr int KEY_PRESS_UP = KEY_UP << 8, KEY_PRESS_DOWN = KEY_DOWN << 8;
constexpr int KEY_PRESS_ENTER = KEY_ENTER << 8 | 13, KEY_PRESS_ESC = KEY_ESC << 8 | 27;

TEST(MenuList, TheRowUnderThePointer) {
    // Five rows from y 100, 20 pixels each, with room for three: the rows shown cover y 100 to
    // 159, and 160 is already outside.
    const MenuList list = menu_list(5, 100, 20, 3);
    struct Case {
        int y, row;
        const char* what;
    };
    const Case cases[] = {
        {99, -1, "above the first row"},      {100, 0, "the first row's top"},
        {119, 0, "the first row's last line"}, {120, 1, "the second row"},
        {159, 2, "the last row shown"},       {160, -1, "below the rows shown, though rows follow"},
    };
    for (const Case& c : cases) EXPECT_EQ(menu_row_at(list, c.y), c.row) << c.what;
    // Two rows end at y 139, so 145 is inside the room for three but must not give row 2, which
    // does not exist.
    const MenuList short_list = menu_list(2, 100, 20, 3);
    EXPECT_EQ(menu_row_at(short_list, 145), -1) << "room for a third row, but there is none";
}

TEST(MenuList, StepsGoRoundAndScrollFollows) {
    MenuList list = menu_list(5, 100, 20, 3);
    // From row 0 the step wraps to 4, and scroll becomes 4 - 3 + 1 = 2. Row 4 then stands at 100 +
    // (4 - 2) * 20 = 140.
    menu_step(list, -1);
    EXPECT_EQ(list.selected, 4) << "up from the first row goes to the last";
    EXPECT_EQ(list.scroll, 2) << "the last row scrolled into view at the foot";
    EXPECT_EQ(menu_row_at(list, 159), 4);
    EXPECT_EQ(menu_row_y(list, 4), 140);
    menu_step(list, 1);
    EXPECT_EQ(list.selected, 0) << "down from the last row goes to the first";
    EXPECT_EQ(list.scroll, 0);
    menu_select(list, 99);
    EXPECT_EQ(list.selected, 4) << "a selection beyond the rows stops at the last";
    menu_select(list, 2);
    EXPECT_EQ(list.scroll, 2) << "a row already in view scrolls nothing";
}

TEST(MenuList, AnEmptyListStaysEmpty) {
    MenuList list = menu_list(0, 100, 20, 3);
    // Wrapping must cope with a count of zero. The selection stays 0 although no such row exists,
    // so check the count before using it as an index.
    menu_step(list, 1);
    menu_select(list, 3);
    EXPECT_EQ(list.selected, 0);
    EXPECT_EQ(menu_row_at(list, 100), -1);
}

class MenuInputTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The pointer rests above the first row at y 100, so it hovers over nothing. The mouse is
        // set before start_menu_input, which takes the buttons' state as its starting point.
        mouse_x = 10;
        mouse_y = 10;
        mouse_b = 0;
        mouse_z = 0;
        start_menu_input();
    }
    void TearDown() override {
        // The mouse variables are globals, so a button still held at the end of a test would carry
        // over into the next.
        mouse_b = 0;
        GameTest::TearDown();
    }
    MenuList list = menu_list(4, 100, 20, 4);
};

TEST_F(MenuInputTest, KeysMoveTheSelectionChooseAndGoBack) {
    // One look goes on through the moves until a key asks for something: down, down, up gives row
    // 1, Enter ends the look, and Esc stays queued for the next.
    fake::keys = {KEY_PRESS_DOWN, KEY_PRESS_DOWN, KEY_PRESS_UP, KEY_PRESS_ENTER, KEY_PRESS_ESC};
    EXPECT_EQ(read_menu_input(list), MENU_CHOOSE);
    EXPECT_EQ(list.selected, 1);
    EXPECT_EQ(menu_click_x, -1) << "a key chose, not a click";
    EXPECT_EQ(read_menu_input(list), MENU_BACK);
    EXPECT_EQ(read_menu_input(list), MENU_NOTHING);
}

TEST_F(MenuInputTest, TheArrowsAcrossStepAValue) {
    fake::keys = {KEY_LEFT << 8, KEY_RIGHT << 8};
    EXPECT_EQ(read_menu_input(list), MENU_LESS);
    EXPECT_EQ(read_menu_input(list), MENU_MORE);
}

TEST_F(MenuInputTest, HoverSelectsAndAClickReleasedOnTheSameRowChooses) {
    mouse_x = 300;
    mouse_y = 145;  // row 2
    EXPECT_EQ(read_menu_input(list), MENU_NOTHING);
    EXPECT_EQ(list.selected, 2) << "the pointer moved onto row 2";
    mouse_b = 1;
    EXPECT_EQ(read_menu_input(list), MENU_NOTHING) << "a press alone chooses nothing";
    mouse_b = 0;
    EXPECT_EQ(read_menu_input(list), MENU_CHOOSE);
    EXPECT_EQ(menu_click_x, 300);

    mouse_b = 1;
    read_menu_input(list);
    // The press was on row 2, and (165 - 100) / 20 = 3. Hovering still moves the selection, but
    // the click is dropped.
    mouse_y = 165;  // dragged onto row 3 before the release
    mouse_b = 0;
    EXPECT_EQ(read_menu_input(list), MENU_NOTHING) << "released on another row";
    EXPECT_EQ(list.selected, 3);
}

TEST_F(MenuInputTest, AClickBetweenTwoLooksStillChooses) {
    mouse_y = 125;  // row 1
    EXPECT_EQ(read_menu_input(list), MENU_NOTHING);
    ASSERT_NE(mouse_callback, nullptr);
    // mouse_b stays 0 throughout, so comparing it between looks would miss this click; it is known
    // through the callback alone.
    mouse_callback(MOUSE_FLAG_LEFT_DOWN);  // down and up again before the next look
    mouse_callback(MOUSE_FLAG_LEFT_UP);
    EXPECT_EQ(read_menu_input(list), MENU_CHOOSE);
    EXPECT_EQ(list.selected, 1);
    mouse_callback(MOUSE_FLAG_RIGHT_DOWN);
    mouse_callback(MOUSE_FLAG_RIGHT_UP);
    EXPECT_EQ(read_menu_input(list), MENU_BACK);
    EXPECT_EQ(read_menu_input(list), MENU_NOTHING) << "each click counts once";
}

TEST_F(MenuInputTest, AButtonHeldWhenThePageOpensIsLetGoFirst) {
    mouse_y = 105;
    mouse_b = 1;
    // Called again after SetUp so that the page opens with the button down; otherwise its release
    // on row 0 would choose.
    start_menu_input();
    mouse_b = 0;
    EXPECT_EQ(read_menu_input(list), MENU_NOTHING) << "the release of the click that opened the page";
}

TEST_F(MenuInputTest, TheRightButtonGoesBackAndTheWheelMoves) {
    mouse_z = -2;  // two notches down
    EXPECT_EQ(read_menu_input(list), MENU_NOTHING);
    EXPECT_EQ(list.selected, 2);
    // The right button goes back on the press, without waiting for a release as the left one does.
    mouse_b = 2;
    EXPECT_EQ(read_menu_input(list), MENU_BACK);
}

TEST_F(MenuInputTest, KeysTypedBeforeThePageOpenedCountForNothing) {
    fake::keys = {KEY_PRESS_ESC};
    // Opening the page empties the key queue; the waiting Esc would otherwise close it at once.
    start_menu_input();
    EXPECT_EQ(read_menu_input(list), MENU_NOTHING);
}

}  // namespace
