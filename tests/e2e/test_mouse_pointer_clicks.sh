#!/usr/bin/env bash
# The pointer and the clicks, under openbox: a 400-pixel sweep of the mouse in play leaves the X
# pointer in the window and a click then launches the ball; the title's hint "M/right click:
# menu   F1: help" opens the menu and the help page when clicked; a click 0 ms long opens a
# menu row in 8 of 8 tries; Space on the close button's prompt over Options closes the prompt
# only: the window scale (quelb.cfg and the window's size) stays as it was.
set -euo pipefail
source "$(dirname "$0")/mouse_only.sh"
mo_setup "$1"

# The top of the picture (a page's name) equals that of screenshot REF.
heading_as() {
    convert "$E2E_WORK/shots/$1.png" -crop 640x24+0+0 +repage "$E2E_WORK/shots/$1_head.png"
    [ "$(compare -metric AE "$E2E_WORK/shots/$1_head.png" "$E2E_WORK/shots/$2_head.png" null: 2>&1 || true)" = 0 ]
}
keep_heading() { cp "$E2E_WORK/shots/look.png" "$E2E_WORK/shots/$1.png"; heading_as "$1" "$1" || true; }
menu_again() { heading_as "$1" menu_ref && ! e2e_prompt_shown "$1"; }
options_again() { heading_as "$1" options_ref && ! e2e_prompt_shown "$1"; }

# The strip right of the paddle, where the served ball waits, against screenshot REF.
strip_diff() {
    convert "$E2E_WORK/shots/$1.png" -crop 16x352+17+64 +repage "$E2E_WORK/shots/$1_strip.png"
    convert "$E2E_WORK/shots/$2.png" -crop 16x352+17+64 +repage "$E2E_WORK/shots/$2_strip.png"
    compare -metric AE "$E2E_WORK/shots/$1_strip.png" "$E2E_WORK/shots/$2_strip.png" null: 2>&1 || true
}
held_still() {
    local same=1
    [ -e "$E2E_WORK/shots/before.png" ] && same="$(strip_diff before "$1")"
    cp "$E2E_WORK/shots/$1.png" "$E2E_WORK/shots/before.png"
    [ "$same" = 0 ] && has "$1" 17 64 16 352 ffffff
}
launched() { [ "$(strip_diff "$1" held)" -gt 20 ]; }
pointer_inside() {
    local x y wx wy
    eval "$(xdotool getmouselocation --shell)"
    x=$X y=$Y
    eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
    wx=$X wy=$Y
    [ "$x" -ge "$wx" ] && [ "$x" -lt $(( wx + WIDTH )) ] && [ "$y" -ge "$wy" ] && [ "$y" -lt $(( wy + HEIGHT )) ] ||
        { echo "pointer at $x,$y, window at $wx,$wy ${WIDTH}x$HEIGHT" >&2; return 1; }
}

WE_ROW="window/sweep"
echo "row: $WE_ROW"
reach_game
we_point 320 240
for step in $(seq 1 10); do xdotool mousemove_relative -- 0 40; done
rm -f "$E2E_WORK/shots/before.png"
we_expect held_still "the served ball did not come to rest on the paddle"
cp "$E2E_WORK/shots/look.png" "$E2E_WORK/shots/held.png"
pointer_inside || e2e_fail "$WE_ROW: the sweep took the pointer out of the window"
e2e_click
we_expect launched "the click after the sweep did not launch the ball"
we_stays shows_running
pointer_inside || e2e_fail "$WE_ROW: the pointer left the window after the click"
we_end

WE_ROW="window/hint"
echo "row: $WE_ROW"
reach_title
mo_click_on 270 435 shows_menu "a click on \"M/right click: menu\" opened no menu"
keep_heading menu_ref
we_click 320 300 3
we_expect shows_title "the right button did not give the title back"
mo_click_on 405 435 shows_help "a click on \"F1: help\" opened no help page"
we_click 320 300
we_expect shows_title "a click on the help page did not give the title back"

WE_ROW="window/quick-click"
echo "row: $WE_ROW"
we_click 320 300 3
we_expect shows_menu "no menu"
for try in $(seq 1 8); do
    mo_point_menu_row "$E2E_MENU_OPTIONS" "Options (try $try)"
    xdotool mousedown 1 mouseup 1
    if [ "$try" = 1 ]; then
        options_shown() { ! heading_as "$1" menu_ref && e2e_menu_page "$1"; }
        we_expect options_shown "a 0 ms click opened no Options page (try 1)"
        keep_heading options_ref
    else
        we_expect options_again "a 0 ms click opened no Options page (try $try of 8)"
    fi
    e2e_click 3
    we_expect menu_again "the right button did not go back to the menu (try $try)"
done

WE_ROW="window/space-on-prompt"
echo "row: $WE_ROW"
mo_point_menu_row "$E2E_MENU_OPTIONS" Options
e2e_click
we_expect options_again "no Options page"
we_point 300 70
scale_row_lit() { options_again "$1" && e2e_menu_bar_at "$1" 60 0 40; }
we_expect scale_row_lit "the bar did not come to the window scale"
before="$(cat "$config" 2>/dev/null || echo none)"
ev_close
we_prompt_over
e2e_key space
we_expect options_again "Space did not close the prompt back to Options"
we_stays scale_row_lit
[ "$(window_size)" = 640x480 ] || e2e_fail "$WE_ROW: the window became $(window_size)"
[ "$(cat "$config" 2>/dev/null || echo none)" = "$before" ] || e2e_fail "$WE_ROW: quelb.cfg changed: $(cat "$config")"
we_end
echo "PASS"
