// The menu's first page, and the way between it and the title.
#include "menu/menu.h"

#include <allegro.h>

#include <initializer_list>

#include "base/help_line.h"
#include "base/ticks.h"
#include "display/input.h"
#include "display/release_wait.h"
#include "display/quit_prompt.h"
#include "display/window_events.h"
#include "game/pause.h"
#include "help/help_page.h"
#include "help/page_look.h"
#include "menu/edit_page.h"
#include "menu/menu_page.h"
#include "menu/options_page.h"
#include "menu/replays_page.h"
#include "menu/sets_page.h"
#include "scores/title.h"

namespace {

// An item's value is also its row on the page, its index into ITEMS and the case open_item takes,
// so the three must change together. An item without a case of its own would fall to the default
// there and bring up the quit prompt. ITEM_COUNT stays last.
enum Item { ITEM_PLAY, ITEM_SETS, ITEM_EDIT, ITEM_REPLAYS, ITEM_OPTIONS, ITEM_HELP, ITEM_QUIT, ITEM_COUNT };

constexpr HelpLine ITEMS[ITEM_COUNT] = {
    {"Play", "a game on the current stage set"},
    {"Stage sets", "choose the stages to play: the game's own or yours"},
    {"Edit stages", "the stage editor on the current set, or a new set"},
    {"Replays", "watch the last game and the top ten's games"},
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

// What choosing `item` leads to; PAGE_STAY: the menu stays open.
PageEnd open_item(int item) {
    PageEnd end = PAGE_BACK;
    switch (item) {
    case ITEM_PLAY: return PAGE_PLAY;
    case ITEM_SETS: end = run_sets_page(); break;
    case ITEM_EDIT: end = run_edit_page(); break;
    case ITEM_REPLAYS: end = run_replays_page(); break;
    case ITEM_OPTIONS: end = run_options_page(); break;
    case ITEM_HELP: show_help_page(); break;
    default: end = ask_to_quit(false, true) ? PAGE_QUIT : PAGE_BACK; break;
    }
    return end == PAGE_BACK ? PAGE_STAY : end;
}

PageEnd answer_main_page(MenuList& list, MenuInput input) {
    return input == MENU_CHOOSE ? open_item(list.selected) : PAGE_STAY;
}

constexpr MenuPage MAIN_PAGE = {draw_main_page, answer_main_page};

// Before the title comes back: the keys and buttons that leave the menu let go, so none of
// them acts again there (Escape would open its quit prompt, a click start a game).
void wait_for_menu_release() {
    for (int scancode : {KEY_ESC, KEY_M, KEY_F2, KEY_ENTER}) wait_until_key_up(scancode);
    wait_until_buttons_up();
    input_forget_typed_keys();
    discard_waiting_ticks();
}

}  // namespace

MenuOutcome run_menu() {
    MenuList list = menu_list(ITEM_COUNT, ROWS_TOP, ROW_H, ITEM_COUNT);
    switch (run_menu_page(MAIN_PAGE, list)) {
    case PAGE_PLAY: return MENU_TO_PLAY;
    case PAGE_QUIT: return MENU_TO_QUIT;
    default: return MENU_TO_TITLE;
    }
}

bool title_and_menu() {
    TitleChoice choice = title_screen();
    while (choice == TITLE_MENU) {
        const MenuOutcome outcome = run_menu();
        // Done for all outcomes, before the title or a game can see the key or button that ended
        // the menu.
        wait_for_menu_release();
        if (outcome == MENU_TO_QUIT) return false;
        if (outcome == MENU_TO_PLAY) {
            forget_focus_loss();  // the game starts in the window the player came back to
            return true;
        }
        choice = title_screen_again();
    }
    // Any choice but TITLE_MENU ends the loop, and of those only TITLE_PLAY starts a game.
    return choice == TITLE_PLAY;
}
