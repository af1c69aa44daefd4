#!/usr/bin/env bash
# Ten seconds in the completion box cost no play time: after the key the game goes on from
# where it stood, with the lives it had, instead of playing the ten seconds back as frames
# nobody saw (which used to lose the new ball at once).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

# A level file through which a ball launched from the top of the field runs by itself: each
# stage holds a few bricks in the bottom row, each where the falling ball meets it from above,
# so the ball bounces off them on to the right and the barrier falls with the last. The cells
# ("stage col,row ...") were found by playing the game's own ball flight headless; with the
# paddle at the top and no push the flight never varies. The 32 stages take about 108 s.
python3 - "$E2E_WORK/game/qlev.bof" <<'PY'
import sys
chain = """
    0 8,10 18,10 26,10 34,10
    1 2,10 8,10 13,10 26,10
    2 2,10 13,10 22,10 29,10 36,10
    3 4,10 9,10 14,10 28,10
    4 2,10 12,10 20,10 27,10 33,10
    5 7,10 13,10 18,10 31,10
    6 7,10 18,10 27,10 34,10
    7 3,10 9,10 14,10 27,10
    8 3,10 14,10 23,10 30,10
    9 7,10 14,10 20,10 26,10 31,10
    10 6,10 19,10 29,10
    11 9,10 18,10 25,10 31,10
    12 6,10 12,10 17,10 30,10
    13 6,10 17,10 25,10 33,10
    14 2,10 7,10 13,10 18,10 31,10
    15 8,10 17,10 25,10 32,10
    16 9,10 15,10 21,10 26,10
    17 14,10 27,10
    18 3,10 14,10 22,10 30,10
    19 7,10 14,10 20,10 25,10 30,10
    20 5,10 18,10 28,10 36,10
    21 5,10 11,10 17,10 22,10 35,10
    22 11,10 21,10 29,10
    23 8,10 16,10 22,10 28,10 33,10
    24 12,10 25,10
    25 14,10 28,10
    26 2,10 11,10 19,10 26,10 32,10
    27 7,10 12,10 17,10 30,10
    28 7,10 17,10 25,10 33,10
    29 9,10 16,10 22,10 28,10 33,10
    30 8,10 21,10 30,10
    31 11,10 19,10 26,10 32,10
"""
data = bytearray(7040)
for line in chain.split("\n"):
    if not line.strip():
        continue
    stage, *cells = line.split()
    for cell in cells:
        col, row = map(int, cell.split(","))
        data[((col // 2) * 11 + row) * 32 + int(stage)] |= 1 << (4 * (col % 2))
open(sys.argv[1], "wb").write(data)
PY

# lives_width SHOT: how wide the row of life icons is (each further icon adds 5 pixels).
lives_width() {
    convert "$E2E_WORK/shots/$1.png" -crop 80x12+16+18 +repage -fill black -opaque "#000001" \
        -trim -format '%w' info:
}
# region_same SHOT_A SHOT_B W H X Y: true when the region is the same in both shots.
region_same() {
    convert "$E2E_WORK/shots/$1.png" -crop "$3x$4+$5+$6" +repage "$E2E_WORK/a.png"
    convert "$E2E_WORK/shots/$2.png" -crop "$3x$4+$5+$6" +repage "$E2E_WORK/b.png"
    [ "$(compare -metric AE "$E2E_WORK/a.png" "$E2E_WORK/b.png" null: 2>&1 || true)" = 0 ]
}
push_at_rest() { [ "$(e2e_count_colour "$1" 53 450 130 9 ff0000)" -eq 0 ]; }
box_shown() { [ "$(e2e_count_colour "$1" 180 195 280 15 ff0000)" -gt 20 ]; }
box_gone() { [ "$(e2e_count_colour "$1" 180 195 280 15 ff0000)" -eq 0 ]; }
title_shown() { [ "$(e2e_count_colour "$1" 240 400 160 8 ffffff)" -gt 20 ]; }

e2e_start_game
e2e_wait_window
e2e_shot_until title 10 title_shown
e2e_click
e2e_pointer_to 0
e2e_shot_until start 10 push_at_rest
xdotool mousedown 1  # the ball leaves at once
e2e_shot_until box 240 box_shown
lives_in_box="$(lives_width box)"

xdotool mouseup 1
sleep 10  # the wait in the box under test
e2e_key space
# The key's own press lasts 0.2 s: the new ball, served on the paddle, sits where the first
# one sat, and the press sends it off on the same way through the stages.
xdotool mousedown 1
pressed=$(date +%s.%N)
e2e_shot_until after 10 box_gone
[ "$(lives_width after)" -eq $(( lives_in_box + 5 )) ] ||
    e2e_fail "lives: $(lives_width after) pixels of icons after the key, $lives_in_box in the box"

# In real time the ball needs 405 frames, 3.4 s, to leave stage 1, so for 2.5 s after the press
# every look shows stage 1 and the same lives. The ten seconds played back to back would take
# it through several stages at once (on a machine fast enough to play them faster than real
# time; on a slow one the game can only fall behind, never run ahead, so this never fails).
watched=0
while awk -v a="$pressed" -v b="$(date +%s.%N)" 'BEGIN { exit !(b - a < 2.5) }'; do
    e2e_shot watch
    if ! awk -v a="$pressed" -v b="$(date +%s.%N)" 'BEGIN { exit !(b - a < 2.5) }'; then break; fi
    region_same start watch 80 8 300 450 ||
        e2e_fail "the ball left stage 1 within 2.5 s of the press: the wait in the box was played back"
    [ "$(lives_width watch)" -eq $(( lives_in_box + 5 )) ] || e2e_fail "a life was lost right after the key"
    watched=$(( watched + 1 ))
done
xdotool mouseup 1
kill -0 "$E2E_GAME_PID" || e2e_fail "the game ended"
echo "ok: the completion box's wait cost no play time ($watched looks)"
