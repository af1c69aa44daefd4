// The editing model: every change to the edited set goes through here, so it can be undone.
#include "editor/editing.h"

#include <cstdlib>
#include <cstring>

// Painting writes straight into the grid of the stage on show, and undo works from snapshots of
// it. Opening a stroke saves the grid; closing it compares the two and records a step holding both
// whole grids, so undo and redo only copy one back. Whole-stage changes run as strokes too. Undo,
// redo and a change of stage close an open stroke first, because the snapshot belongs to the stage
// then on show.
StageSet edited_set;
int edited_stage;
int brush_type = 1;
bool set_changed;
EditStep edit_history[UNDO_STEPS];
int history_count;
int history_done;

namespace {

constexpr int LAST_TYPE = 15;

StageLayout clipboard;
bool clipboard_full;

bool stroke_open;
int8_t stroke_before[GRID_CELLS];  // the stage's grid when the stroke began

int8_t* shown_grid() { return edited_set.stages[edited_stage].grid; }

void record_step(const int8_t before[GRID_CELLS]) {
    // A stroke that altered nothing leaves no step, and the steps that could be redone survive it.
    if (std::memcmp(before, shown_grid(), GRID_CELLS) == 0) return;
    history_count = history_done;  // a new change forgets what could have been redone
    // The count was just cut to the steps in effect, so the oldest is dropped only when all 256 of
    // them are.
    if (history_count == UNDO_STEPS) {
        std::memmove(edit_history, edit_history + 1, sizeof edit_history[0] * (UNDO_STEPS - 1));
        history_count--;
    }
    EditStep& step = edit_history[history_count++];
    step.stage = static_cast<int8_t>(edited_stage);
    std::memcpy(step.before, before, GRID_CELLS);
    std::memcpy(step.after, shown_grid(), GRID_CELLS);
    history_done = history_count;
    set_changed = true;
}

bool inside(int col, int row) { return col >= 0 && col < GRID_COLS && row >= 0 && row < GRID_ROWS; }

// A whole-stage change: the grid is rewritten from a copy of itself.
void change_whole_stage(void (*change)(const int8_t* old_grid, int8_t* grid)) {
    // With a stroke already open this does nothing, and the stroke and the change then become one
    // undo step.
    begin_stroke();
    int8_t old_grid[GRID_CELLS];
    std::memcpy(old_grid, shown_grid(), GRID_CELLS);
    change(old_grid, shown_grid());
    end_stroke();
}

int shift_cols, shift_rows;  // the move shift_stage asks of move_cells

void move_cells(const int8_t* old_grid, int8_t* grid) {
    // Cells that no brick moves into must end up empty: with shift_cols 1, column 0 is left clear
    // and the last column is dropped.
    std::memset(grid, 0, GRID_CELLS);
    for (int c = 0; c < GRID_COLS; c++)
        for (int r = 0; r < GRID_ROWS; r++)
            if (inside(c + shift_cols, r + shift_rows))
                grid[grid_index(c + shift_cols, r + shift_rows)] = old_grid[grid_index(c, r)];
}

void flip_rows(const int8_t* old_grid, int8_t* grid) {
    for (int c = 0; c < GRID_COLS; c++)
        for (int r = 0; r < GRID_ROWS; r++) grid[grid_index(c, r)] = old_grid[grid_index(c, GRID_ROWS - 1 - r)];
}

void empty_cells(const int8_t*, int8_t* grid) { std::memset(grid, 0, GRID_CELLS); }

void clipboard_cells(const int8_t*, int8_t* grid) { std::memcpy(grid, clipboard.grid, GRID_CELLS); }

}  // namespace

void start_editing(const StageSet& set) {
    edited_set = set;
    edited_stage = 0;
    brush_type = 1;
    set_changed = false;
    history_count = history_done = 0;
    clipboard_full = false;
    stroke_open = false;
}

void begin_stroke() {
    if (stroke_open) return;
    std::memcpy(stroke_before, shown_grid(), GRID_CELLS);
    stroke_open = true;
}

void end_stroke() {
    if (!stroke_open) return;
    stroke_open = false;
    record_step(stroke_before);
}

void paint_line(int col0, int row0, int col1, int row1, int type) {
    bool own_stroke = !stroke_open;
    begin_stroke();
    int dc = std::abs(col1 - col0), dr = std::abs(row1 - row0);
    int step_c = col0 < col1 ? 1 : -1, step_r = row0 < row1 ? 1 : -1;
    // The error term decides which axis steps next. From (0,0) to (3,1) it starts at 3 - 1 = 2 and
    // the cells are (0,0), (1,0), (2,1), (3,1). Both tests below use the value from before either
    // step, so one pass can move diagonally.
    int error = dc - dr;
    for (int c = col0, r = row0;;) {
        if (inside(c, r)) shown_grid()[grid_index(c, r)] = static_cast<int8_t>(type);
        if (c == col1 && r == row1) break;
        int twice = 2 * error;
        if (twice > -dr) {
            error -= dr;
            c += step_c;
        }
        if (twice < dc) {
            error += dc;
            r += step_r;
        }
    }
    if (own_stroke) end_stroke();
}

void pick_cell(int col, int row) {
    if (!inside(col, row)) return;
    int type = shown_grid()[grid_index(col, row)];
    if (type > 0 && type <= LAST_TYPE) brush_type = type;
}

void clear_stage() { change_whole_stage(empty_cells); }

void copy_stage() {
    // The whole layout is kept, but pasting takes only its grid, so the target stage keeps its
    // name.
    clipboard = edited_set.stages[edited_stage];
    clipboard_full = true;
}

void paste_stage() {
    if (clipboard_full) change_whole_stage(clipboard_cells);
}

void mirror_stage() { change_whole_stage(flip_rows); }

void shift_stage(int cols, int rows) {
    shift_cols = cols;
    shift_rows = rows;
    change_whole_stage(move_cells);
}

bool undo_edit() {
    // A stroke still open becomes the newest step, and so the one undone here.
    end_stroke();
    if (history_done == 0) return false;
    const EditStep& step = edit_history[--history_done];
    // Must come before the copy, since shown_grid() follows edited_stage.
    edited_stage = step.stage;
    std::memcpy(shown_grid(), step.before, GRID_CELLS);
    set_changed = true;
    return true;
}

bool redo_edit() {
    // If this records a step, nothing is left to redo.
    end_stroke();
    if (history_done == history_count) return false;
    const EditStep& step = edit_history[history_done++];
    edited_stage = step.stage;
    std::memcpy(shown_grid(), step.after, GRID_CELLS);
    set_changed = true;
    return true;
}

void show_stage(int stage) {
    end_stroke();
    edited_stage = stage < 0 ? 0 : stage >= STAGE_COUNT ? STAGE_COUNT - 1 : stage;
}
