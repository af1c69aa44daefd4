#!/usr/bin/env bash
# Full screen on a 1920 x 1080 screen: the picture twice as large, centred between black
# borders and equal to the 1x picture pixel for pixel; F11 takes the game in progress into a
# window and the choice is kept in the settings file.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
unset XDG_DATA_HOME XDG_CONFIG_HOME
E2E_SCREEN=1920x1080
e2e_setup "$1"

# The picture at scale 2 lies at (320, 60) between black borders.
black_borders() {
    e2e_lacks "$1" 0 0 320 1080 ffffff && e2e_pixel_is "$1" 100 500 000000 &&
        e2e_pixel_is "$1" 1800 500 000000 && e2e_pixel_is "$1" 960 30 000000
}

e2e_keep_1x_title

e2e_start_game -f
e2e_wait_window
e2e_shot_until full_title 20 e2e_same_as_1x 320 60
black_borders full_title || e2e_fail "the borders are not black"

# A game in progress, the ball held on the paddle so nothing changes by itself.
xdotool mousemove 960 540
e2e_click
e2e_shot_until full_game 20 e2e_has 352 76 160 16 ffffff
convert "$E2E_WORK/shots/full_game.png" -crop 1280x960+320+60 +repage -sample 50% \
    -crop 640x32+0+0 +repage "$E2E_WORK/hud_full.png"

# F11: a 640 x 480 window (the settings' scale), the same game and score on it.
e2e_key F11
window_hud_same() {
    convert "$E2E_WORK/shots/$1.png" -crop 640x32+0+0 +repage "$E2E_WORK/hud_window.png"
    [ "$(compare -metric AE "$E2E_WORK/hud_window.png" "$E2E_WORK/hud_full.png" null: 2>&1 || true)" = 0 ] &&
        e2e_pixel_is "$1" 1000 500 000000
}
e2e_shot_until windowed_game 20 window_hud_same
e2e_alive
config="$HOME/.config/quelb/quelb.cfg"
e2e_until 10 grep -q '^full_screen = 0' "$config" || e2e_fail "the settings file does not keep the window"
e2e_wait_window
xdotool windowfocus "$E2E_WINDOW"
e2e_key F11
e2e_shot_until full_again 20 black_borders
e2e_until 10 grep -q '^full_screen = 1' "$config" || e2e_fail "the settings file does not keep full screen"
echo "display full screen end-to-end: ok"
