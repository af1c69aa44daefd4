// A page's list of rows, picked with the arrows and Enter or with the mouse (hover and click).
#pragma once

#include "display/input_events.h"

struct MenuList {
    int count;     // rows, 0 or more
    int top;       // picture y of the top of the first row shown
    int row_h;     // pixels from one row to the next
    int shown;     // rows the page has room for, 1 or more
    int selected;  // the row Enter acts on, 0..count-1 (0 when there are none)
    int scroll;    // the first row shown, 0..count-shown
};

MenuList menu_list(int count, int top, int row_h, int shown);
// The row under picture height y, or -1 where no row is shown.
int menu_row_at(const MenuList& list, int y);
// The picture y of a row's top; rows scrolled out of view lie outside top..top+shown*row_h.
int menu_row_y(const MenuList& list, int row);
// Selects `row` (kept within the rows) and scrolls it into view.
void menu_select(MenuList& list, int row);
// Moves the selection `step` rows, round from the last to the first and back.
void menu_step(MenuList& list, int step);

enum MenuInput {
    MENU_NOTHING = 0,
    MENU_CHOOSE,  // Enter, space, or a click released on the row it went down on
    MENU_BACK,    // Escape or the right button
    MENU_LESS,    // the left arrow
    MENU_MORE,    // the right arrow
    MENU_QUIT,    // the close button, confirmed at the quit prompt
};

extern int menu_click_x;  // the picture x of the click that chose, -1 when a key chose

// A page opens: keys typed and buttons held before count for nothing.
void start_menu_input();
// What one event asks of the list; moves the selection as it asks.
MenuInput menu_answer(MenuList& list, const InputEvent& event);
// The pointer moved onto a row: that row is selected.
void menu_follow_pointer(MenuList& list);
// One look at the keys, the mouse and the close button; moves the selection as they ask.
MenuInput read_menu_input(MenuList& list);
