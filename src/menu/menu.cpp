// The menu's first page, and the way between it and the title.
#include "menu/menu.h"

#include <allegro.h>

#include "display/window_events.h"
#include "help/help_page.h"
#include "help/page_look.h"
#include "menu/menu_page.h"
#include "menu/options_page.h"
#include "scores/title.h"
#include "shell/help_line.h"
#include "shell/pause.h"

namespace {

enum Item { ITEM_PLAY, ITEM_OPTIONS, ITEM_HELP, ITEM_QUIT, ITEM_COUNT };

constexpr HelpLine ITEMS[ITEM_COUNT] = {
    {"Play", "a game on the current stage set"},
    {"Options", "window size, full screen, sound volume"},
    {"Help", "the keys, the capsules, the bricks"},
    {"Quit", "leave Quelb"},
};

constexpr int ROWS_TOP = 64, ROW_H = 24;
constexpr int NAME_X = 40, WHAT_X = 176, TEXT_DY = 8;

void draw_main_page(const MenuList& list) {
    draw_menu_page("QUELB MENU", "Arrows and Enter, or the mouse; Esc or the right button: the title");
    draw_menu_bar(list);
    for (int item = 0; item < ITEM_COUNT; item++) {
        const int y = menu_row_y(list, item) + TEXT_DY;
        menu_text(ITEMS[item].what, NAME_X, y, PAGE_KEY_COLOUR);
        menu_text(ITEMS[item].meaning, WHAT_X, y, PAGE_TEXT_COLOUR);
    }
}

// What choosing `item` leads to; MENU_TO_TITLE here means the menu stays open.
MenuOutcome open_item(int item) {
    switch (item) {
    case ITEM_PLAY: return MENU_TO_PLAY;
    case ITEM_OPTIONS: return run_options_page() ? MENU_TO_TITLE : MENU_TO_QUIT;
    case ITEM_HELP: show_help_page(); return MENU_TO_TITLE;
    default: return ask_to_quit() ? MENU_TO_QUIT : MENU_TO_TITLE;
    }
}

}  // namespace

MenuOutcome run_menu() {
    MenuList list = menu_list(ITEM_COUNT, ROWS_TOP, ROW_H, ITEM_COUNT);
    start_menu_input();
    for (;;) {
        draw_main_page(list);
        switch (menu_pass(list)) {
        case MENU_QUIT: return MENU_TO_QUIT;
        case MENU_BACK: return MENU_TO_TITLE;
        case MENU_CHOOSE: {
            const MenuOutcome outcome = open_item(list.selected);
            if (outcome != MENU_TO_TITLE) return outcome;
            start_menu_input();
            break;
        }
        default: break;
        }
    }
}

bool title_and_menu() {
    TitleChoice choice = title_screen();
    while (choice == TITLE_MENU) {
        const MenuOutcome outcome = run_menu();
        wait_for_menu_release();
        if (outcome == MENU_TO_QUIT) return false;
        if (outcome == MENU_TO_PLAY) {
            forget_focus_loss();  // the game starts in the window the player came back to
            return true;
        }
        choice = title_screen_again();
    }
    return choice == TITLE_PLAY;
}
