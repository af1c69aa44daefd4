// The replays page. A top-ten place shows its game only while the kept replay's score is the
// table's, as the title's digit keys do.
#include "menu/replays_page.h"

#include <sys/stat.h>

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/file_places.h"
#include "base/state.h"
#include "help/page_look.h"
#include "replay/replay_places.h"
#include "replay/replay_store.h"
#include "replay/watch.h"
#include "stages/chosen_set.h"

namespace {

// Lists the kept games that can be read and plays back the one chosen. run_replays_page fills
// `rows` once through list_replays, then repeats draw_replays and menu_pass, calling watch_row on
// a choice. Only the first row_count entries of `rows` count as listed. `replay` is one buffer
// that listing and watching both overwrite, so each row copies what it shows, and watch_row loads
// the file again from the row's path.
constexpr int ROWS = SCORE_ENTRIES + 1;  // the last game, then the ten places
constexpr int LAST_GAME_ROW = LAST_GAME_REPLAY;  // `place` of the last game
constexpr int ROWS_TOP = 44, ROW_H = 24, HEADINGS_Y = 28;
constexpr int NAME_X = 40, SCORE_RIGHT_X = 320, STAGE_X = 352, DATE_X = 456, TEXT_DY = 8;

// The name has room for the longest prefix, "10. " with its 4 characters, a full NAME_BYTES name
// and the closing zero.
struct ReplayRow {
    int place;                  // 0..9, or LAST_GAME_ROW
    char path[FILE_PATH_BYTES];
    char name[NAME_BYTES + 8];  // "3. ADA", or "Last game"
    uint32_t score;             // what the game reached
    int stage;                  // 1..32
    char date[24];              // when it was kept
};

ReplayRow rows[ROWS];
int row_count;
int unreadable_count;  // kept replays that could not be read, and are not listed
char unreadable[FILE_PATH_BYTES + 64];  // the first of them and why
Replay replay;
char note[128];

// `out` needs NAME_BYTES + 1 bytes, as a name may fill its field with no closing zero. Bytes
// outside printable ASCII become '?', so a control byte 7 shows as '?'.
void shown_name(const char* name, char* out) {
    int n = 0;
    for (; n < NAME_BYTES && name[n]; n++) out[n] = name[n] >= ' ' && name[n] <= '~' ? name[n] : '?';
    out[n] = 0;
}

void add_row(int place) {
    // The next free slot is filled in place and counted at the very end, so an early return leaves
    // it for the next place to reuse.
    ReplayRow& row = rows[row_count];
    const bool found = replay_path(chosen_stage_set(), place, row.path, sizeof row.path);
    struct stat info;
    // A place with no file is ordinary, so it is passed over without being counted as unreadable.
    if (!found || stat(row.path, &info) != 0) return;
    const ReplayProblem problem = load_replay(row.path, replay);
    if (problem != REPLAY_OK) {
        std::fprintf(stderr, "quelb: %s: %s; not listed\n", row.path, replay_problem_text(problem));
        // Each failure is counted and printed, but the text of the first one alone is kept for the
        // page.
        if (unreadable_count++ == 0)
            std::snprintf(unreadable, sizeof unreadable, "%s: %s", row.path, replay_problem_text(problem));
        return;
    }
    // The last game is tested first, as it has no entry in score_table. If a place holds 5000 and
    // its replay reached 4200, the replay belongs to another game and is left out without a note.
    if (place != LAST_GAME_ROW && replay.result.score != score_table[place].score) return;
    row.place = place;
    if (place == LAST_GAME_ROW) {
        std::snprintf(row.name, sizeof row.name, "Last game");
    } else {
        char name[NAME_BYTES + 1];
        shown_name(score_table[place].name, name);
        std::snprintf(row.name, sizeof row.name, "%d. %s", place + 1, name);
    }
    row.score = replay.result.score;
    row.stage = replay.result.stage + 1;
    // The date is the file's modification time in local time, not something read from the replay.
    std::strftime(row.date, sizeof row.date, "%Y-%m-%d %H:%M", std::localtime(&info.st_mtime));
    row_count++;
}

void list_replays() {
    // Both counts start again, since these variables outlast a visit to the page. One call for the
    // last game and one per place can fill ROWS entries at most.
    row_count = 0;
    unreadable_count = 0;
    add_row(LAST_GAME_ROW);
    for (int place = 0; place < SCORE_ENTRIES; place++) add_row(place);
}

void draw_replays(const MenuList& list) {
    draw_menu_page("REPLAYS", "Enter or a click watches; Esc or the right button goes back");
    menu_text("Game", NAME_X, HEADINGS_Y, PAGE_HEADING_COLOUR);
    textout_right_ex(back_buffer, font, "Score", SCORE_RIGHT_X, HEADINGS_Y, PAGE_HEADING_COLOUR, PAGE_GLYPHS_ONLY);
    menu_text("Stage", STAGE_X, HEADINGS_Y, PAGE_HEADING_COLOUR);
    menu_text("Played", DATE_X, HEADINGS_Y, PAGE_HEADING_COLOUR);
    draw_menu_bar(list);
    for (int n = 0; n < row_count; n++) {
        const ReplayRow& row = rows[n];
        const int y = menu_row_y(list, n) + TEXT_DY;
        char text[16];
        menu_text(row.name, NAME_X, y, PAGE_KEY_COLOUR);
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(row.score));
        textout_right_ex(back_buffer, font, text, SCORE_RIGHT_X, y, PAGE_TEXT_COLOUR, PAGE_GLYPHS_ONLY);
        std::snprintf(text, sizeof text, "%d", row.stage);
        menu_text(text, STAGE_X, y, PAGE_TEXT_COLOUR);
        menu_text(row.date, DATE_X, y, PAGE_HINT_COLOUR);
    }
    if (row_count == 0) menu_text_centre("No games kept yet: play one first.", ROWS_TOP + TEXT_DY, PAGE_TEXT_COLOUR);
    // The news of a failed watch comes before the count of unreadable files, as both use the same
    // line.
    if (note[0]) {
        menu_note(note);
    } else if (unreadable_count > 1) {
        char line[sizeof unreadable + 64];
        std::snprintf(line, sizeof line, "%d kept games could not be read, not listed; %s", unreadable_count, unreadable);
        menu_note(line);
    } else if (unreadable_count == 1) {
        char line[sizeof unreadable + 64];
        std::snprintf(line, sizeof line, "Not listed, could not be read: %s", unreadable);
        menu_note(line);
    }
}

