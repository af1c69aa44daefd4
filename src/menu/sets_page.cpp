// The stage sets page.
#include "menu/sets_page.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/regular_file.h"
#include "base/state.h"
#include "help/page_look.h"
#include "menu/current_set.h"
#include "menu/set_list.h"
#include "stages/chosen_set.h"
#include "stages/scenery.h"

namespace {

// Shows the stage sets with a small picture of each one's first stage and makes the chosen set
// current. run_sets_page fills listed_sets, gives `pictures` a matching slot per set, then repeats
// draw_sets and menu_pass until the page closes. pictures[n] belongs to listed_sets[n], so listing
// again means freeing and remaking the pictures. They are painted through back_buffer, so
// draw_sets makes the missing ones before it draws the page.
constexpr int ROWS_TOP = 28, ROW_H = 58, ROWS_SHOWN = 7;
constexpr int PICTURE_X = 24, PICTURE_DY = 3;
constexpr int PICTURE_W = SCREEN_W_PX / 8, PICTURE_H = (FIELD_H + 2 * CELL_H) / 8;  // walls and field
constexpr int TEXT_X = 120, TEXT_DY = 4;
constexpr int PLAYING_COLOUR = 0x00E100;
constexpr int WALL_TILE_KINDS = 3;

// Indexed by SetPlace, so the order must follow that enum.
constexpr const char* PLACE_TEXTS[] = {"shipped with the game", "in your sets folder", "in the working folder"};

std::vector<BITMAP*> pictures;  // one per listed set, made when its row is first shown
char note[FILE_PATH_BYTES + 128];

bool being_played(const ListedSet& set) {
    // An empty path stands for the game's own set. If either path is empty, the answer is true
    // only when both are; same_file is left to compare two real paths.
    if (!set.path[0] || !chosen_set_path[0]) return !set.path[0] && !chosen_set_path[0];
    return same_file(set.path, chosen_set_path);
}

// assign drops the old pointers without destroying their bitmaps, so free_pictures must have run
// since the last call.
void make_pictures() { pictures.assign(listed_sets.size(), nullptr); }

// The pictures of the rows on show; drawing one uses back_buffer, so before the page is drawn.
void make_shown_pictures(const MenuList& list) {
    for (int n = list.scroll; n < list.count && n < list.scroll + list.shown; n++) {
        if (pictures[n]) continue;
        // If the bitmap cannot be made, the slot stays null: the row is drawn without a picture,
        // and the next frame tries again.
        pictures[n] = create_bitmap(PICTURE_W, PICTURE_H);
        if (pictures[n]) draw_stage_picture(listed_sets[n].first_grid, pictures[n]);
    }
}

void free_pictures() {
    for (BITMAP* picture : pictures)
        if (picture) destroy_bitmap(picture);
    pictures.clear();
}

void draw_sets(const MenuList& list) {
    make_shown_pictures(list);
    draw_menu_page("STAGE SETS", "Enter or a click plays the set; Esc or the right button goes back");
    draw_menu_bar(list);
    for (int n = list.scroll; n < list.count && n < list.scroll + list.shown; n++) {
        const ListedSet& set = listed_sets[n];
        const int y = menu_row_y(list, n);
        if (pictures[n]) blit(pictures[n], back_buffer, 0, 0, PICTURE_X, y + PICTURE_DY, PICTURE_W, PICTURE_H);
        char line[96];
        menu_text(set.name, TEXT_X, y + TEXT_DY, PAGE_KEY_COLOUR);
        // Seven letters of 8 pixels and a margin of 24 start the word 80 pixels from the right
        // edge.
        if (being_played(set))
            menu_text("playing", SCREEN_W_PX - 24 - 7 * 8, y + TEXT_DY, PLAYING_COLOUR);
        if (set.stages_passed_over > 0)
            std::snprintf(line, sizeof line, "%d of %d stages hold bricks; play passes over the other %d",
                          set.stages_with_bricks, STAGE_COUNT, set.stages_passed_over);
        else
            std::snprintf(line, sizeof line, "%d of %d stages hold bricks", set.stages_with_bricks, STAGE_COUNT);
        menu_text(line, TEXT_X, y + TEXT_DY + 14, PAGE_TEXT_COLOUR);
        std::snprintf(line, sizeof line, "best score %u", static_cast<unsigned>(set.best_score));
        menu_text(line, TEXT_X, y + TEXT_DY + 26, PAGE_TEXT_COLOUR);
        menu_text(PLACE_TEXTS[set.place], TEXT_X, y + TEXT_DY + 38, PAGE_HINT_COLOUR);
    }
    if (note[0]) {
        menu_note(note);
    } else if (unreadable_set_count > 0) {
        char line[80];
        std::snprintf(line, sizeof line, "%d file%s could not be read as a stage set and %s not listed",
                      unreadable_set_count, unreadable_set_count == 1 ? "" : "s",
                      unreadable_set_count == 1 ? "is" : "are");
        menu_note(line);
    }
}

}  // namespace

void draw_stage_picture(const int8_t* grid, BITMAP* picture) {
    // The game's own drawing is borrowed, so stages[0], current_stage, the scenery and back_buffer
    // all hold this stage afterwards.
    std::memcpy(stages[0].grid, grid, GRID_CELLS);
    for (int j = 0; j < WALL_COLUMNS; j++) {
        // A listed set carries no wall tiles, so a pattern is made up: columns 0, 1, 2, 3 get 0,
        // 1, 2, 0 on one side and 1, 2, 0, 1 on the other.
        stages[0].wall_tiles[j][0] = static_cast<int8_t>(j % WALL_TILE_KINDS);
        stages[0].wall_tiles[j][1] = static_cast<int8_t>((j + 1) % WALL_TILE_KINDS);
    }
    stages[0].barrier_hits = 1;
    current_stage = 0;
    build_stage_scenery();
    clear_to_color(back_buffer, BACKGROUND_COLOUR);
    draw_field();
    // The part copied reaches one cell above and below the field, the same height that PICTURE_H
    // takes an eighth of.
    stretch_blit(back_buffer, picture, 0, FIELD_TOP - CELL_H, FIELD_W, FIELD_H + 2 * CELL_H, 0, 0, picture->w,
                 picture->h);
}

PageEnd run_sets_page() {
    list_stage_sets();
    make_pictures();
    note[0] = 0;
    MenuList list = menu_list(listed_set_count, ROWS_TOP, ROW_H, ROWS_SHOWN);
    // Opens with the set being played selected and scrolled into view; if several rows match, the
    // last one wins.
    for (int n = 0; n < listed_set_count; n++)
        if (being_played(listed_sets[n])) menu_select(list, n);
    start_menu_input();
    PageEnd end = PAGE_BACK;
    // A flag ends the loop, as a break would leave only the switch and a return would skip
    // free_pictures.
    for (bool open = true; open;) {
        draw_sets(list);
        switch (menu_pass(list)) {
        case MENU_QUIT: end = PAGE_QUIT; open = false; break;
        case MENU_BACK: open = false; break;
        case MENU_CHOOSE:
            // On failure the page stays open, and the next frame shows `note`.
            if (make_set_current(listed_sets[list.selected].path, note, sizeof note)) {
                end = PAGE_TO_TITLE;
                open = false;
            }
            break;
        default: break;
        }
    }
    free_pictures();
    return end;
}
