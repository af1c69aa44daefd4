// Drawing the editor: the field through the game's own scenery, then the editor's marks on it.
#include "editor/editor_screen.h"

#include <allegro.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/file_places.h"
#include "base/state.h"
#include "display/text_fit.h"
#include "editor/editing.h"
#include "editor/palette.h"
#include "stages/level_text.h"
#include "stages/played_stages.h"
#include "stages/scenery.h"
#include "stages/stage_rules.h"

bool grid_shown = true;
bool help_shown;
char editor_note[96];
int editor_note_colour;
// Draws the note still has to live: say_in_editor sets it, and draw_editor takes one off at its
// end.
int editor_note_frames;
// Borrowed, not copied: the text it points to must outlive the editor's drawing.
const char* edited_path = "";
bool editing_own_set;
// Set by other code when the layers may no longer show the edited grid though the grid itself is
// unchanged, as after a test play. Cleared once the scenery is built.
bool rebuild_scenery = true;

namespace {

// As the background colour, -1 makes Allegro's text routines leave the pixels between the strokes
// alone.
constexpr int GLYPHS_ONLY = -1;
constexpr int LINE1_Y = 2, LINE2_Y = 12, LINE3_Y = 22;
constexpr int TEXT_LEFT = 4;
constexpr int TEXT_RIGHT = SCREEN_W_PX - 4;
constexpr int PATH_W = 40 * 8;  // the set's path, right of the stage's number and name
constexpr int TEXT_COLOUR = 0xFFFFFF;
constexpr int DIM_COLOUR = 0xA0A0A0;
constexpr int GOOD_COLOUR = 0x00E100;
constexpr int BAD_COLOUR = 0xFF4040;
constexpr int GRID_COLOUR = 0x505050;
constexpr int KEEP_FREE_COLOUR = 0x3060C0;  // the paddle's and barrier's columns
constexpr int PROBLEM_COLOUR = 0xFF0000;
constexpr int POINTER_COLOUR = 0xFFFFFF;
constexpr int POINTER_EDGE_COLOUR = 0x000000;
constexpr int POINTER_ARM = 6;
// 640 / 8 - 1 = 79 characters of 8 pixels; from TEXT_LEFT they end at 4 + 632 = 636, which is
// TEXT_RIGHT.
constexpr int CHARS_PER_LINE = SCREEN_W_PX / 8 - 1;
constexpr int EDITOR_BARRIER_HITS = 1;  // the barrier stands while a stage is edited

constexpr int BOX_LEFT = 120, BOX_RIGHT = 520;
constexpr int BOX_COLOUR = 0x000000, BOX_FRAME_COLOUR = 0xFFFFFF;

constexpr const char* HELP_LINES[] = {
    "Left button: paint    Right: empty    Middle or P: pick",
    "1-9, A-F: brush       click the strip: brush",
    "PgUp/PgDn, Home/End: stage    N: stage by number",
    "Ctrl+Z: undo   Ctrl+Y: redo   Del: clear stage",
    "Ctrl+C / Ctrl+V: copy / paste the stage",
    "M: mirror top-bottom    arrows: shift one cell",
    "G: grid    T: test play    Ctrl+S: save",
    "R: name the stage    Esc: leave    F1 or H: this help",
};

// Filled anew by draw_editor on each draw, before the marks and the info lines read it.
StageCheck check;
int8_t built_grid[GRID_CELLS];  // what the layers show
// -1 matches no stage, so nothing counts as built at the start.
int built_stage = -1;

// Compares the edited grid with a copy of the one last built, so painting, undo and paste need not
// report their changes: a differing cell or another stage on show is noticed at the next draw.
void build_if_changed() {
    const int8_t* grid = edited_set.stages[edited_stage].grid;
    if (!rebuild_scenery && built_stage == edited_stage && std::memcmp(built_grid, grid, GRID_CELLS) == 0) return;
    // The game's scenery code takes no arguments, so the grid, the barrier's hits and
    // current_stage must all be in the game's own records before it is called. The edited set
    // itself is left untouched.
    StageRecord& stage = stages[edited_stage];
    std::memcpy(stage.grid, grid, GRID_CELLS);
    std::memcpy(built_grid, grid, GRID_CELLS);
    stage.barrier_hits = EDITOR_BARRIER_HITS;
    current_stage = static_cast<uint16_t>(edited_stage);
    build_stage_scenery();
    built_stage = edited_stage;
    rebuild_scenery = false;
}

void draw_grid_lines() {
    // Starts at 1, as the field's outer edges get no line.
    for (int c = 1; c < GRID_COLS; c++) vline(back_buffer, CELL_W * c, FIELD_TOP, FIELD_BOTTOM - 1, GRID_COLOUR);
    for (int r = 1; r < GRID_ROWS; r++) hline(back_buffer, 0, FIELD_TOP + CELL_H * r, FIELD_W - 1, GRID_COLOUR);
    // These two fall on the same pixels as grey grid lines, so they are drawn after them. The
    // first is the left edge of the column that follows the paddle's, the second the left edge of
    // the barrier's column.
    int paddle_edge = CELL_W * PADDLE_COLUMNS;
    vline(back_buffer, paddle_edge, FIELD_TOP, FIELD_BOTTOM - 1, KEEP_FREE_COLOUR);
    vline(back_buffer, CELL_W * BARRIER_COLUMN, FIELD_TOP, FIELD_BOTTOM - 1, KEEP_FREE_COLOUR);
}

void frame_cell(int col, int row, int colour) {
    int x = CELL_W * col, y = FIELD_TOP + CELL_H * row;
    // Allegro's rect includes both corners, hence the - 1: the frame stays inside its own cell.
    rect(back_buffer, x, y, x + CELL_W - 1, y + CELL_H - 1, colour);
}

void mark_problem_cells() {
    for (int p = 0; p < check.problem_count; p++) {
        const StageProblem& problem = check.problems[p];
        // A negative column means the problem belongs to no single cell; it is told in the text
        // line alone.
        if (problem.col < 0) continue;
        frame_cell(problem.col, problem.row, PROBLEM_COLOUR);
        // This kind involves two cells of one row, so the second is framed as well.
        if (problem.kind == PROBLEM_BOTTOM_POCKET) frame_cell(problem.col2, problem.row, PROBLEM_COLOUR);
    }
}

// Relies on the check made earlier in the same draw. The third line is shared: a live note takes
// the place of the brush and the pointer's cell.
void draw_info(int pointer_x, int pointer_y) {
    const StageLayout& stage = edited_set.stages[edited_stage];
    textprintf_ex(back_buffer, font, TEXT_LEFT, LINE1_Y, TEXT_COLOUR, GLYPHS_ONLY, "Stage %d/%d  %s", edited_stage + 1,
                  STAGE_COUNT, stage.name);
    static char shown_path[FILE_PATH_BYTES];
    fit_text(edited_path, PATH_W, shown_path, sizeof shown_path);
    textprintf_right_ex(back_buffer, font, TEXT_RIGHT, LINE1_Y, DIM_COLOUR, GLYPHS_ONLY, "%s%s",
                        set_changed ? "* " : "", shown_path);

    char first[160] = "";
    if (check.problem_count > 0) describe_stage_problem(check.problems[0], first, sizeof first);
    char line[200];
    // An empty stage is passed over in play unless the set is the game's own level file. This is
    // tested before the problems, so such a stage gets a grey remark and no red complaint.
    const bool passed_over = !editing_own_set && passes_over(edited_set, edited_stage);
    if (passed_over)
        std::snprintf(line, sizeof line, "Bricks left 0  Empty: play passes over this stage");
    else if (check.problem_count == 0)
        std::snprintf(line, sizeof line, "Bricks left %d  Rules kept", check.breakable);
    else
        std::snprintf(line, sizeof line, "Bricks left %d  %d problem%s: %s", check.breakable, check.problem_count,
                      check.problem_count == 1 ? "" : "s", first);
    // Cuts a long problem text at the screen's edge. Index 79 lies within the 200 bytes, and on a
    // shorter line the extra zero changes nothing.
    line[CHARS_PER_LINE] = 0;
    const int colour = passed_over ? DIM_COLOUR : check.problem_count ? BAD_COLOUR : GOOD_COLOUR;
    textout_ex(back_buffer, font, line, TEXT_LEFT, LINE2_Y, colour, GLYPHS_ONLY);

    if (editor_note_frames > 0) {
        textout_ex(back_buffer, font, editor_note, TEXT_LEFT, LINE3_Y, editor_note_colour, GLYPHS_ONLY);
        return;
    }
    int col = pointer_x / CELL_W, row = (pointer_y - FIELD_TOP) / CELL_H;
    // The rows are tested in pixels because integer division rounds towards zero: a pointer just
    // above the field would also give row 0.
    bool on_field = pointer_y >= FIELD_TOP && pointer_y < FIELD_BOTTOM && col < GRID_COLS;
    int shown_type = palette_type_at(pointer_x, pointer_y);
    // 0 means the pointer is not over the strip. Over it, the type pointed at is named before it
    // is picked.
    if (shown_type == 0) shown_type = brush_type;
    if (on_field)
        textprintf_ex(back_buffer, font, TEXT_LEFT, LINE3_Y, DIM_COLOUR, GLYPHS_ONLY,
                      "Brush %c %-10s column %d, row %d       F1: keys", CELL_CHARACTERS[shown_type],
                      brick_name(shown_type), col + 1, row + 1);
    else
        textprintf_ex(back_buffer, font, TEXT_LEFT, LINE3_Y, DIM_COLOUR, GLYPHS_ONLY,
                      "Brush %c %-10s                         F1: keys", CELL_CHARACTERS[shown_type],
                      brick_name(shown_type));
}

void draw_box(int top, int bottom) {
    rectfill(back_buffer, BOX_LEFT, top, BOX_RIGHT, bottom, BOX_COLOUR);
    // Drawn one pixel in from the fill, so a black rim sets the frame off from the field.
    rect(back_buffer, BOX_LEFT + 1, top + 1, BOX_RIGHT - 1, bottom - 1, BOX_FRAME_COLOUR);
}

void draw_help() {
    constexpr int TOP = 120, LINE_H = 12;
    int count = sizeof HELP_LINES / sizeof HELP_LINES[0];
    // The box grows with the list: eight lines give 120 + 16 + 96, a bottom at 232.
    draw_box(TOP, TOP + 16 + LINE_H * count);
    for (int i = 0; i < count; i++)
        textout_ex(back_buffer, font, HELP_LINES[i], BOX_LEFT + 12, TOP + 10 + LINE_H * i, TEXT_COLOUR, GLYPHS_ONLY);
}

}  // namespace

