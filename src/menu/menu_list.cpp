// Picking a row of a page: the arrows, Page Up/Down, Home/End, Enter and Escape, the pointer
// hovering, the left button clicking, the right button and the wheel.
#include "menu/menu_list.h"

#include <allegro.h>

#include <algorithm>
#include <atomic>

#include "base/play_constants.h"
#include "display/display.h"
#include "display/input.h"
#include "display/quit_prompt.h"
#include "display/window_events.h"
#include "game/pause.h"

// Turns keys, pointer, buttons and wheel into a selected row and an answer for the page.
// read_menu_input lets the pointer select first, then hands events to menu_answer until one gives
// an answer. Every change of row passes through menu_select, which keeps the row in range and in
// view. start_menu_input has to run before a page's first read, since the last pointer place and
// the pressed row are shared by all lists. menu_click_x holds where the choosing click was, or -1
// after a key.
int menu_click_x = -1;

namespace {

int last_x, last_y;     // the pointer at the last look; a move selects the row under it
int pressed_row = -1;   // the row the left button went down on

// Moves the scroll no further than needed to show `row`. With 10 of 30 rows shown from 0, row 12
// gives 12 - 10 + 1 = 3, so rows 3 to 12 show. A list shorter than its window stays at 0.
int scroll_for(const MenuList& list, int row) {
    int scroll = std::min(list.scroll, row);
    scroll = std::max(scroll, row - list.shown + 1);
    return std::max(0, std::min(scroll, std::max(0, list.count - list.shown)));
}

MenuInput answer_key(MenuList& list, int scancode) {
    switch (scancode) {
    case KEY_UP: menu_step(list, -1); break;
    case KEY_DOWN: menu_step(list, 1); break;
    case KEY_PGUP: menu_select(list, list.selected - list.shown); break;
    case KEY_PGDN: menu_select(list, list.selected + list.shown); break;
    case KEY_HOME: menu_select(list, 0); break;
    case KEY_END: menu_select(list, list.count - 1); break;
    // Returned even for an empty list, so a page whose list can be empty must check before using
    // the selected row.
    case KEY_ENTER: case KEY_ENTER_PAD: case KEY_SPACE: menu_click_x = -1; return MENU_CHOOSE;
    case KEY_ESC: return MENU_BACK;
    case KEY_LEFT: return MENU_LESS;
    case KEY_RIGHT: return MENU_MORE;
    default: break;
    }
    return MENU_NOTHING;
}

}  // namespace

MenuList menu_list(int count, int top, int row_h, int shown) {
    return MenuList{std::max(0, count), top, row_h, std::max(1, shown), 0, 0};
}

int menu_row_at(const MenuList& list, int y) {
    // Needed because division rounds toward zero: a point just above the list would otherwise
    // count as its first row.
    if (y < list.top) return -1;
    const int row = list.scroll + (y - list.top) / list.row_h;
    if (row >= list.scroll + list.shown || row >= list.count) return -1;
    return row;
}

int menu_row_y(const MenuList& list, int row) { return list.top + (row - list.scroll) * list.row_h; }

void menu_select(MenuList& list, int row) {
    if (list.count == 0) return;
    list.selected = std::max(0, std::min(row, list.count - 1));
    list.scroll = scroll_for(list, list.selected);
}

void menu_step(MenuList& list, int step) {
    if (list.count == 0) return;
    // Goes round at both ends: of 5 rows, -1 from row 0 gives (-1 + 5) % 5 = 4, and 1 from row 4
    // gives 0. The check above keeps the remainder from dividing by zero.
    menu_select(list, ((list.selected + step) % list.count + list.count) % list.count);
}

void start_menu_input() {
    start_events();
    pressed_row = -1;
    last_x = picture_mouse_x();
    last_y = picture_mouse_y();
}

void menu_follow_pointer(MenuList& list) {
    const int x = picture_mouse_x(), y = picture_mouse_y();
    const int row = menu_row_at(list, y);
    // A pointer at rest selects nothing, so it does not undo a row picked with the keys.
    if ((x != last_x || y != last_y) && row >= 0) menu_select(list, row);
    last_x = x;
    last_y = y;
}

MenuInput menu_answer(MenuList& list, const InputEvent& event) {
    switch (event.kind) {
    case EVENT_KEY: return answer_key(list, event.scancode);
    case EVENT_WHEEL: menu_select(list, list.selected - event.steps); return MENU_NOTHING;
    case EVENT_BUTTON:
        if (event.button == MOUSE_BUTTON_2) return MENU_BACK;
        if (event.button == MOUSE_BUTTON_1) pressed_row = menu_row_at(list, event.y);
        return MENU_NOTHING;
    case EVENT_BUTTON_UP: {
        if (event.button != MOUSE_BUTTON_1) return MENU_NOTHING;
        const int row = menu_row_at(list, event.y);
        // A click chooses only when pressed and released on the same row; sliding off before
        // letting go cancels it.
        const bool chosen = row >= 0 && row == pressed_row;
        pressed_row = -1;
        if (!chosen) return MENU_NOTHING;
        menu_select(list, row);
        menu_click_x = event.x;
        return MENU_CHOOSE;
    }
    default: return MENU_NOTHING;
    }
}

MenuInput read_menu_input(MenuList& list) {
    // A screen opened from here was left by the close button's prompt: the menu goes too.
    if (program_ending) return MENU_QUIT;
    gather_events();
    menu_follow_pointer(list);
    for (InputEvent event; take_event(&event);) {
        if (event.kind == EVENT_CLOSE) {
            const bool quit = ask_to_quit(true, true);
            // The pointer may have moved during the prompt, and a press from before it must not
            // count after it.
            start_menu_input();
            if (quit) return MENU_QUIT;
            continue;
        }
        const MenuInput input = menu_answer(list, event);
        if (input != MENU_NOTHING) return input;
    }
    return MENU_NOTHING;
}
