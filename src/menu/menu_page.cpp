// A menu page's frame: the name, the hint, the bar of the selected row; and its pass.
#include "menu/menu_page.h"

#include <allegro.h>

#include "base/save_failure.h"
#include "base/state.h"
#include "base/ticks.h"
#include "display/display.h"
#include "display/text_fit.h"
#include "help/page_look.h"
#include "settings/display_keys.h"

namespace {

constexpr int BAR_LEFT = 16, BAR_RIGHT = SCREEN_W_PX - 17;

}  // namespace

void draw_menu_page(const char* name, const char* hint) {
    clear_to_color(back_buffer, BACKGROUND_COLOUR);
    menu_text_centre(name, PAGE_TITLE_Y, PAGE_HEADING_COLOUR);
    menu_text_centre(hint, PAGE_HINT_Y, PAGE_HINT_COLOUR);
}

void draw_menu_bar(const MenuList& list) {
    if (list.count == 0) return;
    const int y = menu_row_y(list, list.selected);
    rectfill(back_buffer, BAR_LEFT, y, BAR_RIGHT, y + list.row_h - 3, MENU_BAR_COLOUR);
}

void menu_text(const char* text, int x, int y, int colour) {
    textout_ex(back_buffer, font, text, x, y, colour, PAGE_GLYPHS_ONLY);
}

void menu_text_centre(const char* text, int y, int colour) {
    textout_centre_ex(back_buffer, font, text, SCREEN_W_PX / 2, y, colour, PAGE_GLYPHS_ONLY);
}

void menu_note(const char* text) {
    static char fitted[NOTICE_BYTES];
    fit_text(text, SCREEN_W_PX - 2 * PAGE_MARGIN_X, fitted, sizeof fitted);
    menu_text_centre(fitted, MENU_NOTE_Y, MENU_NOTE_COLOUR);
}

MenuInput menu_pass(MenuList& list) {
    show_frame();
    wait_for_tick();
    check_full_screen_key();
    return read_menu_input(list);
}

void wait_for_menu_release() {
    while (mouse_b || key[KEY_ESC] || key[KEY_M] || key[KEY_F2] || key[KEY_ENTER]) wait_for_tick();
    clear_keybuf();
    discard_waiting_ticks();
}