// Takes a printf format, so text from outside must go through "%s". A new note replaces the old
// one at once and starts its time afresh.
void say_in_editor(int colour, const char* format, ...) {
    // 480 calls of draw_editor, which does the counting.
    constexpr int NOTE_FRAMES = 4 * 120;
    va_list args;
    va_start(args, format);
    std::vsnprintf(editor_note, sizeof editor_note, format, args);
    va_end(args);
    // vsnprintf has already kept the text within the 96 bytes; this shortens it to the 79
    // characters a line can show.
    editor_note[CHARS_PER_LINE] = 0;
    editor_note_colour = colour;
    editor_note_frames = NOTE_FRAMES;
}

// The dark lines go first and the white cross over them, so the cross is unbroken where the arms
// meet and stands out on light and dark bricks alike.
void draw_editor_pointer(int x, int y) {
    hline(back_buffer, x - POINTER_ARM, y - 1, x + POINTER_ARM, POINTER_EDGE_COLOUR);
    hline(back_buffer, x - POINTER_ARM, y + 1, x + POINTER_ARM, POINTER_EDGE_COLOUR);
    vline(back_buffer, x - 1, y - POINTER_ARM, y + POINTER_ARM, POINTER_EDGE_COLOUR);
    vline(back_buffer, x + 1, y - POINTER_ARM, y + POINTER_ARM, POINTER_EDGE_COLOUR);
    hline(back_buffer, x - POINTER_ARM, y, x + POINTER_ARM, POINTER_COLOUR);
    vline(back_buffer, x, y - POINTER_ARM, y + POINTER_ARM, POINTER_COLOUR);
}

