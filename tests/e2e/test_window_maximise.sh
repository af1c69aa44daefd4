#!/usr/bin/env bash
# The window may be maximised under a real window manager: it then shows the largest picture
# that fits, as fitted scaling does (on 1280 x 1024 that is twice the 640 x 480 picture, black
# above and below), the same picture as the 640 x 480 window pixel for pixel; given back its
# size, it is the 640 x 480 window again.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
E2E_SCREEN=1280x1024
e2e_setup "$1"
here="$(cd "$(dirname "$0")" && pwd)"

e2e_start_openbox
e2e_start_game
e2e_wait_window

# geometry: the window's client area as X Y W H on the screen.
geometry() {
    xwininfo -id "$E2E_WINDOW" | awk -F: '
        /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
        /Width/ { w = $2 } /Height/ { h = $2 }
        END { print x + 0, y + 0, w + 0, h + 0 }'
}
# window_shot SHOT: the window's client area of a screenshot, as $E2E_WORK/SHOT_window.png.
window_shot() {
    local x y w h
    read -r x y w h < <(geometry)
    e2e_shot "$1" &&
        convert "$E2E_WORK/shots/$1.png" -crop "${w}x${h}+$x+$y" +repage "$E2E_WORK/$1_window.png"
}
size_is() { [ "$(geometry | cut -d' ' -f3-4)" = "$1 $2" ]; }
# same_picture FILE PICTURE SCALE TOP: FILE shows the 640 x 480 PICTURE enlarged SCALE times
# from row TOP, every pixel, and black around it.
same_picture() {
    local w h
    read -r w h < <(identify -format '%w %h' "$1")
    convert "$2" -sample "$(( 100 * $3 ))%" "$E2E_WORK/enlarged.png"
    convert -size "${w}x${h}" xc:black "$E2E_WORK/enlarged.png" -geometry "+$(( (w - 640 * $3) / 2 ))+$4" \
        -composite "$E2E_WORK/wanted.png"
    [ "$(compare -metric AE "$1" "$E2E_WORK/wanted.png" null: 2>&1 || true)" = 0 ]
}
# title_at SHOT SCALE: the window shows the title as the 640 x 480 window did, SCALE times.
title_at() {
    local top
    window_shot "$1" || return 1
    read -r _ _ _ h < <(geometry)
    top=$(( (h - 480 * $2) / 2 ))
    same_picture "$E2E_WORK/$1_window.png" "$E2E_WORK/small_window.png" "$2" "$top"
}

# The library makes the window before it knows the picture's size, and sizes it then.
e2e_until 20 size_is 640 480 || e2e_fail "the window starts at $(geometry), not 640 x 480"
# The title as the 640 x 480 window shows it, once two looks agree.
e2e_until 30 eval 'window_shot small && window_shot small_again &&
    cmp -s "$E2E_WORK/small_window.png" "$E2E_WORK/small_again_window.png"' ||
    e2e_fail "the title never stood still"
hints="$(xprop -id "$E2E_WINDOW" WM_NORMAL_HINTS)"
grep -q "maximum size" <<<"$hints" && e2e_fail "the window's size hints fix its size: $hints"

python3 "$here/maximise.py" "$E2E_WINDOW"
# The screen's width, and at least twice the picture's height below the title bar.
maximised() { local w h; read -r _ _ w h < <(geometry); [ "$w" -eq 1280 ] && [ "$h" -ge 960 ]; }
e2e_until 30 maximised || e2e_fail "the window was not maximised: it is $(geometry | cut -d' ' -f3-4)"
e2e_until 30 title_at maximised 2 || e2e_fail "the maximised window does not show the title twice as large"
[ "$(xprop -id "$E2E_WINDOW" _NET_WM_STATE)" = \
  "_NET_WM_STATE(ATOM) = _NET_WM_STATE_MAXIMIZED_VERT, _NET_WM_STATE_MAXIMIZED_HORZ" ] ||
    e2e_fail "the window is no longer maximised: $(xprop -id "$E2E_WINDOW" _NET_WM_STATE)"

python3 "$here/maximise.py" --restore "$E2E_WINDOW"
e2e_until 30 size_is 640 480 || e2e_fail "given back its size, the window is $(geometry)"
e2e_until 30 title_at restored 1 || e2e_fail "the window given back its size does not show the title"
e2e_alive
kill "$E2E_WM_PID" 2>/dev/null || true
echo "window maximise: ok"
