#!/usr/bin/env bash
# The enlarged window on a 1280 x 1024 screen: its size, a picture equal to the 1x one pixel
# for pixel, the paddle under the pointer, the pause on focus loss, the close button's prompt
# and the paddle following the pointer after a pause with the pointer outside the window.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
unset XDG_DATA_HOME XDG_CONFIG_HOME
E2E_SCREEN=1280x1024
e2e_setup "$1"

# same_as_1x SHOT: the window's picture, scaled back down by 2, is the 1x title picture.
same_as_1x() {
    convert "$E2E_WORK/shots/$1.png" -crop 1280x960+0+0 +repage -sample 50% "$E2E_WORK/down.png"
    [ "$(compare -metric AE "$E2E_WORK/down.png" "$E2E_WORK/title_1x.png" null: 2>&1 || true)" = 0 ]
}
# paddle_at SHOT Y: the paddle's body (colour c2cdde, picture column 11) starts 16 rows below
# picture row Y, and nothing of it shows just above Y or just below its end.
paddle_at() {
    e2e_pixel_is "$1" 23 $(( 2 * ($2 + 16) )) c2cdde &&
        e2e_pixel_is_not "$1" 23 $(( 2 * $2 - 8 )) c2cdde &&
        e2e_pixel_is_not "$1" 23 $(( 2 * ($2 + 40) )) c2cdde
}
# pointer_to Y: the game reads relative motion; far up first, then down 2 Y screen pixels.
pointer_to() {
    local i left step
    for i in $(seq 1 12); do xdotool mousemove_relative -- 0 -100; sleep 0.02; done
    left=$(( 2 * $1 ))
    while [ "$left" -gt 0 ]; do
        step=$(( left > 60 ? 60 : left ))
        xdotool mousemove_relative -- 0 "$step"
        left=$(( left - step ))
        sleep 0.02
    done
}
window_size() { xdotool getwindowgeometry "$E2E_WINDOW" | awk '/Geometry/ { print $2 }'; }

# The 1x title, the reference picture.
e2e_start_game
e2e_wait_window
e2e_shot_until title_1x_full 20 e2e_has 240 398 160 12 ffffff
convert "$E2E_WORK/shots/title_1x_full.png" -crop 640x480+0+0 +repage "$E2E_WORK/title_1x.png"
kill "$E2E_GAME_PID"; wait "$E2E_GAME_PID" 2>/dev/null || true
E2E_GAME_PID=""
e2e_until 10 sh -c '! xdotool search --name "^Quelb$" >/dev/null 2>&1' || e2e_fail "the 1x window stayed"

e2e_start_game --scale 2
e2e_wait_window
[ "$(window_size)" = 1280x960 ] || e2e_fail "the window at scale 2 is $(window_size), not 1280x960"
e2e_shot_until title_2x 20 same_as_1x

xdotool windowfocus "$E2E_WINDOW"
xdotool mousemove 640 480
e2e_click
e2e_shot_until game 20 e2e_has 32 16 160 16 ffffff
for y in 100 250 380; do
    pointer_to "$y"
    e2e_shot_until "paddle_$y" 20 paddle_at "$y"
done

# Another client takes the focus: the game pauses.
/usr/bin/xmessage -geometry +10+975 other >/dev/null 2>&1 &
other_pid=$!
e2e_until 10 sh -c 'xdotool search --class xmessage >/dev/null 2>&1' || e2e_fail "no other window"
other="$(xdotool search --class xmessage | sed -n 1p)"
xdotool windowfocus "$other"
e2e_shot_until paused 20 e2e_has 1000 900 160 16 c20000
xdotool windowfocus "$E2E_WINDOW"
e2e_key p
e2e_shot_until resumed 20 e2e_lacks 1000 900 160 16 c20000

# A pause while the pointer goes out of the window and back: the paddle follows at once.
e2e_key p
e2e_shot_until paused_again 20 e2e_has 1000 900 160 16 c20000
xdotool mousemove 640 1000
sleep 0.2
xdotool mousemove 900 300
e2e_key p
e2e_shot_until resumed_again 20 e2e_lacks 1000 900 160 16 c20000
pointer_to 300
e2e_shot_until paddle_after_pause 20 paddle_at 300

# The close button (WM_DELETE_WINDOW) opens the quit prompt, as Escape does.
python3 "$(dirname "$0")/close_window.py" "$E2E_WINDOW"
e2e_shot_until prompt 20 e2e_pixel_is 420 442 ffffff
e2e_has prompt 420 460 440 20 e0e0e0 || e2e_fail "the prompt's text is missing"
e2e_key a
e2e_shot_until prompt_gone 20 e2e_pixel_is_not 420 442 ffffff
e2e_alive
kill "$other_pid" 2>/dev/null || true
echo "display window end-to-end: ok"
