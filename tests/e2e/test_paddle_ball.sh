#!/usr/bin/env bash
# Paddle and ball end to end: real pointer motion moves the paddle, a real click launches the
# served ball, and launched balls break bricks of the first stage.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

# region_diff SHOT_A SHOT_B W H X Y: how many pixels of the region differ between two shots.
region_diff() {
    convert "$E2E_WORK/shots/$1.png" -crop "$3x$4+$5+$6" +repage "$E2E_WORK/a.png"
    convert "$E2E_WORK/shots/$2.png" -crop "$3x$4+$5+$6" +repage "$E2E_WORK/b.png"
    compare -metric AE "$E2E_WORK/a.png" "$E2E_WORK/b.png" null: 2>&1 || true
}

# The breakable bricks of the first stage, as "col row" lines, from the level file: byte
# ((col / 2) * 11 + row) * 32 holds even columns in its low half, odd columns in its high half.
# Column 39 is left out: the barrier covers it.
mapfile -t level < <(od -An -tu1 -v "$E2E_WORK/game/qlev.bof" | tr -s ' ' '\n' | grep -v '^$')
bricks=()
for col in $(seq 0 38); do
    for row in $(seq 0 10); do
        byte=${level[$(( ((col / 2) * 11 + row) * 32 ))]}
        if (( col % 2 == 0 )); then type=$(( byte & 15 )); else type=$(( byte >> 4 )); fi
        if (( type > 0 && type != 8 && type != 9 )); then bricks+=("$col $row"); fi
    done
done
[ "${#bricks[@]}" -gt 0 ] || e2e_fail "the first stage has no breakable brick"

# settled SHOT: the paddle's column looks the same in this screenshot as in the one before,
# taken a moment earlier: the game has followed the pointer's last motion.
settled() {
    local differ=1
    if [ -e "$E2E_WORK/shots/previous.png" ]; then
        differ="$(region_diff previous "$1" 40 384 0 64)"
    fi
    cp "$E2E_WORK/shots/$1.png" "$E2E_WORK/shots/previous.png"
    sleep 0.3
    [ "$differ" = 0 ]
}
paddle_moved() {  # SHOT: from the top to y 236, against paddle_high
    [ "$(region_diff paddle_high "$1" 6 32 9 64)" -gt 96 ] &&
        [ "$(region_diff paddle_high "$1" 6 24 9 240)" -gt 72 ] &&
        [ "$(region_diff paddle_high "$1" 6 40 9 150)" -lt 10 ]
}
launched() { [ "$(region_diff paddle_high "$1" 12 12 18 246)" -lt 20 ]; }

e2e_start_game
e2e_wait_window
xdotool mousemove 320 240
e2e_shot_until title 20 e2e_title_shown
e2e_click  # leaves the title: a game starts with the ball on the paddle
e2e_shot_until game 20 e2e_has 16 8 80 8 ffffff

# The paddle follows the pointer, and the held ball rides on it. (If the game began without
# a title, the click above launched the ball: wait until it is lost and a new one is served.)
held=0
for try in $(seq 1 30); do
    e2e_pointer_to 0
    rm -f "$E2E_WORK/shots/previous.png"
    e2e_shot_until paddle_high 20 settled
    e2e_pointer_to 236
    e2e_shot_poll paddle_low 20 paddle_moved || true
    e2e_alive
    left_top="$(region_diff paddle_high paddle_low 6 32 9 64)"
    arrived="$(region_diff paddle_high paddle_low 6 24 9 240)"
    between="$(region_diff paddle_high paddle_low 6 40 9 150)"
    [ "$left_top" -gt 96 ] || e2e_fail "the paddle did not leave the top ($left_top pixels changed)"
    [ "$arrived" -gt 72 ] || e2e_fail "the paddle did not come to y 236 ($arrived pixels changed)"
    [ "$between" -lt 10 ] || e2e_fail "the paddle is not where the pointer took it ($between)"
    held="$(region_diff paddle_high paddle_low 12 12 18 246)"
    [ "$held" -gt 72 ] && break
