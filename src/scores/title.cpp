// The title screen between games, the name entry for a new best score and the top-ten table.
#include "scores/title.h"

#include <cstdio>
#include <cstring>

#include "base/catalogue.h"
#include "base/play_constants.h"
#include "base/resources.h"
#include "base/save_failure.h"
#include "base/state.h"
#include "base/ticks.h"
#include "base/version.h"
#include "display/display.h"
#include "display/input_events.h"
#include "display/input.h"
#include "display/release_wait.h"
#include "display/pointer_hold.h"
#include "display/quit_prompt.h"
#include "display/text_fit.h"
#include "display/window_events.h"
#include "game/pause.h"
#include "game/screen_loop.h"
#include "help/help_page.h"
#include "replay/top_ten_replays.h"
#include "scores/score_table.h"
#include "scores/set_label.h"
#include "settings/display_keys.h"
#include "settings/settings.h"
#include "stages/layer_draw.h"

namespace {

constexpr int GLYPHS_ONLY = -1;

constexpr int CLICK_X = 320, CLICK_Y = 400;
constexpr int CLICK_COLOUR = 0xFFFFFF;
constexpr int TABLE_X = 248, TABLE_Y = 222;
constexpr int TITLE_X = 200, TITLE_Y = 100;
constexpr int VERSION_X = 442, VERSION_Y = 140;
constexpr int VERSION_COLOUR = 0x686868;

// The table's rows, relative to the right edge of the rank numbers and the first row's top.
constexpr int ROW_SPACING = 12;
constexpr int RANK_COLOUR = 0xFF0000;
constexpr int NAME_OFFSET = 82;
constexpr int NAME_COLOUR = 0x00E100;
constexpr int SCORE_RIGHT_OFFSET = 80;
constexpr int SCORE_COLOUR = 0xFFFFFF;
constexpr int SCORE_SHADOW_COLOUR = 0xFF0000;
constexpr int RULE_LEFT_OFFSET = -2, RULE_RIGHT_OFFSET = 78, RULE_DROP = 8;
constexpr int RULE_COLOUR = 0x00001F;
constexpr int HEADING_OFFSET_X = 34, HEADING_OFFSET_Y = -20;
constexpr int HEADING_COLOUR = 0xFF0000;

// The name entry, on the screen over the title frame, in the pending entry's name column.
constexpr int PROMPT_X = 275, PROMPT_Y = 202;
constexpr int PROMPT_COLOUR = 0xFF0000;
constexpr int ENTRY_X = TABLE_X + NAME_OFFSET;
constexpr int ENTRY_COLOUR = 0xFFFFFF;
constexpr int MAX_NAME_CHARS = NAME_BYTES - 1;
constexpr int FIRST_PRINTABLE = 32, LAST_PRINTABLE = 126;

// Saves that failed and refusals, said under the table (the latest last) until the next game
// starts.
constexpr int NOTICE_X = 320, NOTICE_Y = 440, NOTICE_LINE = 12;
constexpr int NOTICE_COLOUR = 0xFF4040;
constexpr int NOTICE_W = SCREEN_W_PX - 16;
char shown_notices[NOTICES_KEPT][NOTICE_BYTES];
int shown_count;

void take_notices() {
    static char fitted[NOTICE_BYTES];
    while (const char* notice = take_save_failure_notice()) {
        fit_text(notice, NOTICE_W, fitted, sizeof fitted);
        bool shown = false;
        for (int n = 0; n < shown_count; n++) shown = shown || std::strcmp(shown_notices[n], fitted) == 0;
        if (shown) continue;
        if (shown_count == NOTICES_KEPT) {
            std::memmove(shown_notices[0], shown_notices[1], sizeof shown_notices - sizeof shown_notices[0]);
            shown_count--;
        }
        std::memcpy(shown_notices[shown_count++], fitted, sizeof fitted);
    }
}

void draw_save_notice() {
    take_notices();
    for (int n = 0; n < shown_count; n++)
        textout_centre_ex(back_buffer, font, shown_notices[n], NOTICE_X, NOTICE_Y + NOTICE_LINE * n, NOTICE_COLOUR,
                          GLYPHS_ONLY);
}

void draw_typed_name(const char* name_buffer, int row_y) {
    textprintf_ex(screen, font, ENTRY_X, row_y, ENTRY_COLOUR, OPAQUE, "%s<", name_buffer);
    show_picture();
}

// The hint at the title picture's foot: a click on its first part opens the menu, on its last
// the help page. Its cells, on the screen.
constexpr int HINT_CHAR_W = 8;
constexpr int HINT_LEFT = TITLE_X + TITLE_HINT_CENTRE_X - HINT_CHAR_W * (sizeof TITLE_HINT - 1) / 2;
constexpr int HINT_TOP = TITLE_Y + TITLE_HINT_Y, HINT_BOTTOM = HINT_TOP + 7;
constexpr int HINT_MENU_RIGHT = HINT_LEFT + HINT_CHAR_W * TITLE_HINT_MENU_CHARS - 1;
constexpr int HINT_HELP_LEFT = HINT_LEFT + HINT_CHAR_W * TITLE_HINT_HELP_FIRST;
constexpr int HINT_RIGHT = HINT_LEFT + HINT_CHAR_W * static_cast<int>(sizeof TITLE_HINT - 1) - 1;
// A click this near the words still counts: across, to the gap between the hint's two parts;
// up and down, halfway to "Click to start" and to the screen's foot.
constexpr int HINT_SLACK = 3, HINT_LINE_SLACK = 10;

bool on_hint_line(const InputEvent& event) {
    return event.y >= HINT_TOP - HINT_LINE_SLACK && event.y <= HINT_BOTTOM + HINT_LINE_SLACK;
}

enum TitleClick { CLICK_NOTHING, CLICK_PLAY, CLICK_MENU, CLICK_HELP };

// What the mouse asked since the last pass: the left button starts a game, except on the hint,
// which opens what it names; the right button opens the menu.
TitleClick read_title_clicks() {
    gather_events(GATHER_MOUSE);
    TitleClick asked = CLICK_NOTHING;
    for (InputEvent event; asked == CLICK_NOTHING && take_event(&event);) {
        if (event.kind != EVENT_BUTTON) continue;
        if (event.button == MOUSE_BUTTON_2) asked = CLICK_MENU;
        if (event.button != MOUSE_BUTTON_1) continue;
        if (on_hint_line(event) && event.x >= HINT_LEFT - HINT_SLACK && event.x <= HINT_MENU_RIGHT + HINT_SLACK)
            asked = CLICK_MENU;
        else if (on_hint_line(event) && event.x >= HINT_HELP_LEFT - HINT_SLACK && event.x <= HINT_RIGHT + HINT_SLACK)
            asked = CLICK_HELP;
        else
            asked = CLICK_PLAY;
    }
    if (asked != CLICK_NOTHING) {
        forget_events();
        wait_until_buttons_up();  // the click opens one thing only
        discard_waiting_ticks();
    }
    return asked;
}

bool menu_keys_down() { return input_key_down(KEY_M) || input_key_down(KEY_F2); }

TitleChoice title_loop(int pending_entry) {
    hold_pointer(false);
    hide_pointer();
    // A button still held from the game (the last click before the ball was lost) starts
    // nothing: the name entry and the title wait for a new click.
    start_events(GATHER_MOUSE);
    for (;;) {
        wait_for_tick();
        draw_title_frame();
        if (pointer_to_draw(picture_mouse_x(), picture_mouse_y()))
            draw_game_pointer(back_buffer, picture_mouse_x(), picture_mouse_y());
        check_title_display_keys();
        show_frame();
        if (pending_entry >= 0) {
            enter_name(pending_entry);
            save_score_table();  // now, so no way of leaving loses the name
        }
        if (!program_ending) watch_top_ten_replay_on_key();
        clear_to_color(back_buffer, BACKGROUND_COLOUR);
        if (!program_ending && input_key_down(KEY_F1)) show_help_page();
        if (program_ending) return TITLE_QUIT;
        if (menu_keys_down()) return TITLE_MENU;
        if (quit_prompt()) return TITLE_QUIT;
        const TitleClick click = read_title_clicks();
        if (click == CLICK_MENU) return TITLE_MENU;
        if (click == CLICK_HELP) show_help_page();
        if (click == CLICK_PLAY) break;
    }
    shown_count = 0;
    forget_focus_loss();  // the game starts in the window the player came back to
    return TITLE_PLAY;
}

}  // namespace

