// The editor's loop and its answers to the keys and the mouse.
#include "editor/editor.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

#include "base/file_places.h"
#include "base/play_constants.h"
#include "base/state.h"
#include "settings/settings.h"
#include "base/ticks.h"
#include "display/display.h"
#include "display/quit_prompt.h"
#include "display/window_events.h"
#include "display/input.h"
#include "display/release_wait.h"
#include "editor/editing.h"
#include "editor/editor_buttons.h"
#include "editor/editor_screen.h"
#include "editor/palette.h"
#include "game/game_loop.h"
#include "game/screen_loop.h"
#include "settings/display_keys.h"
#include "stages/chosen_set.h"
#include "stages/levels.h"
#include "stages/scenery.h"
#include "stages/stage_set_file.h"

namespace {

constexpr int SAVED_COLOUR = 0x00E100, FAILED_COLOUR = 0xFF4040, NEWS_COLOUR = 0xFFE500;
constexpr int ASCII_MASK = 0xFF;
constexpr int FIRST_PRINTABLE = 32, LAST_PRINTABLE = 126;

StageSet opened_set;
char path_buffer[FILE_PATH_BYTES];

bool stroke_going;       // a button is held on the field
int stroke_col, stroke_row;  // the last cell the stroke painted
int held_buttons;        // buttons pressed on the field or the palette and not let go yet

enum Asking { ASKING_NOTHING, ASKING_LEAVE, ASKING_STAGE_NUMBER, ASKING_STAGE_NAME };
Asking asking = ASKING_NOTHING;
char typed[STAGE_NAME_BYTES];  // the stage number or name being typed
bool leaving;
bool left_by_close;  // the close button asked to leave: leaving then ends the program

int pointer_x() { return picture_mouse_x(); }
int pointer_y() { return picture_mouse_y(); }

bool on_field(int x, int y) { return x >= 0 && x < FIELD_W && y >= FIELD_TOP && y < FIELD_BOTTOM; }

void follow_mouse() {
    int x = pointer_x(), y = pointer_y(), buttons = held_buttons;
    if (asking != ASKING_NOTHING) return;
    int col = x / CELL_W, row = (y - FIELD_TOP) / CELL_H;
    if (buttons & (MOUSE_BUTTON_1 | MOUSE_BUTTON_2)) {
        int type = buttons & MOUSE_BUTTON_1 ? brush_type : 0;
        if (on_field(x, y)) {
            if (!stroke_going) {
                begin_stroke();
                stroke_col = col;
                stroke_row = row;
                stroke_going = true;
            }
            paint_line(stroke_col, stroke_row, col, row, type);
            stroke_col = col;
            stroke_row = row;
        } else if (!stroke_going && (buttons & MOUSE_BUTTON_1) && palette_type_at(x, y)) {
            brush_type = palette_type_at(x, y);
        }
    } else if (stroke_going) {
        end_stroke();
        stroke_going = false;
    }
    if ((buttons & MOUSE_BUTTON_3) && on_field(x, y)) pick_cell(col, row);
}

void type_into(int ascii, int scancode, int longest) {
    int length = static_cast<int>(std::strlen(typed));
    if (scancode == KEY_BACKSPACE && length > 0) typed[length - 1] = 0;
    if (ascii >= FIRST_PRINTABLE && ascii <= LAST_PRINTABLE && length < longest) {
        typed[length] = static_cast<char>(ascii);
        typed[length + 1] = 0;
    }
}

void answer_question(int ascii, int scancode) {
    if (asking == ASKING_LEAVE) {
        if (scancode == KEY_Y) {
            if (save_edited_set()) leaving = true;
            asking = ASKING_NOTHING;
        } else if (scancode == KEY_N) {
            leaving = true;
        } else if (scancode == KEY_ESC) {
            asking = ASKING_NOTHING;
            left_by_close = false;
        }
        return;
    }
    if (scancode == KEY_ESC) {
        asking = ASKING_NOTHING;
        return;
    }
    if (scancode == KEY_ENTER) {
        if (asking == ASKING_STAGE_NUMBER) {
            int number = 0;
            if (std::sscanf(typed, "%d", &number) == 1) show_stage(number - 1);
        } else {
            int length = static_cast<int>(std::strlen(typed));
            while (length > 0 && typed[length - 1] == ' ') typed[--length] = 0;
            const char* name = typed;
            while (*name == ' ') name++;
            StageLayout& stage = edited_set.stages[edited_stage];
            if (std::strcmp(stage.name, name) != 0) {
                std::snprintf(stage.name, sizeof stage.name, "%s", name);
                set_changed = true;
            }
        }
        asking = ASKING_NOTHING;
        return;
    }
    if (asking == ASKING_STAGE_NUMBER && (ascii < '0' || ascii > '9') && scancode != KEY_BACKSPACE) return;
    type_into(ascii, scancode, asking == ASKING_STAGE_NUMBER ? 2 : STAGE_NAME_BYTES - 1);
}

void ask(Asking question, const char* start) {
    asking = question;
    std::snprintf(typed, sizeof typed, "%s", start);
}

bool answer_control_key(int scancode) {
    switch (scancode) {
    case KEY_S: save_edited_set(); return true;
    case KEY_Z: if (!undo_edit()) say_in_editor(NEWS_COLOUR, "Nothing to undo"); return true;
    case KEY_Y: if (!redo_edit()) say_in_editor(NEWS_COLOUR, "Nothing to redo"); return true;
    case KEY_C:
        copy_stage();
        say_in_editor(NEWS_COLOUR, "Stage %d copied", edited_stage + 1);
        return true;
    case KEY_V: paste_stage(); return true;
    default: return false;
    }
}

void answer_key(int ascii, int scancode) {
    if (asking != ASKING_NOTHING) {
        answer_question(ascii, scancode);
        return;
    }
    // A letter typed with Ctrl held arrives as its control code, even when Ctrl is let go
    // before the key is read.
    bool control = ascii > 0 && ascii < FIRST_PRINTABLE && scancode >= KEY_A && scancode <= KEY_Z;
    if (control || input_ctrl_held()) {
        answer_control_key(scancode);
        return;
    }
    if (scancode >= KEY_1 && scancode <= KEY_9) brush_type = scancode - KEY_1 + 1;
    if (scancode >= KEY_A && scancode <= KEY_F) brush_type = scancode - KEY_A + 10;
    switch (scancode) {
    case KEY_PGUP: show_stage(edited_stage - 1); break;
    case KEY_PGDN: show_stage(edited_stage + 1); break;
    case KEY_HOME: show_stage(0); break;
    case KEY_END: show_stage(STAGE_COUNT - 1); break;
    case KEY_N: ask(ASKING_STAGE_NUMBER, ""); break;
    case KEY_R: ask(ASKING_STAGE_NAME, edited_set.stages[edited_stage].name); break;
    case KEY_G: grid_shown = !grid_shown; break;
    case KEY_H: case KEY_F1: help_shown = !help_shown; break;
    case KEY_M: mirror_stage(); break;
    case KEY_DEL: clear_stage(); break;
    case KEY_LEFT: shift_stage(-1, 0); break;
    case KEY_RIGHT: shift_stage(1, 0); break;
    case KEY_UP: shift_stage(0, -1); break;
    case KEY_DOWN: shift_stage(0, 1); break;
    case KEY_P: {
        int x = pointer_x(), y = pointer_y();
        if (on_field(x, y)) pick_cell(x / CELL_W, (y - FIELD_TOP) / CELL_H);
        break;
    }
    case KEY_T: test_play(); break;
    case KEY_ESC:
        end_stroke();  // a stroke still held counts as a change
        if (set_changed)
            asking = ASKING_LEAVE;
        else
            leaving = true;
        break;
    default: break;
    }
}

void draw_question() {
    char line[64];
    switch (asking) {
    case ASKING_LEAVE:
        draw_editor_question("The set has changes that are not saved.", "Y: save and leave  N: leave  Esc: stay");
        break;
    case ASKING_STAGE_NUMBER:
        std::snprintf(line, sizeof line, "Stage number (1-%d): %s_", STAGE_COUNT, typed);
        draw_editor_question(line, "Enter: go  Esc: stay");
        break;
    case ASKING_STAGE_NAME:
        std::snprintf(line, sizeof line, "Name of stage %d: %s_", edited_stage + 1, typed);
        draw_editor_question(line, "Enter: keep  Esc: as it was");
        break;
    default: break;
    }
}

// The window's close button: leaving as Escape does; the question about unsaved changes needs
// its answer (Y, N or Esc), so a second close loses nothing.
void answer_close_button() {
    end_stroke();  // a stroke still held counts as a change
    stroke_going = false;
    left_by_close = true;
    if (set_changed)
        asking = ASKING_LEAVE;
    else
        leaving = true;
}


}  // namespace

