#!/usr/bin/env bash
# Ten seconds in the completion box cost no play time: after the key the game goes on from where
# it stood one frame after the key, at real speed, with the lives it had. Played back to back,
# the ten seconds would throw the new ball across the field and lose it in frames nobody saw.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
unset XDG_DATA_HOME XDG_CONFIG_HOME
cd "$E2E_WORK/game"
# The designed frames: the field's bright pixels are the ball's alone.
e2e_classic_screens

# A set with one stage left: the editor's test play starts on the stage shown, here the 32nd,
# so leaving it completes the game. Its one brick lies where a ball launched from the top of the
# field without push falls on it; breaking it brings the barrier down, and the ball flies on
# out through the right edge. Stage 1 is empty: a ball launched there flies right at 1.5 pixels
# a frame, meets the barrier after 3.2 s and is lost at the left edge after about 8 s.
e2e_stage_set one_left.txt "one left" 32:10:8

LAUNCH_X=16     # the ball's x on the paddle
LAUNCH_VX=1.5   # pixels a frame, launched without push
FPS=120
WATCH=7         # seconds watched after the key: the ball is lost no sooner than 8.2 s after it

# lives_width SHOT: how wide the row of life icons is (each further icon adds 5 pixels).
lives_width() {
    convert "$E2E_WORK/shots/$1.png" -crop 80x12+16+18 +repage -fill black -opaque "#000001" \
        -trim -format '%w' info:
}
# ball_left SHOT: the left edge of the bright pixels on stage 1's dark field beyond the paddle's
# reach (x 36 to 619): the ball's, or 0 when none are there (the ball still at the paddle).
ball_left() {
    local box
    box="$(convert "$E2E_WORK/shots/$1.png" -crop 584x352+36+64 +repage -colorspace gray \
        -threshold 60% -format '%@' info: 2>/dev/null)"
    [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || e2e_fail "no bounding box: $box"
    if [ "${BASH_REMATCH[1]}" -eq 0 ]; then
        echo 0
    elif [ "${BASH_REMATCH[1]}" -le 16 ] && [ "${BASH_REMATCH[2]}" -le 16 ]; then
        echo $(( BASH_REMATCH[3] + 36 ))
    else
        e2e_fail "screenshot $1: more than one ball's worth of bright pixels ($box)"
    fi
}
push_at_rest() { e2e_lacks "$1" 53 450 130 9 ff0000; }
box_shown() { [ "$(e2e_count_colour "$1" 180 195 280 15 ff0000)" -gt 20 ]; }
game_shown() { e2e_has "$1" 16 8 80 8 ffffff && e2e_lacks "$1" 0 448 640 32 ffe500; }
# The 32nd stage's brick (column 8 of the bottom row), in the editor and in play.
brick_shown() { e2e_has "$1" 128 384 16 32 d42935; }
playing_32() { game_shown "$1" && brick_shown "$1"; }
palette_shown() { e2e_has "$1" 0 448 640 32 ffe500; }
seconds_since() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }'; }

e2e_start_game --edit one_left.txt
e2e_wait_window
xdotool mousemove 100 20
e2e_shot_until editing_1 20 palette_shown
e2e_key End
e2e_shot_until editing_32 20 brick_shown
e2e_key t
e2e_shot_until playing_32 20 playing_32
e2e_pointer_to 0
e2e_shot_until at_rest 10 push_at_rest
# The button stays down from here on: each ball served on the paddle leaves at once.
xdotool mousedown 1
e2e_shot_until box 120 box_shown
lives_in_box="$(lives_width box)"

sleep 10  # the wait in the box under test
key_down="$(date +%s.%N)"  # taken before the key, so every bound below is generous
e2e_key space

# Every look within WATCH seconds of the key: the lives of the box plus the completion's one,
# and the new ball no further from the paddle than the frames of real time since the key can
# take it at 1.5 pixels a frame (with seven frames more: the pass right after the key and the
# six the game may run behind, and a ball's width).
looks=0
while :; do
    e2e_shot look
    elapsed="$(seconds_since "$key_down")"
    awk -v t="$elapsed" -v w="$WATCH" 'BEGIN { exit !(t < w) }' || break
    box_shown look && continue
    [ "$(lives_width look)" -eq $(( lives_in_box + 5 )) ] ||
        e2e_fail "$elapsed s after the key: $(lives_width look) pixels of lives, $lives_in_box in the box: a life was lost"
    ball_x="$(ball_left look)"
    farthest="$(awk -v t="$elapsed" -v x="$LAUNCH_X" -v vx="$LAUNCH_VX" -v fps="$FPS" \
        'BEGIN { printf "%d", x + vx * (fps * t + 7) + 16 }')"
    [ "$ball_x" -le "$farthest" ] ||
        e2e_fail "$elapsed s after the key the ball is at x $ball_x; real time takes it to $farthest at most: the wait was played back"
    looks=$(( looks + 1 ))
    echo "$elapsed s after the key: ball at x $ball_x, at most $farthest; lives as in the box plus one"
done
xdotool mouseup 1
[ "$looks" -ge 2 ] || e2e_fail "only $looks looks within $WATCH s of the key"
e2e_alive
echo "ok: the wait in the completion box cost no play time ($looks looks in $WATCH s)"
