// The edit page and the sets it opens in the editor. The game's own stages are never written:
// the editor saves them as a new set.
#include "menu/edit_page.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "base/file_places.h"
#include "base/user_folders.h"
#include "editor/editor.h"
#include "help/page_look.h"
#include "menu/current_set.h"
#include "menu/set_list.h"
#include "stages/chosen_set.h"
#include "stages/stage_set_file.h"

namespace {

// Offers two rows, decides which file the editor is to work on, and afterwards makes that file the
// set played if it exists. open_row picks among a new name, a copy of the game's stages and the
// chosen set itself, and in each case leaves the path in edit_path. run_edit_page reads edit_path
// again once the editor returns, so it must be filled before the editor runs. A refusal goes into
// note, which the next drawing shows.
enum Row { ROW_THIS_SET, ROW_NEW_SET, ROW_COUNT };

constexpr int ROWS_TOP = 64, ROW_H = 40;
constexpr int NAME_X = 40, WHAT_X = 176, TEXT_DY = 8, SECOND_LINE_DY = 12;
constexpr int MOST_NUMBERED_SETS = 999;

char edit_path[FILE_PATH_BYTES];
// Empty for no message; longer than a path, so that a reason can quote one.
char note[FILE_PATH_BYTES + 128];
StageSet copied_set;

bool present(const char* path) {
    struct stat info;
    return stat(path, &info) == 0;
}

// A name in the sets folder that neither form of a set uses yet: STEM.bof, STEM-2.bof, ...
bool free_set_path(const char* stem, char* out, size_t size) {
    char folder[FILE_PATH_BYTES];
    if (!sets_folder(folder, sizeof folder)) return false;
    // For the stem "new-set", the first try has no number, the second is "new-set-2", and so on;
    // after MOST_NUMBERED_SETS tries the search gives up.
    for (int n = 1; n <= MOST_NUMBERED_SETS; n++) {
        char number[16] = "";
        if (n > 1) std::snprintf(number, sizeof number, "-%d", n);
        char text[FILE_PATH_BYTES];
        const int length = std::snprintf(out, size, "%s/%s%s%s", folder, stem, number, SET_FILE_EXTENSION);
        // snprintf returns the length the whole name needs, so a name that was cut short is
        // refused here and never used.
        if (length < 0 || static_cast<size_t>(length) >= size) return false;
        text_path_of(out, text, sizeof text);
        // Both forms must be absent, or the new set would share its name with an existing one. The
        // folders are made only once a name is found.
        if (!present(out) && !present(text)) return make_folders_for(out);
    }
    return false;
}

bool open_new_set(const char* stem, char* message, size_t message_size) {
    if (!free_set_path(stem, edit_path, sizeof edit_path)) {
        std::snprintf(message, message_size, "No room for a new set in the sets folder");
        return false;
    }
    return open_set_for_editing(edit_path, message, message_size);
}

// The game's own stages opened as a new set, kept only once the player saves.
bool open_copy_of_shipped(char* message, size_t message_size) {
    char shipped[FILE_PATH_BYTES];
    // The short circuit skips reading when there is no path. Either failure ends in the same
    // general message, which replaces the reader's own reason.
    if (!data_file_path(LEVEL_FILE_NAME, shipped, sizeof shipped) ||
        read_stage_set_file(shipped, copied_set, message, message_size) != SET_READ) {
        std::snprintf(message, message_size, "The game's own stages cannot be read");
        return false;
    }
    if (!free_set_path("quelb-copy", edit_path, sizeof edit_path)) {
        std::snprintf(message, message_size, "No room for a new set in the sets folder");
        return false;
    }
    // The editor gets the stages together with the new path, not the path they were read from.
    open_copy_for_editing(copied_set, edit_path);
    return true;
}

bool open_row(int row) {
    if (row == ROW_NEW_SET) return open_new_set("new-set", note, sizeof note);
    if (!chosen_set_path[0]) return open_copy_of_shipped(note, sizeof note);
    // Copied so that run_edit_page can test edit_path in the same way for every row.
    std::snprintf(edit_path, sizeof edit_path, "%s", chosen_set_path);
    return open_set_for_editing(edit_path, note, sizeof note);
}

void draw_edit_page(const MenuList& list) {
    draw_menu_page("EDIT STAGES", "Enter or a click opens the editor; Esc or the right button goes back");
    draw_menu_bar(list);
    const char* slash = std::strrchr(chosen_set_path, '/');
    char this_set[96];
    // A path without a slash is shown whole. The name is cut to 60 bytes, which with the 19 that
    // follow and the end mark takes 80 of the 96.
    if (chosen_set_path[0])
        std::snprintf(this_set, sizeof this_set, "%.60s, saved where it is", slash ? slash + 1 : chosen_set_path);
    else
        std::snprintf(this_set, sizeof this_set, "a copy of the game's own stages");
    const char* lines[ROW_COUNT][2] = {
        {this_set, chosen_set_path[0] ? "" : "kept as a new set in your sets folder once saved"},
        {"32 empty stages", "kept as a new set in your sets folder once saved"},
    };
    const char* names[ROW_COUNT] = {"This set", "New set"};
    for (int row = 0; row < ROW_COUNT; row++) {
        const int y = menu_row_y(list, row) + TEXT_DY;
        menu_text(names[row], NAME_X, y, PAGE_KEY_COLOUR);
        menu_text(lines[row][0], WHAT_X, y, PAGE_TEXT_COLOUR);
        menu_text(lines[row][1], WHAT_X, y + SECOND_LINE_DY, PAGE_HINT_COLOUR);
    }
    // Row ROW_COUNT is the one just below the last: 64 + 2 * 40 + 8 puts this line at y 152.
    menu_text("In the editor F1 lists its keys; Esc leaves it (and asks to save).", NAME_X,
              menu_row_y(list, ROW_COUNT) + TEXT_DY, PAGE_HINT_COLOUR);
    if (note[0]) menu_note(note);
}

}  // namespace

PageEnd run_edit_page() {
    note[0] = 0;
    MenuList list = menu_list(ROW_COUNT, ROWS_TOP, ROW_H, ROW_COUNT);
    // Forgets a button pressed on the page before, so that its release cannot choose a row here.
    start_menu_input();
    for (;;) {
        draw_edit_page(list);
        switch (menu_pass(list)) {
        case MENU_QUIT: return PAGE_QUIT;
        case MENU_BACK: return PAGE_BACK;
        case MENU_CHOOSE:
            // This leaves only the switch: the loop goes on and draws the reason held in note.
            if (!open_row(list.selected)) break;
            run_editor();
            // The set edited is played from now on; one never saved leaves the choice as it was.
            if (present(edit_path)) make_set_current(edit_path, note, sizeof note);
            return PAGE_TO_TITLE;
        default: break;
        }
    }
}

// Without a data folder, or with the data in the working folder, the bare file name is opened in
// place; otherwise the copy gets a free name in the sets folder.
bool open_default_set_for_editing(char* message, size_t message_size) {
    if (!choose_program_data_folder() || data_in_working_folder())
        return open_set_for_editing(LEVEL_FILE_NAME, message, message_size);
    return open_copy_of_shipped(message, message_size);
}
