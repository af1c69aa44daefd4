// Drawing a menu page in the help page's look, and running a page in the one loop: a page is
// a record of how it draws and how it answers a chosen row or a step.
#pragma once

#include "menu/menu_list.h"

constexpr int MENU_BAR_COLOUR = 0x1C2A5C;   // behind the selected row
constexpr int MENU_NOTE_COLOUR = 0xFFE500;  // a line of news, such as a set that cannot be read

// How a page was left.
enum PageEnd {
    PAGE_BACK = 0,   // Escape or the right button: the page before
    PAGE_TO_TITLE,   // done: the title shows what was chosen
    PAGE_PLAY,       // a game starts
    PAGE_QUIT,       // the close button, confirmed at the quit prompt
    PAGE_STAY,       // the page stays open
};

struct MenuPage {
    void (*draw)(const MenuList& list);                  // the whole frame into back_buffer
    PageEnd (*answer)(MenuList& list, MenuInput input);  // MENU_CHOOSE, MENU_LESS or MENU_MORE
};

constexpr int MENU_NOTE_Y = 448;  // the line of news above the hint

// Clears back_buffer and draws the page's name at the top and its hint at the foot.
void draw_menu_page(const char* name, const char* hint);
// The bar behind the selected row, when it is shown.
void draw_menu_bar(const MenuList& list);
// Text in the page's font without a background.
void menu_text(const char* text, int x, int y, int colour);
void menu_text_centre(const char* text, int y, int colour);
// The page's line of news, centred above the hint, a long path shortened in its middle to fit.
void menu_note(const char* text);

// Runs the page until it ends: Escape or the right button go back, the close button's prompt
// confirmed quits, and the page's answer may end it too.
PageEnd run_menu_page(const MenuPage& page, MenuList& list);
