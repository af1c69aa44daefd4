#!/usr/bin/env bash
# The stage editor end to end, with the real mouse and keys: a new set, a column of bricks
# painted with a drag, a test play in which the ball breaks one of them, back in the editor
# with the column whole, saved in both forms, reopened the same, and played with --stages so
# that the set's own score file, not qscores.zob, receives the new entry.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
unset XDG_DATA_HOME XDG_CONFIG_HOME
e2e_classic_screens  # the designed frames: no stage card over the painted column

has() { e2e_has "$@"; }
lacks() { e2e_lacks "$@"; }

# The editor's lines: green when every rule is kept, red with the first problem otherwise.
rules_kept() { has "$1" 4 12 200 8 00e100; }
rules_broken() { has "$1" 4 12 200 8 ff4040; }
palette_shown() { has "$1" 0 448 640 32 ffe500; }
game_shown() { has "$1" 16 8 80 8 ffffff && lacks "$1" 0 448 640 32 ffe500; }
# The painted column 20 (x 320..335) holds fewer pixels of the brick's colour than when whole.
column_pixels() { e2e_count_colour "$1" 320 64 16 352 "$BRICK"; }
column_broken() { [ "$(column_pixels "$1")" -lt "$PLAY_WHOLE" ]; }
column_whole() { [ "$(column_pixels "$1")" -eq "$WHOLE" ]; }

cd "$E2E_WORK/game"
qscores_before="$(md5sum qscores.zob 2>/dev/null || echo none)"

e2e_start_game --edit mine.bof
e2e_wait_window
xdotool mousemove 100 20
e2e_shot_until empty 20 palette_shown
rules_broken empty || e2e_fail "a new set's first stage is not shown as breaking a rule"

# Brush 1, then a drag down column 20 from the top row to the bottom row. Each step waits
# until the game has painted the cell under the pointer: a loaded machine may let the game see
# the button go down only after the pointer has moved on, and the top row would stay empty.
e2e_key 1
xdotool mousemove 328 80
e2e_shot unpainted
cell_of() { convert "$E2E_WORK/shots/$1.png" -crop "16x32+320+$2" +repage "$E2E_WORK/shots/$1_cell.png"; }
cell_painted() {
    cell_of "$1" "$2" && cell_of unpainted "$2" &&
        [ "$(compare -metric AE "$E2E_WORK/shots/$1_cell.png" "$E2E_WORK/shots/unpainted_cell.png" null: 2>&1 || true)" -gt 100 ]
}
xdotool mousedown 1
e2e_shot_until row_0 20 cell_painted 64
for y in 120 180 240 300 360 400; do
    xdotool mousemove 328 "$y"
    e2e_shot_until "drag_$y" 20 cell_painted $(( 64 + (y - 64) / 32 * 32 ))
done
xdotool mouseup 1
xdotool mousemove 100 20
e2e_shot_until painted 20 rules_kept
BRICK="$(e2e_pixel painted 330 250)"
WHOLE="$(column_pixels painted)"
[ "$WHOLE" -gt 50 ] || e2e_fail "the painted column shows only $WHOLE pixels of $BRICK"

# Test play: T, a click serves the ball, which breaks one of the painted bricks.
e2e_key t
e2e_shot_until test_play 20 game_shown
PLAY_WHOLE="$(column_pixels test_play)"
e2e_click
e2e_shot_until test_play_broken 30 column_broken

# Escape twice: the quit prompt, then back in the editor with the column whole.
e2e_key Escape
e2e_shot_until prompt 20 e2e_prompt_shown
e2e_key Escape
xdotool mousemove 100 20
e2e_shot_until back 20 palette_shown
e2e_until 10 column_whole back || { e2e_shot back; column_whole back || e2e_fail "the painted column is not whole after the test play"; }
rules_kept back || e2e_fail "the rules are not kept after the test play"

# Ctrl+S writes both forms; Escape then leaves without a question.
xdotool key ctrl+s
e2e_until 20 test -s mine.txt || e2e_fail "no mine.txt after Ctrl+S"
[ "$(stat -c %s mine.bof)" -eq "$LEVEL_FILE_BYTES" ] || e2e_fail "mine.bof is not $LEVEL_FILE_BYTES bytes"
grep -c '^....................1...................$' mine.txt | grep -qx 11 \
    || e2e_fail "mine.txt does not hold the painted column in stage 1"
e2e_key Escape
e2e_wait_exit 20
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "the editor ended with exit code $E2E_EXIT"

# Reopened, the stage is the same.
e2e_start_game --edit mine.bof
e2e_wait_window
xdotool mousemove 100 20
e2e_shot_until reopened 20 rules_kept
column_whole reopened || e2e_fail "the reopened stage does not show the painted column"
e2e_key Escape
e2e_wait_exit 20

# Played with --stages, on a table of its own holding ten scores of 1: the entry goes into
# mine.zob.
python3 -c 'import sys; n, entries = int(sys.argv[1]), int(sys.argv[2]); sys.stdout.buffer.write((b"\x01\0\0\0" + b"-" * (n - 1) + b"\0") * entries)' \
    "$NAME_BYTES" "$SCORE_ENTRIES" >mine.zob
e2e_start_game --stages mine.bof
e2e_wait_window
xdotool mousemove 320 300
set_named() { has "$1" 200 366 240 10 ffe500; }
e2e_shot_until set_title 20 set_named
e2e_click
e2e_shot_until set_game 20 game_shown
PLAY_WHOLE="$(column_pixels set_game)"
e2e_click
e2e_shot_until set_broken 30 column_broken
e2e_key Escape
e2e_shot_until set_prompt 20 e2e_prompt_shown
e2e_key Escape
entry_shown() { has "$1" 275 202 110 8 ff0000; }
e2e_shot_until entry 20 entry_shown
xdotool type --delay 150 EDITOR
e2e_key Return
# The name stored at the top of the set's table (row 0, y 222) and the entry closed.
stored() { has "$1" 330 222 48 8 00e100 && lacks "$1" 275 202 7 8 ff0000; }
e2e_shot_until stored 20 stored
e2e_key Escape
e2e_shot_until quit_prompt 20 e2e_prompt_shown
e2e_key Escape
e2e_wait_exit 20
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "the game ended with exit code $E2E_EXIT"
grep -q EDITOR mine.zob || e2e_fail "mine.zob did not receive the new entry"
[ "$(stat -c %s mine.zob)" -eq 200 ] || e2e_fail "mine.zob is not 200 bytes"
[ "$(md5sum qscores.zob 2>/dev/null || echo none)" = "$qscores_before" ] || ! grep -q EDITOR qscores.zob \
    || e2e_fail "qscores.zob received the set's entry"
echo "stage editor: ok"