TitleChoice title_screen() {
    int pending_entry = insert_score();
    keep_top_ten_replay(pending_entry);
    // Leaving from the close button: a score that made the table keeps its place, under the
    // placeholder name.
    if (program_ending) return TITLE_QUIT;
    return title_loop(pending_entry);
}

TitleChoice title_screen_again() { return title_loop(-1); }

void draw_title_frame() {
    clear_to_color(back_buffer, BACKGROUND_COLOUR);
    textprintf_centre_ex(back_buffer, font, CLICK_X, CLICK_Y, CLICK_COLOUR, OPAQUE, "Click to start");
    draw_top_ten(TABLE_X, TABLE_Y);
    draw_set_label();
    draw_save_notice();
    draw_layer(back_buffer, res_bitmap(OBJ_TITLE), TITLE_X, TITLE_Y);
    textout_ex(back_buffer, font, QUELB_TITLE_VERSION, VERSION_X, VERSION_Y, VERSION_COLOUR, GLYPHS_ONLY);
}

void enter_name(int& pending_entry) {
    int row_y = TABLE_Y + ROW_SPACING * pending_entry;
    textout_ex(screen, font, "ENTER YOUR NAME", PROMPT_X, PROMPT_Y, PROMPT_COLOUR, OPAQUE);
    textprintf_ex(screen, font, ENTRY_X, row_y, ENTRY_COLOUR, OPAQUE, "<");
    show_picture();

    char name_buffer[NAME_BYTES] = {};
    int count = 0;
    bool done = false;
    // Enter only closes the entry once the buffer is empty, so keys typed after it still count.
    for (;;) {
        listen_while_waiting();  // a signal to leave is heard while the player types
        while (input_keypressed()) {
            wait_for_tick();
            // The whole character: readkey would fold one beyond Latin-1 into '^'.
            int scancode = 0;
            int c = input_ureadkey(&scancode);
            if (c >= FIRST_PRINTABLE && c <= LAST_PRINTABLE && count < MAX_NAME_CHARS) {
                name_buffer[count] = static_cast<char>(c);
                name_buffer[count + 1] = 0;
                draw_typed_name(name_buffer, row_y);
                count++;
            } else if (scancode == KEY_BACKSPACE) {
                if (count > 0) count--;
                name_buffer[count] = 0;
                textprintf_ex(screen, font, ENTRY_X, row_y, ENTRY_COLOUR, OPAQUE,
                              "                ");
                draw_typed_name(name_buffer, row_y);
            } else if (scancode == KEY_ENTER) {
                done = true;
            }
        }
        if (done) break;
        // Leaving from here keeps the name typed so far, or the placeholder when none is.
        if (close_prompt()) {
            if (count == 0) std::memcpy(name_buffer, score_table[pending_entry].name, NAME_BYTES);
            break;
        }
        rest(1);  // nobody typing: wait as every other waiting loop does, not on a whole core
    }
    std::memcpy(score_table[pending_entry].name, name_buffer, NAME_BYTES);
    pending_entry = -1;
    discard_waiting_ticks();  // typing is not title time
}

