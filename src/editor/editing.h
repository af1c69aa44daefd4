// The editing model: the set being edited, the stage on show, the brush, and the undo history.
#pragma once

#include <cstdint>

#include "stages/stage_set.h"

constexpr int UNDO_STEPS = 256;  // the oldest step is forgotten when a new one does not fit

// One undoable change: a stage's grid before and after.
struct EditStep {
    int8_t stage;                // 0..31
    int8_t before[GRID_CELLS];   // the grid as it was
    int8_t after[GRID_CELLS];    // the grid as the change left it
};

extern StageSet edited_set;        // the 32 stages being edited
extern int edited_stage;           // 0..31, the stage on show
extern int brush_type;             // 1..15, what the left button paints
extern bool set_changed;           // edits since the set was opened or saved
extern EditStep edit_history[UNDO_STEPS];
extern int history_count;          // steps recorded, 0..UNDO_STEPS
extern int history_done;           // of those, the steps in effect; the rest can be redone

// Empties the whole set, the history and the clipboard; stage 1 on show.
void start_editing(const StageSet& set);

// Strokes: a press starts one, every cell painted until the release belongs to it, and the
// whole stroke is one undo step.
void begin_stroke();
void end_stroke();
// Paints `type` (0 empties) into every cell of the straight line between two cells of the
// stage on show; cells outside the grid are skipped. Works inside a stroke or makes its own.
void paint_line(int col0, int row0, int col1, int row1, int type);
// Makes the type in the cell the brush; an empty cell or one outside the grid changes nothing.
void pick_cell(int col, int row);

void clear_stage();
void copy_stage();
void paste_stage();         // nothing happens before a copy
void mirror_stage();        // top row to bottom row and back
void shift_stage(int cols, int rows);  // bricks pushed off the grid are dropped

bool undo_edit();  // false when there is nothing to undo; shows the stage it changed
bool redo_edit();

void show_stage(int stage);  // clamped to 0..31
