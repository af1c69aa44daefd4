// A menu page's frame: the name, the hint, the bar of the selected row; and its pass.
#include "menu/menu_page.h"

#include <allegro.h>

#include "base/save_failure.h"
#include "base/state.h"
#include "base/ticks.h"
#include "display/display.h"
#include "display/quit_prompt.h"
#include "display/text_fit.h"
#include "game/screen_loop.h"
#include "help/page_look.h"

namespace {

// Both ends are drawn, so SCREEN_W_PX - 17 leaves 16 pixels free on the right, as on the left.
constexpr int BAR_LEFT = 16, BAR_RIGHT = SCREEN_W_PX - 17;

}  // namespace

void draw_menu_page(const char* name, const char* hint) {
    clear_to_color(back_buffer, BACKGROUND_COLOUR);
    menu_text_centre(name, PAGE_TITLE_Y, PAGE_HEADING_COLOUR);
    menu_text_centre(hint, PAGE_HINT_Y, PAGE_HINT_COLOUR);
}

void draw_menu_bar(const MenuList& list) {
    // An empty list still has selected at 0, which would put a bar where no row is.
    if (list.count == 0) return;
    const int y = menu_row_y(list, list.selected);
    // The last line is drawn too, so the bar is row_h - 2 high: 22 pixels in a 24-pixel row, with
    // a gap of 2 before the next.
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

namespace {

// The page in the loop now; a page opened from a page keeps the one under it here.
struct OpenPage {
    const MenuPage* page;
    MenuList* list;
    PageEnd end;
};
OpenPage open_page;

bool page_respond(const InputEvent& event) {
    const MenuInput input = menu_answer(*open_page.list, event);
    if (input == MENU_BACK) open_page.end = PAGE_BACK;
    else if (input != MENU_NOTHING) open_page.end = open_page.page->answer(*open_page.list, input);
    return true;
}

void page_tick() { menu_follow_pointer(*open_page.list); }
void page_draw() { open_page.page->draw(*open_page.list); }
bool page_done() { return open_page.end != PAGE_STAY; }

constexpr Screen PAGE_SCREEN = {SCREEN_MENU, page_respond, page_tick, page_draw, page_done, true, false, true, GATHER_KEYS | GATHER_MOUSE};

}  // namespace

PageEnd run_menu_page(const MenuPage& page, MenuList& list) {
    const OpenPage under = open_page;
    open_page = OpenPage{&page, &list, PAGE_STAY};
    start_menu_input();
    run_screen(PAGE_SCREEN);
    const PageEnd end = program_ending ? PAGE_QUIT : open_page.end;
    open_page = under;
    // What ended this page (a click, Escape) must not act on the page under it.
    start_menu_input();
    return end;
}
