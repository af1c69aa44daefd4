// The editing model: painting, erasing, picking, strokes as undo steps, undo and redo across
// stages, copy and paste, mirror and shift.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/editing.h"

namespace {

// Drives the editor's global state through its free functions and reads the grids back cell by
// cell. Each test starts from this blank set, with stage 0 shown and no history. A paint_line on
// its own is one undo step, while the lines between begin_stroke and end_stroke share one;
// commands on a whole stage are steps too. A step belongs to the stage it changed, so undo and
// redo also switch the view to that stage.
StageSet empty_set;

// Reads any stage, shown or not, and leaves the layout of the cells to grid_index.
int cell(int stage, int col, int row) { return edited_set.stages[stage].grid[grid_index(col, row)]; }

class Editing : public ::testing::Test {
protected:
    // The state outlives a test, so without this the next one would inherit painted cells and undo
    // steps.
    void SetUp() override { start_editing(empty_set); }
};

TEST_F(Editing, PaintingALineFillsEveryCellBetweenTheEnds) {
    brush_type = 3;
    paint_line(5, 2, 9, 2, brush_type);
    for (int c = 5; c <= 9; c++) EXPECT_EQ(cell(0, c, 2), 3) << c;
    EXPECT_EQ(cell(0, 4, 2), 0);
    EXPECT_EQ(cell(0, 10, 2), 0);
    paint_line(10, 0, 13, 10, 7);  // steep: one cell per row
    // The line crosses rows 0 to 10, so 11 cells are expected; a gap or a doubled cell would
    // change the total.
    int painted = 0;
    for (int r = 0; r < GRID_ROWS; r++)
        for (int c = 10; c <= 13; c++) painted += cell(0, c, r) == 7;
    EXPECT_EQ(painted, GRID_ROWS);
    EXPECT_EQ(cell(0, 10, 0), 7);
    EXPECT_EQ(cell(0, 13, 10), 7);
    EXPECT_TRUE(set_changed);
}

TEST_F(Editing, CellsOutsideTheGridAreSkipped) {
    // Columns -3 to -1 are dropped, leaving 0, 1 and 2. The second line lies on row 12, below the
    // last row 10, so it adds nothing.
    paint_line(-3, 0, 2, 0, 1);
    paint_line(38, 12, 41, 12, 1);
    EXPECT_EQ(cell(0, 0, 0), 1);
    EXPECT_EQ(cell(0, 2, 0), 1);
    int bricks = 0;
    // Counting the whole grid also catches a skipped cell that wrapped round into another row.
    for (int8_t t : edited_set.stages[0].grid) bricks += t > 0;
    EXPECT_EQ(bricks, 3);
}

TEST_F(Editing, ErasingAndPicking) {
    paint_line(6, 4, 6, 4, 9);
    // Type 0 is the empty cell, so painting with it erases.
    paint_line(6, 4, 6, 4, 0);
    EXPECT_EQ(cell(0, 6, 4), 0);
    paint_line(7, 4, 7, 4, 13);
    brush_type = 2;
    pick_cell(6, 4);  // empty: the brush stays
    EXPECT_EQ(brush_type, 2);
    pick_cell(7, 4);
    EXPECT_EQ(brush_type, 13);
    pick_cell(40, 4);
    EXPECT_EQ(brush_type, 13);
}

TEST_F(Editing, AStrokeIsOneUndoStepAndANoChangeMakesNone) {
    begin_stroke();
    paint_line(5, 1, 8, 1, 2);
    // The second line starts where the first ends, and one undo must take back both.
    paint_line(8, 1, 8, 5, 2);
    end_stroke();
    EXPECT_EQ(history_count, 1);
    paint_line(5, 1, 5, 1, 2);  // already so
    EXPECT_EQ(history_count, 1);
    ASSERT_TRUE(undo_edit());
    for (int8_t t : edited_set.stages[0].grid) ASSERT_EQ(t, 0);
    ASSERT_TRUE(redo_edit());
    EXPECT_EQ(cell(0, 8, 5), 2);
    EXPECT_FALSE(redo_edit());
}

TEST_F(Editing, ANewEditAfterAnUndoDropsTheStepsThatCouldHaveBeenRedone) {
    // Each edit has its own cell and type, so the grid shows which steps survive: the history ends
    // as 1 then 3, without the 2.
    paint_line(1, 0, 1, 0, 1);
    paint_line(2, 0, 2, 0, 2);
    ASSERT_TRUE(undo_edit());  // the 2 is gone and could come back
    paint_line(3, 0, 3, 0, 3);  // but a new edit takes its place
    EXPECT_FALSE(redo_edit());
    ASSERT_TRUE(undo_edit());
    EXPECT_EQ(cell(0, 3, 0), 0);
    EXPECT_EQ(cell(0, 1, 0), 1);
    ASSERT_TRUE(undo_edit());
    for (int8_t t : edited_set.stages[0].grid) ASSERT_EQ(t, 0) << "two undos undo both edits";
    EXPECT_FALSE(undo_edit());
    ASSERT_TRUE(redo_edit());
    ASSERT_TRUE(redo_edit());
    EXPECT_EQ(cell(0, 1, 0), 1);
    EXPECT_EQ(cell(0, 2, 0), 0) << "the dropped step never comes back";
    EXPECT_EQ(cell(0, 3, 0), 3);
    EXPECT_FALSE(redo_edit());
}

TEST_F(Editing, UndoAndRedoGoAcrossStagesAndShowTheStageTheyChange) {
    paint_line(5, 0, 5, 0, 1);
    show_stage(4);
    paint_line(6, 0, 6, 0, 2);
    // Showing a stage is not a step, so the first undo goes from stage 9 straight to the edit on
    // stage 4.
    show_stage(9);
    ASSERT_TRUE(undo_edit());
    EXPECT_EQ(edited_stage, 4);
    EXPECT_EQ(cell(4, 6, 0), 0);
    ASSERT_TRUE(undo_edit());
    EXPECT_EQ(edited_stage, 0);
    EXPECT_EQ(cell(0, 5, 0), 0);
    EXPECT_FALSE(undo_edit());
    // Redo runs in the order of the edits, stage 0 and then stage 4, so the view ends on 4.
    ASSERT_TRUE(redo_edit());
    ASSERT_TRUE(redo_edit());
    EXPECT_EQ(edited_stage, 4);
    EXPECT_EQ(cell(0, 5, 0), 1);
    EXPECT_EQ(cell(4, 6, 0), 2);
}

TEST_F(Editing, ANewChangeAfterAnUndoForgetsTheRedo) {
    paint_line(5, 0, 5, 0, 1);
    paint_line(6, 0, 6, 0, 1);
    undo_edit();
    paint_line(7, 0, 7, 0, 1);
    EXPECT_FALSE(redo_edit());
    EXPECT_EQ(cell(0, 6, 0), 0);
}

TEST_F(Editing, AtLeastAHundredStepsCanBeUndoneAndTheOldestGoFirst) {
    ASSERT_GE(UNDO_STEPS, 100);
    const int steps = UNDO_STEPS + 20;  // each on a cell of its own, stage after stage
    for (int i = 0; i < steps; i++) {
        // The stage changes with every step and the column moves on after each full round, so no
        // two steps share a cell.
        show_stage(i % STAGE_COUNT);
        paint_line(4 + i / STAGE_COUNT, 0, 4 + i / STAGE_COUNT, 0, 1);
    }
    int undone = 0;
    while (undo_edit()) undone++;
    EXPECT_EQ(undone, UNDO_STEPS);
    // The 20 oldest steps fell out of the history and keep their brick; the later ones are all
    // undone.
    for (int i = 0; i < steps; i++)
        EXPECT_EQ(cell(i % STAGE_COUNT, 4 + i / STAGE_COUNT, 0), i < 20 ? 1 : 0) << "step " << i;
}

TEST_F(Editing, ClearCopyPasteMirrorAndShift) {
    paint_line(5, 0, 9, 0, 4);
    paint_line(5, 10, 5, 10, 8);
    copy_stage();
    show_stage(3);
    paste_stage();
    EXPECT_EQ(std::memcmp(edited_set.stages[3].grid, edited_set.stages[0].grid, GRID_CELLS), 0);
    // Mirroring swaps top and bottom, row r with row 10 - r, and keeps the columns: the 4s go from
    // row 0 to row 10 and the 8 goes up to row 0.
    mirror_stage();
    EXPECT_EQ(cell(3, 5, 10), 4);
    EXPECT_EQ(cell(3, 5, 0), 8);
    EXPECT_EQ(cell(3, 9, 10), 4);
    // One column to the right: the 4s move from columns 5 to 9 to columns 6 to 10, and column 5 is
    // left empty.
    shift_stage(1, 0);
    EXPECT_EQ(cell(3, 5, 10), 0);
    EXPECT_EQ(cell(3, 10, 10), 4);
    EXPECT_EQ(cell(3, 6, 0), 8);
    shift_stage(0, 1);  // the bottom row falls off the grid
    EXPECT_EQ(cell(3, 6, 1), 8);
    for (int c = 0; c < GRID_COLS; c++) EXPECT_EQ(cell(3, c, 10), 0);
    clear_stage();
    for (int8_t t : edited_set.stages[3].grid) ASSERT_EQ(t, 0);
    // Five whole-stage steps, each undone in turn back to the empty stage.
    for (int i = 0; i < 5; i++) ASSERT_TRUE(undo_edit());
    for (int8_t t : edited_set.stages[3].grid) ASSERT_EQ(t, 0);
    EXPECT_EQ(cell(0, 5, 0), 4);  // the copied stage is untouched
}

TEST_F(Editing, PasteBeforeACopyDoesNothing) {
    paint_line(5, 0, 5, 0, 4);
    // An earlier test may have copied a stage in this process, so start_editing must drop that
    // copy as well for this to hold.
    int before = history_count;
    paste_stage();
    EXPECT_EQ(history_count, before);
    EXPECT_EQ(cell(0, 5, 0), 4);
}

TEST_F(Editing, StagesOutsideTheSetAreNotShown) {
    // Numbers out of range go to the nearest end. If 40 were simply refused, stage 0 would still
    // be shown.
    show_stage(-4);
    EXPECT_EQ(edited_stage, 0);
    show_stage(40);
    EXPECT_EQ(edited_stage, STAGE_COUNT - 1);
}

}  // namespace
