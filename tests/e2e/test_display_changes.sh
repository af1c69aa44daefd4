#!/usr/bin/env bash
# Full screen on a 3840 x 2160 screen, where each show sends the X server only what changed:
# a name typed and corrected on the title shows exactly as in the 640 x 480 window, four times
# as large between black borders; and after the name and after the paddle went up and down in
# a game, the screen shows what it shows once the window was hidden and shown again (the
# library then sends all of it); the paddle, moved, is shown whole and nowhere else.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
unset XDG_DATA_HOME XDG_CONFIG_HOME
E2E_SCREEN=3840x2160
e2e_setup "$1"

# The picture's place and scale: the 640 x 480 window at the top-left corner, or full screen.
LEFT=0 TOP=0 SCALE=1
at() { echo $(( LEFT + SCALE * $1 )) $(( TOP + SCALE * $2 )); }
has() { e2e_has "$1" $(at "$2" "$3") $(( SCALE * $4 )) $(( SCALE * $5 )) "$6"; }
lacks() { e2e_lacks "$1" $(at "$2" "$3") $(( SCALE * $4 )) $(( SCALE * $5 )) "$6"; }

# A table of zero scores: the first title asks for a name at its first row (y 222).
zero_scores() { head -c 200 /dev/zero >"$E2E_WORK/game/qscores.zob"; }
# The entry's cursor after N typed characters, and nothing white after it.
cursor_after() { has "$1" $(( 330 + 8 * $2 )) 222 8 8 ffffff && lacks "$1" $(( 338 + 8 * $2 )) 222 24 8 ffffff; }
# paddle_top SHOT: the picture row 16 rows above the paddle's body (colour c2cdde, picture
# column 11), or nothing.
paddle_top() {
    local x y
    read -r x y < <(at 11 0)
    convert "$E2E_WORK/shots/$1.png" -crop "1x$(( 480 * SCALE ))+$x+$y" +repage txt:- |
        awk -F'[,:]' -v s="$SCALE" 'tolower($0) ~ /#c2cdde/ && !found { print int($2 / s) - 16; found = 1 }'
}
# paddle_moved SHOT TOP: the paddle stands elsewhere than at TOP.
paddle_moved() {
    local top
    top="$(paddle_top "$1")"
    [ -n "$top" ] && [ "$top" != "$2" ]
}
# paddle_body SHOT: the pixels of the paddle's body colour in the picture's first 16 columns.
paddle_body() { e2e_count_colour "$1" $(at 0 0) $(( SCALE * 16 )) $(( SCALE * 480 )) c2cdde; }
# paddle_moved_whole SHOT TOP: the paddle moved, and the picture shows one whole paddle there,
# as large as at the start of the game: no part of it left behind where it was, none missing.
paddle_moved_whole() { paddle_moved "$1" "$2" && [ "$(paddle_body "$1")" = "$body" ]; }
# paddle_whole_at SHOT TOP: one whole paddle as large as at the start, its top at TOP.
paddle_whole_at() { [ "$(paddle_top "$1")" = "$2" ] && [ "$(paddle_body "$1")" = "$body" ]; }
paused() { has "$1" 500 450 80 8 c20000; }
# picture SHOT NAME: the picture of a screenshot, as $E2E_WORK/NAME.png.
picture() {
    convert "$E2E_WORK/shots/$1.png" -crop "$(( 640 * SCALE ))x$(( 480 * SCALE ))+$LEFT+$TOP" +repage \
        "$E2E_WORK/$2.png"
}
# same_as SHOT PICTURE: the screenshot's picture equals the 1x PICTURE enlarged SCALE times,
# every screen pixel.
same_as() {
    picture "$1" "$1_picture"
    convert "$E2E_WORK/$2.png" -sample "$(( 100 * SCALE ))%" "$E2E_WORK/$2_enlarged.png"
    [ "$(compare -metric AE "$E2E_WORK/$1_picture.png" "$E2E_WORK/$2_enlarged.png" null: 2>&1 || true)" = 0 ]
}
# same_shot SHOT OTHER: the two screenshots are equal pixel for pixel.
same_shot() {
    [ "$(compare -metric AE "$E2E_WORK/shots/$1.png" "$E2E_WORK/shots/$2.png" null: 2>&1 || true)" = 0 ]
}
# steady SHOT: a second look shows the same screen.
steady() { e2e_shot "$1_again" && same_shot "$1" "$1_again"; }
black_borders() {
    local part
    for part in 640x2160+0+0 3840x120+0+0 640x2160+3200+0 3840x120+0+2040; do
        [ "$(convert "$E2E_WORK/shots/$1.png" -crop "$part" +repage -format '%[max]' info:)" = 0 ] || return 1
    done
}
# Types the name "qe" with a mistake corrected, each key seen before the next.
type_name() {
    e2e_shot_until "entry_$1" 30 cursor_after 0
    e2e_key q; e2e_shot_until "typed_1_$1" 30 cursor_after 1
    e2e_key x; e2e_shot_until "typed_2_$1" 30 cursor_after 2
    e2e_key BackSpace; e2e_shot_until "typed_back_$1" 30 cursor_after 1
    e2e_key e; e2e_shot_until "typed_$1" 30 cursor_after 2
}
# exposed NAME SHOT: hides the window and shows it again; the library sends all of its picture,
# and the screen is the screenshot SHOT taken before.
exposed() {
    xdotool windowunmap --sync "$E2E_WINDOW"
    xdotool windowmap --sync "$E2E_WINDOW"
    e2e_shot_until "$1" 30 same_shot "$2"
}

