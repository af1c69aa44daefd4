#!/usr/bin/env bash
# The editor with the mouse alone, under openbox: the palette picks a brick and a click paints
# it; the bar's Undo and Redo take it away and back, Save writes the set, Stage > and < Stage
# change the stage, Test play plays it and the close button's Quit brings the editor's question
# back, where Stay keeps the editor;
# Leave with unsaved changes asks, Stay keeps the editor, and Save and leave saves and ends.
# The close button on unsaved changes asks the same question, a second close keeps it, and its
# Leave ends without saving. No key is pressed.
set -euo pipefail
source "$(dirname "$0")/mouse_only.sh"
mo_setup "$1"
set_file="$E2E_WORK/game/mine.bof"

# The bar's buttons on the top wall, at y 38..57: the middle of each.
BAR_Y=47 STAGE_BACK_X=43 STAGE_ON_X=121 TEST_X=207 SAVE_X=281 UNDO_X=335 REDO_X=389 LEAVE_X=601
# The leave question's answers at y 268..285.
ANSWER_Y=276 SAVE_LEAVE_X=223 LEAVE_UNSAVED_X=341 STAY_X=437
bar_shown() { shows_editor "$1" && has "$1" 8 38 624 20 8090c0; }
answers_shown() { shows_question "$1" && has "$1" 152 268 336 18 8090c0; }
# The cell under (328, 80) against the picture before the paint.
cell_now() { convert "$E2E_WORK/shots/$1.png" -crop 16x32+320+64 +repage "$E2E_WORK/shots/$1_cell.png"; }
cell_differs() {
    cell_now "$1" && cell_now "$2" &&
        [ "$(compare -metric AE "$E2E_WORK/shots/$1_cell.png" "$E2E_WORK/shots/$2_cell.png" null: 2>&1 || true)" -gt 100 ]
}
# The reference: the stage's empty cell, with the pointer away on the bar's empty part.
painted() { cell_differs "$1" empty; }
unpainted() { ! cell_differs "$1" empty; }
# The stage's number at the top left differs from screenshot stage1's.
stage_changed() {
    convert "$E2E_WORK/shots/$1.png" -crop 96x9+0+0 +repage "$E2E_WORK/shots/$1_number.png"
    convert "$E2E_WORK/shots/stage1.png" -crop 96x9+0+0 +repage "$E2E_WORK/shots/stage1_number.png"
    [ "$(compare -metric AE "$E2E_WORK/shots/$1_number.png" "$E2E_WORK/shots/stage1_number.png" null: 2>&1 || true)" -gt 0 ]
}
# stage_bricks N: the bricks of stage N in the set file (byte N-1 of each 32-byte block).
stage_bricks() {
    python3 - "$set_file" "$1" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
print(sum(1 for b in range(0, len(data), 32) if data[b + int(sys.argv[2]) - 1]))
PY
}
saved_with() { [ -s "$set_file" ] && [ "$(stage_bricks "$1")" = "$2" ]; }
# paint: red from the palette, then a click on the cell; waits until the cell shows it.
paint() {
    we_click 20 456
    we_point 520 47
    pointer_away() { bar_shown "$1" && ! pointer_on_cell "$1"; }
    we_expect pointer_away "the pointer did not leave the cell"
    cp "$E2E_WORK/shots/look.png" "$E2E_WORK/shots/empty.png"
    we_point 328 80
    we_expect pointer_on_cell "the pointer did not come to the cell"
    xdotool mousedown 1
    we_expect painted "the click painted no brick"
    xdotool mouseup 1
}

WE_ROW="window/bar"
echo "row: $WE_ROW"
reach_editor
we_expect bar_shown "no bar of buttons"
paint
mo_press "$UNDO_X" "$BAR_Y"
we_expect unpainted "Undo left the brick"
mo_press "$REDO_X" "$BAR_Y"
we_expect painted "Redo did not bring the brick back"
mo_press "$SAVE_X" "$BAR_Y"
e2e_until 20 saved_with 1 1 || e2e_fail "$WE_ROW: Save did not write the brick"
cp "$E2E_WORK/shots/look.png" "$E2E_WORK/shots/stage1.png"
mo_press "$STAGE_ON_X" "$BAR_Y"
we_expect stage_changed "Stage > showed the same stage"
paint
mo_press "$STAGE_BACK_X" "$BAR_Y"
we_expect painted "< Stage did not come back to stage 1"
mo_press "$TEST_X" "$BAR_Y"
we_expect shows_running "Test play played nothing"
ev_close
we_expect shows_prompt "no prompt at the close button in the test play"
# The close button's Quit there goes back to the editor, which leaves in turn: it asks.
mo_press 263 272
we_expect answers_shown "the test play's Quit did not go back to the editor's question"
mo_press "$STAY_X" "$ANSWER_Y"
we_expect bar_shown "Stay did not keep the editor"

WE_ROW="window/leave"
echo "row: $WE_ROW"
mo_press "$LEAVE_X" "$BAR_Y"
we_expect answers_shown "Leave asked nothing about the unsaved stage 2"
mo_press "$STAY_X" "$ANSWER_Y"
we_expect bar_shown "Stay did not keep the editor"
we_stays bar_shown
mo_press "$LEAVE_X" "$BAR_Y"
we_expect answers_shown "Leave asked nothing the second time"
mo_press "$SAVE_LEAVE_X" "$ANSWER_Y"
we_exits
saved_with 2 1 || e2e_fail "$WE_ROW: Save and leave did not save stage 2"
we_end

WE_ROW="window/close"
echo "row: $WE_ROW"
reach_editor
paint
ev_close
we_expect answers_shown "the close button asked nothing about the unsaved change"
ev_close
we_stays answers_shown
mo_press "$LEAVE_UNSAVED_X" "$ANSWER_Y"
we_exits
[ ! -e "$set_file" ] || e2e_fail "$WE_ROW: Leave saved the set"
echo "PASS"