done
[ "$held" -gt 72 ] || e2e_fail "no ball held on the paddle at y 236 ($held pixels differ)"

# A click launches it: the place beside the paddle shows what it showed without the ball.
e2e_click
e2e_shot_poll launched 20 launched ||
    e2e_fail "the ball is still beside the paddle after the click ($(region_diff paddle_high launched 12 12 18 246))"
e2e_pointer_to 0
e2e_shot paddle_back

# Launch balls from several heights, with a flick to the right for push, until bricks break.
# Cell centres never lie in another brick's shadow, so a broken brick without a capsule shows
# the bare backdrop there: the colour of the empty cells of the same kind (row 0 has a tile of
# its own; columns alternate between two points of the 32-pixel tile). A brick counts as
# broken when its centre shows that colour in two shots in a row: a passing ball shows in one
# shot only, and a brick restored by a new game never shows it.
cell_colours() {  # SHOT: prints "col row rrggbb" for every cell centre left of the barrier
    convert "$E2E_WORK/shots/$1.png" -depth 8 "rgb:$E2E_WORK/frame.rgb"
    python3 - "$E2E_WORK/frame.rgb" <<'PY'
import sys
frame = open(sys.argv[1], "rb").read()
for col in range(39):
    for row in range(11):
        at = ((64 + 32 * row + 16) * 640 + 16 * col + 8) * 3
        print(col, row, frame[at:at + 3].hex())
PY
}
kind_of() { echo "$(( $2 == 0 ? 0 : 1 ))-$(( $1 % 2 ))"; }
declare -A is_brick votes backdrop empty_before
for cell in "${bricks[@]}"; do is_brick[$cell]=1; done
while read -r col row colour; do
    [ -n "${is_brick[$col $row]:-}" ] && continue
    key="$(kind_of "$col" "$row") $colour"
    votes[$key]=$(( ${votes[$key]:-0} + 1 ))
done < <(cell_colours paddle_back)
for key in "${!votes[@]}"; do
    kind="${key% *}"
    best="${backdrop[$kind]:-}"
    if [ -z "$best" ] || [ "${votes[$key]}" -gt "${votes[$kind $best]}" ]; then backdrop[$kind]="${key#* }"; fi
done
[ "${#backdrop[@]}" -gt 0 ] || e2e_fail "the first stage has no empty cell to learn the backdrop from"

# two_broken SHOT: counts the bricks shown broken in this shot and the one before; true from two.
two_broken() {
    broken=0
    while read -r col row colour; do
        cell="$col $row"
        [ -n "${is_brick[$cell]:-}" ] || continue
        if [ "$colour" = "${backdrop[$(kind_of "$col" "$row")]:-none}" ]; then
            [ -n "${empty_before[$cell]:-}" ] && broken=$(( broken + 1 ))
            empty_before[$cell]=1
        else
            empty_before[$cell]=""
        fi
    done < <(cell_colours "$1")
    [ "$broken" -ge 2 ]
}

# Rounds go on for up to two minutes, however slowly the game runs; each looks at the bricks
# for a few seconds after its launch.
heights=(100 180 260 340 140 220 300 380)
broken=0
round=0
deadline=$(( SECONDS + 120 ))
while [ "$SECONDS" -lt "$deadline" ]; do
    e2e_alive
    e2e_pointer_to "${heights[$(( round % 8 ))]}"
    xdotool mousemove_relative -- 110 0
    e2e_click  # launches a served ball (or, after a lost game, leaves the title)
    e2e_shot_poll "round$round" 3 two_broken && break
    round=$(( round + 1 ))
done
[ "$broken" -ge 2 ] || e2e_fail "fewer than two bricks broke in $round launches"
e2e_alive
echo "paddle and ball end-to-end: ok ($broken bricks broken)"
