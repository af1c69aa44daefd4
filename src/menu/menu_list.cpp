// Picking a row of a page: the arrows, Page Up/Down, Home/End, Enter and Escape, the pointer
// hovering, the left button clicking, the right button and the wheel.
#include "menu/menu_list.h"

#include <allegro.h>

#include <algorithm>
#include <atomic>

#include "base/play_constants.h"
#include "display/display.h"
#include "display/quit_prompt.h"
#include "display/window_events.h"
#include "game/pause.h"

int menu_click_x = -1;

namespace {

int last_x, last_y;     // the pointer at the last look; a move selects the row under it
int last_wheel;         // mouse_z at the last look
int buttons_before;     // mouse_b at the last look
int pressed_row = -1;   // the row the left button went down on
// Buttons that went down or up since the last look, caught by the library's mouse callback on
// its own thread: a click quicker than the gap between two looks still counts.
std::atomic<int> presses{0}, releases{0};

void on_mouse_event(int flags) {
    if (flags & MOUSE_FLAG_LEFT_DOWN) presses |= MOUSE_BUTTON_1;
    if (flags & MOUSE_FLAG_RIGHT_DOWN) presses |= MOUSE_BUTTON_2;
    if (flags & MOUSE_FLAG_LEFT_UP) releases |= MOUSE_BUTTON_1;
    if (flags & MOUSE_FLAG_RIGHT_UP) releases |= MOUSE_BUTTON_2;
}
END_OF_FUNCTION(on_mouse_event)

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
    menu_select(list, ((list.selected + step) % list.count + list.count) % list.count);
}

void start_menu_input() {
    clear_keybuf();
    mouse_callback = on_mouse_event;
    presses = 0;
    releases = 0;
    buttons_before = mouse_b;  // a button still held from before must be let go first
    pressed_row = -1;
    last_x = picture_mouse_x();
    last_y = picture_mouse_y();
    last_wheel = mouse_z;
}

MenuInput read_menu_input(MenuList& list) {
    // A screen opened from here was left by the close button's prompt: the menu goes too.
    if (program_ending) return MENU_QUIT;
    if (take_close_request()) return ask_to_quit(true, false) ? MENU_QUIT : MENU_NOTHING;
    while (keypressed()) {
        const MenuInput input = answer_key(list, readkey() >> 8);
        if (input != MENU_NOTHING) return input;
    }
    const int x = picture_mouse_x(), y = picture_mouse_y();
    const int row = menu_row_at(list, y);
    if ((x != last_x || y != last_y) && row >= 0) menu_select(list, row);
    last_x = x;
    last_y = y;
    if (mouse_z != last_wheel) menu_select(list, list.selected + (last_wheel - mouse_z));
    last_wheel = mouse_z;

    const int buttons = mouse_b;
    const int pressed = (buttons & ~buttons_before) | presses.exchange(0);
    const int released = (buttons_before & ~buttons) | releases.exchange(0);
    buttons_before = buttons;
    if (pressed & MOUSE_BUTTON_2) return MENU_BACK;
    if (pressed & MOUSE_BUTTON_1) pressed_row = row;
    if (!(released & MOUSE_BUTTON_1)) return MENU_NOTHING;
    const bool chosen = row >= 0 && row == pressed_row;
    pressed_row = -1;
    if (!chosen) return MENU_NOTHING;
    menu_select(list, row);
    menu_click_x = x;
    return MENU_CHOOSE;
}