# The window at 1x: the name's picture to compare with.
zero_scores
e2e_start_game
e2e_wait_window
# The window may be named before it is mapped, and an unmapped window cannot take the focus.
e2e_until 10 xdotool windowfocus "$E2E_WINDOW" 2>/dev/null || e2e_fail "the 1x window did not take the focus"
xdotool mousemove 320 240
type_name 1x
picture typed_1x name_1x
kill "$E2E_GAME_PID"; wait "$E2E_GAME_PID" 2>/dev/null || true
E2E_GAME_PID=""
e2e_until 10 sh -c '! xdotool search --name "^Quelb$" >/dev/null 2>&1' || e2e_fail "the 1x window stayed"

# Full screen, four times as large at (640, 120).
LEFT=640 TOP=120 SCALE=4
zero_scores
e2e_start_game -f
e2e_wait_window
xdotool mousemove 1920 1080
type_name full
e2e_shot_until name_full 30 same_as name_1x
black_borders name_full || e2e_fail "the borders are not black"
exposed name_exposed name_full

e2e_key Return
e2e_click
# The game's first frame come whole: the score, and the paddle's body as large at a second look
# (a frame so large reaches the screen a part after another).
game_shown() {
    has "$1" 16 8 80 8 ffffff && e2e_shot "$1_again" && [ "$(paddle_body "$1")" -gt 0 ] &&
        [ "$(paddle_body "$1")" = "$(paddle_body "$1_again")" ]
}
e2e_shot_until game_full 30 game_shown
top="$(paddle_top game_full)"
body="$(paddle_body game_full)"
[ "$body" -gt 0 ] || e2e_fail "no paddle at the start of the game"
# The mouse's counts move the paddle a picture pixel each, as in a 1x window, though the
# pointer goes a quarter as far across the picture: each way down from the top goes as much
# farther than the way to 100 as it is longer.
e2e_pointer_to 100
e2e_shot_until paddle_100_full 30 paddle_moved_whole "$top"
top_100="$(paddle_top paddle_100_full)"
for y in 350 200 300; do
    e2e_pointer_to "$y"
    e2e_shot_until "paddle_${y}_full" 30 paddle_whole_at $(( top_100 + y - 100 ))
done
e2e_key p
e2e_shot_until paused_full 30 paused
e2e_shot_until paused_full 30 steady
black_borders paused_full || e2e_fail "the borders are not black in the game"
exposed paused_exposed paused_full
e2e_alive
echo "display changes end-to-end: ok"
