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

e2e_start_game
e2e_wait_window
sleep 1
xdotool mousemove 320 240
e2e_click  # leaves the title: a game starts with the ball on the paddle
sleep 1

# The paddle follows the pointer, and the held ball rides on it.
xdotool mousemove 320 120
sleep 0.5
e2e_shot paddle_high
xdotool mousemove 320 300
sleep 0.5
e2e_shot paddle_low
kill -0 "$E2E_GAME_PID" || e2e_fail "the game died"
moved_top="$(region_diff paddle_high paddle_low 6 32 9 120)"
moved_bottom="$(region_diff paddle_high paddle_low 6 32 9 300)"
[ "$moved_top" -gt 96 ] || e2e_fail "the paddle did not leave y 120 ($moved_top pixels changed)"
[ "$moved_bottom" -gt 96 ] || e2e_fail "the paddle did not come to y 300 ($moved_bottom pixels changed)"
held="$(region_diff paddle_high paddle_low 12 12 18 310)"
[ "$held" -gt 72 ] || e2e_fail "no ball held on the paddle at y 300 ($held pixels differ)"

# A click launches it: the place beside the paddle shows what it showed without the ball.
e2e_click
sleep 0.4
e2e_shot launched
xdotool mousemove 320 120
sleep 0.3
e2e_shot paddle_back
left_behind="$(region_diff paddle_high launched 12 12 18 310)"
[ "$left_behind" -lt 20 ] || e2e_fail "the ball is still beside the paddle after the click ($left_behind)"

# Launch balls from several heights, with a flick to the right for push, until bricks break.
# A brick counts as broken when its cell centre differs from the first frame in two shots in
# a row (a ball passing over it shows in one shot only). Empty cells are the control: if many
# of them change, the screen no longer shows the first stage and nothing can be concluded.
cell_colours() {  # SHOT: prints "col row rrggbb" for every cell centre
    convert "$E2E_WORK/shots/$1.png" -depth 8 "rgb:$E2E_WORK/frame.rgb"
    local col row
    for col in $(seq 0 38); do
        for row in $(seq 0 10); do
            printf '%s %s %s\n' "$col" "$row" "$(od -An -tx1 -N3 \
                -j $(( ((64 + 32 * row + 16) * 640 + 16 * col + 8) * 3 )) "$E2E_WORK/frame.rgb" | tr -d ' \n')"
        done
    done
}
declare -A before changed_once is_brick
for cell in "${bricks[@]}"; do is_brick[$cell]=1; done
while read -r col row colour; do before["$col $row"]="$colour"; done < <(cell_colours paddle_back)
heights=(100 180 260 340 140 220 300 380)
broken=0
for round in $(seq 0 23); do
    kill -0 "$E2E_GAME_PID" || e2e_fail "the game died"
    xdotool mousemove 200 "${heights[$(( round % 8 ))]}"
    sleep 0.1
    xdotool mousemove_relative 110 0
    e2e_click
    sleep 1
    e2e_shot "round$round"
    broken=0
    empty_changed=0
    empty_cells=0
    while read -r col row colour; do
        cell="$col $row"
        if [ -z "${is_brick[$cell]:-}" ]; then
            empty_cells=$(( empty_cells + 1 ))
            [ "$colour" != "${before[$cell]}" ] && empty_changed=$(( empty_changed + 1 ))
            continue
        fi
        if [ "$colour" != "${before[$cell]}" ]; then
            [ -n "${changed_once[$cell]:-}" ] && broken=$(( broken + 1 ))
            changed_once[$cell]=1
        else
            changed_once[$cell]=""
        fi
    done < <(cell_colours "round$round")
    (( empty_changed * 5 <= empty_cells )) ||
        e2e_fail "round $round: the first stage is no longer shown ($empty_changed of $empty_cells empty cells changed)"
    [ "$broken" -ge 2 ] && break
done
[ "$broken" -ge 2 ] || e2e_fail "no bricks broke in 24 launches"
kill -0 "$E2E_GAME_PID" || e2e_fail "the game died"
echo "paddle and ball end-to-end: ok ($broken bricks broken)"
