#!/usr/bin/env bash
# The enlarged window on a 1280 x 1024 screen: its size, a picture equal to the 1x one pixel
# for pixel, the paddle moved by the mouse's motion as far across the picture as in a 1x window,
# the pause on focus loss, the close button's prompt and the paddle following the mouse's
# motion at once after a pause with the pointer taken out of the window and back.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
unset XDG_DATA_HOME XDG_CONFIG_HOME
E2E_SCREEN=1280x1024
e2e_setup "$1"

# paddle_at SHOT Y: the paddle's body (colour c2cdde, picture column 11) starts 16 rows below
# picture row Y, and nothing of it shows just above Y or just below its end.
paddle_at() {
    e2e_pixel_is "$1" 23 $(( 2 * ($2 + 16) )) c2cdde &&
        e2e_pixel_is_not "$1" 23 $(( 2 * $2 - 8 )) c2cdde &&
        e2e_pixel_is_not "$1" 23 $(( 2 * ($2 + 40) )) c2cdde
}
window_size() { xdotool getwindowgeometry "$E2E_WINDOW" | awk '/Geometry/ { print $2 }'; }

# The 1x title, the reference picture.
e2e_keep_1x_title

e2e_start_game --scale 2
e2e_wait_window
# The library makes its window small and then sizes it: wait for the size.
e2e_until 10 sh -c '[ "$(xdotool getwindowgeometry "$0" | awk "/Geometry/ { print \$2 }")" = 1280x960 ]' "$E2E_WINDOW" ||
    e2e_fail "the window at scale 2 is $(window_size), not 1280x960"
e2e_shot_until title_2x 20 e2e_same_as_1x 0 0

xdotool windowfocus "$E2E_WINDOW"
xdotool mousemove 640 480
e2e_click
e2e_shot_until game 20 e2e_has 32 16 160 16 ffffff
# N screen pixels of motion move the paddle N picture pixels, the same share of the field as
# in a 1x window, though the pointer goes only half as far across the picture.
e2e_pointer_to 100
e2e_shot_until paddle_100 20 paddle_at 100
last=100
for y in 250 380 190; do
    xdotool mousemove_relative -- 0 $(( y - last ))
    e2e_shot_until "paddle_$y" 20 paddle_at "$y"
    last=$y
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

# A pause while the pointer goes out of the window and back: the paddle follows the motion
# at once.
e2e_key p
e2e_shot_until paused_again 20 e2e_has 1000 900 160 16 c20000
xdotool mousemove 640 1000
sleep 0.2
xdotool mousemove 900 300
e2e_key p
e2e_shot_until resumed_again 20 e2e_lacks 1000 900 160 16 c20000
e2e_pointer_to 300
e2e_shot_until paddle_after_pause 20 paddle_at 300
xdotool mousemove_relative -- 0 -120
e2e_shot_until paddle_moved_after_pause 20 paddle_at 180

# The close button (WM_DELETE_WINDOW) opens the quit prompt, as Escape does.
python3 "$(dirname "$0")/close_window.py" "$E2E_WINDOW"
e2e_shot_until prompt 20 e2e_pixel_is 420 442 ffffff
e2e_has prompt 420 460 440 20 e0e0e0 || e2e_fail "the prompt's text is missing"
e2e_key a
e2e_shot_until prompt_gone 20 e2e_pixel_is_not 420 442 ffffff
e2e_alive
kill "$other_pid" 2>/dev/null || true
echo "display window end-to-end: ok"
