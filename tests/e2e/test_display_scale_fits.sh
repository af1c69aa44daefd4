#!/usr/bin/env bash
# A window's scale is held to what fits the desktop, with one line saying so, and `auto` and
# `+` count the real room: a table of desktops and what is asked, each with the window it opens
# and the line on stderr. Bad values are named.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
unset XDG_DATA_HOME XDG_CONFIG_HOME
e2e_setup "$1"
config="$HOME/.config/quelb/quelb.cfg"

window_size() { xdotool getwindowgeometry "$E2E_WINDOW" | awk '/Geometry/ { print $2 }'; }
size_is() { [ "$(window_size)" = "$1" ]; }

# Another desktop: a fresh X server of that size.
desktop() {
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
    E2E_SCREEN=$1
    e2e_start_xvfb
}

end_game() {
    kill "$E2E_GAME_PID" 2>/dev/null || true
    wait "$E2E_GAME_PID" 2>/dev/null || true
    E2E_GAME_PID=""
}

# desktop | setting scale ("-" for none) | arguments | window | line on stderr ("-" for none)
cases=(
    "1920x1080|-|--scale 3|1280x960|quelb: a window at scale 3 (1920x1440) does not fit the 1920x1080 desktop; scale 2"
    "1366x768|-|--scale 8|640x480|quelb: a window at scale 8 (5120x3840) does not fit the 1366x768 desktop; scale 1"
    "1366x768|8|-|640x480|quelb: a window at scale 8 (5120x3840) does not fit the 1366x768 desktop; scale 1"
    "1280x1024|-|--scale auto|1280x960|-"
    "1280x1024|-|--scale 2|1280x960|-"
    "3840x2160|-|--scale auto|2560x1920|-"
    "1280x1024|-|--scale 9|640x480|quelb: --scale 9: the scale is 1 to 8 (or auto)"
    "640x480|-|--volume 200|640x480|quelb: --volume 200: the volume is 0 to 100"
)
for case in "${cases[@]}"; do
    IFS='|' read -r screen setting args size line <<<"$case"
    desktop "$screen"
    rm -f "$config"
    if [ "$setting" != - ]; then
        mkdir -p "$(dirname "$config")"
        printf '[display]\nscale = %s\n' "$setting" >"$config"
    fi
    [ "$args" = - ] && args=""
    # shellcheck disable=SC2086
    e2e_start_game $args
    e2e_wait_window
    e2e_until 10 size_is "$size" || e2e_fail "$case: the window is $(window_size)"
    # The game's own lines; the sound library may add its own.
    said="$(grep '^quelb:' "$E2E_WORK/game.out" || true)"
    if [ "$line" = - ]; then
        [ -z "$said" ] || e2e_fail "$case: said $said"
    else
        [ "$said" = "$line" ] || e2e_fail "$case: said '$said'"
    fi
    end_game
done

# + on the title counts the same room: 1x to 2x on 1280 x 1024, and no further.
desktop 1280x1024
rm -f "$config"
e2e_start_game --scale 1
e2e_wait_window
e2e_until 10 size_is 640x480 || e2e_fail "the window at scale 1 is $(window_size)"
e2e_shot_until title 20 e2e_title_shown
xdotool windowfocus "$E2E_WINDOW"
e2e_key equal
e2e_wait_window
e2e_until 10 size_is 1280x960 || e2e_fail "+ on 1280x1024 gave $(window_size), not 1280x960"
grep -q '^scale = 2$' "$config" || e2e_fail "the scale + chose is not kept: $(cat "$config")"
# + again does nothing: the - after it, seen after it, brings back scale 1 (not 2 from 3).
e2e_key equal
e2e_key minus
e2e_until 10 size_is 640x480 || e2e_fail "+ then - on 1280x1024 at scale 2 gave $(window_size), not 640x480"
end_game
echo "display scale fits: ok"