namespace {

void open_opened_set(const char* path) {
    std::snprintf(path_buffer, sizeof path_buffer, "%s", path);
    edited_path = path_buffer;
    editing_own_set = is_game_level_file(path);
    start_editing(opened_set);
    asking = ASKING_NOTHING;
    leaving = false;
    left_by_close = false;
    stroke_going = false;
    rebuild_scenery = true;
}

}  // namespace

bool open_set_for_editing(const char* path, char* message, size_t message_size) {
    SetFileResult result = read_stage_set_file(path, opened_set, message, message_size);
    if (result == SET_REFUSED) return false;
    if (result == SET_MISSING) std::memset(&opened_set, 0, sizeof opened_set);
    open_opened_set(path);
    if (result == SET_MISSING) say_in_editor(NEWS_COLOUR, "A new set of %d empty stages", STAGE_COUNT);
    return true;
}

void open_copy_for_editing(const StageSet& set, const char* path) {
    opened_set = set;
    open_opened_set(path);
    const char* slash = std::strrchr(path, '/');
    say_in_editor(NEWS_COLOUR, "A copy of the game's own stages; Ctrl+S keeps it as %s", slash ? slash + 1 : path);
}

bool save_edited_set() {
    end_stroke();
    char message[FILE_PATH_BYTES + 64];
    if (!save_stage_set_file(edited_path, edited_set, message, sizeof message)) {
        std::fprintf(stderr, "quelb: %s\n", message);
        say_in_editor(FAILED_COLOUR, "%s", message);
        return false;
    }
    set_changed = false;
    char text_path[FILE_PATH_BYTES];
    text_path_of(edited_path, text_path, sizeof text_path);
    say_in_editor(SAVED_COLOUR, "Saved, with the text form in %s", text_path);
    return true;
}