void watch_row(const ReplayRow& row) {
    note[0] = 0;
    const ReplayProblem problem = load_replay(row.path, replay);
    if (problem == REPLAY_OK && watch_replay(replay) == REPLAY_OK) return;
    // If `problem` is still REPLAY_OK here, the file loaded but watch_replay did not return
    // REPLAY_OK, and the note gives the text for REPLAY_OTHER_LEVELS.
    std::snprintf(note, sizeof note, "%s: %s", row.name, replay_problem_text(problem == REPLAY_OK ? REPLAY_OTHER_LEVELS : problem));
}

}  // namespace

PageEnd run_replays_page() {
    note[0] = 0;
    list_replays();
    MenuList list = menu_list(row_count, ROWS_TOP, ROW_H, ROWS);
    start_menu_input();
    for (;;) {
        draw_replays(list);
        switch (menu_pass(list)) {
        case MENU_QUIT: return PAGE_QUIT;
        case MENU_BACK: return PAGE_BACK;
        case MENU_CHOOSE:
            // Enter can arrive with an empty list, where `selected` is 0 but rows[0] is not a
            // listed game. The break leaves the switch, and the page stays open.
            if (row_count == 0) break;
            watch_row(rows[list.selected]);
            // Keys and buttons used while watching must not act on this page.
            start_menu_input();
            break;
        default: break;
        }
    }
}