void draw_top_ten(int x, int y) {
    for (int r = 0; r < SCORE_ENTRIES; r++) {
        int row_y = y + ROW_SPACING * r;
        const ScoreEntry& entry = score_table[r];
        textprintf_right_ex(back_buffer, font, x, row_y, RANK_COLOUR, OPAQUE, "%i.", r + 1);
        // A name read from the file may fill all 16 bytes without a zero byte and hold any
        // byte. Each shows as one cell: bytes that cannot be typed show as '?', so the text
        // never depends on how the library would decode them.
        char shown[NAME_BYTES + 1];
        int length = 0;
        for (; length < NAME_BYTES && entry.name[length]; length++) {
            unsigned char c = static_cast<unsigned char>(entry.name[length]);
            shown[length] = c >= FIRST_PRINTABLE && c <= LAST_PRINTABLE ? static_cast<char>(c) : '?';
        }
        shown[length] = 0;
        textout_ex(back_buffer, font, shown, x + NAME_OFFSET, row_y, NAME_COLOUR, GLYPHS_ONLY);
        textprintf_right_ex(back_buffer, font, x + SCORE_RIGHT_OFFSET, row_y + 1,
                            SCORE_SHADOW_COLOUR, GLYPHS_ONLY, "%u", static_cast<unsigned>(entry.score));
        textprintf_right_ex(back_buffer, font, x + SCORE_RIGHT_OFFSET, row_y, SCORE_COLOUR,
                            GLYPHS_ONLY, "%u", static_cast<unsigned>(entry.score));
        hline(back_buffer, x + RULE_LEFT_OFFSET, row_y + RULE_DROP, x + RULE_RIGHT_OFFSET,
              RULE_COLOUR);
    }
    // The assisted games' own table says so, centred where the other's heading stands.
    const char* heading = assisted_play() ? "** ASSISTED TOP TEN **" : "** TOP TEN **";
    const int wider = text_length(font, heading) - text_length(font, "** TOP TEN **");
    textout_ex(back_buffer, font, heading, x + HEADING_OFFSET_X - wider / 2, y + HEADING_OFFSET_Y,
               HEADING_COLOUR, GLYPHS_ONLY);
}
