#!/usr/bin/env bash
# Title screen and play end to end: the top-ten table, a click starts a game, P pauses and
# resumes, Escape then another key goes on, Escape twice returns to the title, Escape twice
# there ends the program with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

count() { e2e_count_colour "$@"; }
has() { [ "$(count "$@")" -gt 0 ]; }
lacks() { [ "$(count "$@")" -eq 0 ]; }

# The table as written at the end of this run is the default one: nothing of score 0 enters.
e2e_start_game
e2e_wait_window
sleep 1
xdotool mousemove 320 300
e2e_shot title
has title 240 398 160 12 ffffff || e2e_fail "no white \"Click to start\" at y 400"
has title 276 200 110 10 ff0000 || e2e_fail "no red \"** TOP TEN **\" at y 202"
has title 220 222 30 120 ff0000 || e2e_fail "no red rank numbers right of x 248"
has title 330 222 120 120 00e100 || e2e_fail "no green names at x 330"
has title 250 222 80 120 ffffff || e2e_fail "no white scores ending at x 328"
has title 246 230 81 1 00001f || e2e_fail "no dark blue rule at y 230"
lacks title 275 202 7 8 ff0000 || e2e_fail "a name entry opened, but 0 does not reach the defaults"
[ "$(convert "$E2E_WORK/shots/title.png" -crop 100x30+200+100 +repage -format %k info:)" -gt 1 ] \
    || e2e_fail "no title picture at (200, 100)"

# A click starts a game: the score line appears in the top strip, the table goes.
e2e_click
sleep 0.7
e2e_shot game
has game 16 8 80 8 ffffff || e2e_fail "no score line after the click"
lacks game 276 200 110 10 ff0000 || e2e_fail "the top-ten heading is still shown"

# P pauses: the red label at (500, 450), and nothing moves, not even the paddle.
e2e_key p
sleep 0.4
e2e_shot paused
has paused 500 450 80 8 c20000 || e2e_fail "no red PAUSED label at (500, 450)"
xdotool mousemove 320 120
sleep 0.4
e2e_shot paused_later
[ "$(compare -metric AE "$E2E_WORK/shots/paused.png" "$E2E_WORK/shots/paused_later.png" null: 2>&1)" = 0 ] \
    || e2e_fail "the screen changed during the pause"
e2e_key p
sleep 0.4
e2e_shot resumed
lacks resumed 500 450 80 8 c20000 || e2e_fail "the PAUSED label stays after the pause"
has resumed 16 8 80 8 ffffff || e2e_fail "no game after the pause"

# Escape opens the prompt; any other key goes on and the next frames cover it.
e2e_key Escape
sleep 0.3
e2e_shot prompt
[ "$(e2e_pixel prompt 206 221 | tr A-F a-f)" = ffffff ] || e2e_fail "no white frame at (206, 221)"
[ "$(e2e_pixel prompt 429 257 | tr A-F a-f)" = ffffff ] || e2e_fail "no white frame at (429, 257)"
[ "$(e2e_pixel prompt 205 220 | tr A-F a-f)" = 000000 ] || e2e_fail "no black box at (205, 220)"
has prompt 210 230 216 18 e0e0e0 || e2e_fail "no prompt text"
e2e_key a
sleep 0.4
e2e_shot continued
[ "$(e2e_pixel continued 206 221 | tr A-F a-f)" != ffffff ] || e2e_fail "the prompt stays after another key"
has continued 16 8 80 8 ffffff || e2e_fail "no game after the prompt"

# Escape twice returns to the title.
e2e_key Escape
sleep 0.3
e2e_key Escape
sleep 0.7
e2e_shot back_at_title
has back_at_title 240 398 160 12 ffffff || e2e_fail "not back at the title after Escape twice"
has back_at_title 276 200 110 10 ff0000 || e2e_fail "no table after the game"
kill -0 "$E2E_GAME_PID" || e2e_fail "the game died"

# Escape, then another key on the title: the title goes on.
e2e_key Escape
sleep 0.3
e2e_key space
sleep 0.4
e2e_shot title_again
[ "$(e2e_pixel title_again 206 221 | tr A-F a-f)" != ffffff ] || e2e_fail "the prompt stays on the title"
kill -0 "$E2E_GAME_PID" || e2e_fail "the title ended on a key other than Escape"

# Escape twice on the title ends the program with exit code 0.
e2e_key Escape
sleep 0.3
e2e_key Escape
e2e_wait_exit 10
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "quitting from the title: exit code $E2E_EXIT"
[ "$(stat -c %s "$E2E_WORK/game/qscores.zob")" -eq 200 ] || e2e_fail "qscores.zob is not 200 bytes"

echo "title and play end-to-end: ok"
