// Drawing a menu page in the help page's look, and the loop every page runs on.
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

// One pass of a page: shows the frame drawn into back_buffer, waits for the tick, answers F11,
// and reads the player's input.
MenuInput menu_pass(MenuList& list);

// Before the title comes back: every button and the keys that open or leave the menu let go,
// so none of them acts again there.
void wait_for_menu_release();