void test_play() {
    end_stroke();
    stroke_going = false;
    const StageSet* played_before = levels_in_memory;  // a set chosen in the menu stays chosen
    levels_in_memory = &edited_set;
    game_assists = chosen_assists();
    start_new_game();
    current_stage = static_cast<uint16_t>(edited_stage);
    build_stage_scenery();
    forget_focus_loss();  // a switch away while editing is over: the test play starts running
    play_game();
    levels_in_memory = played_before;
    // Left from the close button's prompt: the editor leaves in turn, asking first if need be.
    if (program_ending) {
        program_ending = false;
        answer_close_button();
    }
    score = 0;  // a test game is never offered to the top ten
    rebuild_scenery = true;
    input_forget_typed_keys();
    wait_until_buttons_up();
    discard_waiting_ticks();
    held_buttons = 0;
    start_events();  // what ended the test play does nothing in the editor
    say_in_editor(NEWS_COLOUR, "Back from the test play of stage %d", edited_stage + 1);
}

namespace {

// A button of the bar or of a question's answers: what its key would do.
void do_action(EditorAction action) {
    switch (action) {
    case EDIT_STAGE_BEFORE: show_stage(edited_stage - 1); break;
    case EDIT_STAGE_AFTER: show_stage(edited_stage + 1); break;
    case EDIT_TEST_PLAY: test_play(); break;
    case EDIT_SAVE: save_edited_set(); break;
    case EDIT_UNDO: answer_control_key(KEY_Z); break;
    case EDIT_REDO: answer_control_key(KEY_Y); break;
    case EDIT_KEYS: help_shown = !help_shown; break;
    case EDIT_LEAVE: answer_key(0, KEY_ESC); break;
    case EDIT_SAVE_AND_LEAVE: answer_question(0, KEY_Y); break;
    case EDIT_LEAVE_UNSAVED: answer_question(0, KEY_N); break;
    case EDIT_STAY: case EDIT_CANCEL: answer_question(0, KEY_ESC); break;
    case EDIT_OK: answer_question(0, KEY_ENTER); break;
    default: break;
    }
}

bool editor_respond(const InputEvent& event) {
    switch (event.kind) {
    case EVENT_KEY: answer_key(event.character <= ASCII_MASK ? event.character : 0, event.scancode); break;
    case EVENT_CLOSE: answer_close_button(); break;
    case EVENT_BUTTON: {
        const EditorAction action = editor_button_clicked(event, asking != ASKING_NOTHING, asking == ASKING_LEAVE);
        if (action != EDIT_NOTHING) do_action(action);
        else if (asking == ASKING_NOTHING) held_buttons |= event.button;  // a stroke or a pick
        break;
    }
    case EVENT_BUTTON_UP: held_buttons &= ~event.button; break;
    default: break;
    }
    return true;
}

// Painting follows the pointer while a button is held, so it goes on every pass.
void editor_tick() { follow_mouse(); }

void editor_draw() {
    draw_editor(pointer_x(), pointer_y());
    if (asking == ASKING_NOTHING) draw_editor_bar(pointer_x(), pointer_y());
    draw_question();
    if (asking != ASKING_NOTHING) draw_question_buttons(asking == ASKING_LEAVE, pointer_x(), pointer_y());
    draw_editor_pointer(pointer_x(), pointer_y());
}

bool editor_done() { return leaving; }

// The editor draws its own pointer, a cross over the cells.
constexpr Screen EDITOR_SCREEN = {SCREEN_EDITOR, editor_respond, editor_tick, editor_draw, editor_done, false, true, false, 0};

}  // namespace

void run_editor() {
    discard_waiting_ticks();
    held_buttons = 0;
    run_screen(EDITOR_SCREEN);
    // Left from the close button: the program ends too, even when the editor was opened from
    // the menu.
    if (left_by_close) program_ending = true;
}
