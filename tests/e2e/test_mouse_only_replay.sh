#!/usr/bin/env bash
# Watching a replay with the mouse alone, under openbox: the right button opens the menu, a
# click on Replays and on the last game watches it; the HUD's top line says "REPLAY" and holds
# Pause, Fast >> and Stop. Pause holds the picture and turns into Go on, which goes on; Fast >>
# turns into Normal; Stop ends the watching and the replays page is back. No key is pressed.
set -euo pipefail
source "$(dirname "$0")/mouse_only.sh"
mo_setup "$1"
mkdir -p "$XDG_DATA_HOME/quelb/replays"
cp "$WE_HERE/../replays/sharp.qrp" "$XDG_DATA_HOME/quelb/replays/last.qrp"

# The replays page with the last game in its first row (its name in yellow), rows from y 44.
last_game_listed() { e2e_menu_page "$1" && has "$1" 40 52 72 8 ffe000; }
# The yellow "REPLAY" in the HUD's top line, and the buttons right of it.
PAUSE_X=427 FAST_X=509 STOP_X=591 BUTTON_Y=8
marked() { has "$1" 232 4 48 8 ffe500 && has "$1" 392 2 236 14 8090c0; }
# button_lit SHOT X: the button whose middle is at X under the pointer, lit.
button_lit() { has "$1" $(( $2 - 30 )) 3 60 12 3050a0; }
# The field (below the HUD line) against screenshot REF.
field_diff() {
    convert "$E2E_WORK/shots/$1.png" -crop 640x400+0+24 +repage "$E2E_WORK/shots/$1_field.png"
    convert "$E2E_WORK/shots/$2.png" -crop 640x400+0+24 +repage "$E2E_WORK/shots/$2_field.png"
    compare -metric AE "$E2E_WORK/shots/$1_field.png" "$E2E_WORK/shots/$2_field.png" null: 2>&1 || true
}
label_diff() {
    convert "$E2E_WORK/shots/$1.png" -crop 72x14+$(( $3 - 36 ))+2 +repage "$E2E_WORK/shots/$1_label.png"
    convert "$E2E_WORK/shots/$2.png" -crop 72x14+$(( $3 - 36 ))+2 +repage "$E2E_WORK/shots/$2_label.png"
    compare -metric AE "$E2E_WORK/shots/$1_label.png" "$E2E_WORK/shots/$2_label.png" null: 2>&1 || true
}
# press X: the pointer onto the button at X, lit, kept as screenshot "before", then a click.
press() {
    we_point "$1" "$BUTTON_Y"
    lit_at() { marked "$1" && button_lit "$1" "$2"; }
    we_until 20 lit_at_x || e2e_fail "$WE_ROW: the button at x $1 did not light under the pointer"
    cp "$E2E_WORK/shots/look.png" "$E2E_WORK/shots/before.png"
    e2e_click
}
lit_at_x() { lit_at "$1" "$LIT_X"; }
relabelled() { marked "$1" && [ "$(label_diff "$1" before "$LIT_X")" -gt 10 ]; }
frozen() {
    local differ=1
    [ -e "$E2E_WORK/shots/last.png" ] && differ="$(field_diff last "$1")"
    cp "$E2E_WORK/shots/$1.png" "$E2E_WORK/shots/last.png"
    [ "$differ" = 0 ]
}
moving() { marked "$1" && [ "$(field_diff "$1" paused)" -gt 0 ]; }

WE_ROW="window/replay"
echo "row: $WE_ROW"
reach_title
we_point 320 300
mo_menu_row "$E2E_MENU_REPLAYS" Replays
we_expect last_game_listed "no last game on the replays page"
we_point 300 54
we_expect last_game_listed "the replays page went"
e2e_click
we_expect marked "the replay shows no REPLAY mark and buttons"

LIT_X=$PAUSE_X
press "$PAUSE_X"
we_expect relabelled "Pause did not turn into Go on"
rm -f "$E2E_WORK/shots/last.png"
we_expect frozen "the paused replay still moves"
cp "$E2E_WORK/shots/look.png" "$E2E_WORK/shots/paused.png"
we_stays frozen
press "$PAUSE_X"
we_expect moving "Go on did not go on"
we_expect relabelled "Go on did not turn back into Pause"

LIT_X=$FAST_X
press "$FAST_X"
we_expect relabelled "Fast >> did not turn into Normal"

LIT_X=$STOP_X
press "$STOP_X"
we_expect last_game_listed "Stop did not bring the replays page back"
we_stays last_game_listed
we_end
echo "PASS"