// The order matters: the scenery is brought up to date before draw_field shows it, the rules are
// checked before the marks and the info lines use the result, and the help comes last to lie over
// everything else.
void draw_editor(int pointer_x, int pointer_y) {
    build_if_changed();
    check_stage_rules(edited_set.stages[edited_stage].grid, check);
    clear_to_color(back_buffer, BACKGROUND_COLOUR);
    draw_field();
    if (grid_shown) draw_grid_lines();
    mark_problem_cells();
    int col = pointer_x / CELL_W, row = (pointer_y - FIELD_TOP) / CELL_H;
    if (pointer_y >= FIELD_TOP && pointer_y < FIELD_BOTTOM && col < GRID_COLS) frame_cell(col, row, POINTER_COLOUR);
    draw_info(pointer_x, pointer_y);
    draw_palette(back_buffer, brush_type);
    if (help_shown) draw_help();
    // Counted down after the drawing, so a note set to 480 is shown on 480 draws.
    if (editor_note_frames > 0) editor_note_frames--;
}

// Paints over the finished picture, so it has to be called after draw_editor.
void draw_editor_question(const char* line1, const char* line2) {
    constexpr int TOP = 210, BOTTOM = 262;
    draw_box(TOP, BOTTOM);
    textout_centre_ex(back_buffer, font, line1, SCREEN_W_PX / 2, TOP + 14, TEXT_COLOUR, BACKGROUND_COLOUR);
    textout_centre_ex(back_buffer, font, line2, SCREEN_W_PX / 2, TOP + 30, TEXT_COLOUR, BACKGROUND_COLOUR);
}
