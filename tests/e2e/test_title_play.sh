#!/usr/bin/env bash
# Title screen and play end to end: the top-ten table, a click starts a game, P pauses and
# resumes, Escape then another key goes on, Escape twice returns to the title, Escape twice
# there ends the program with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

has() { e2e_has "$@"; }
lacks() { e2e_lacks "$@"; }

# What each step waits for; the single checks after it then say what is wrong.
title_shown() { e2e_title_shown "$1" && has "$1" 276 200 110 10 ff0000; }
game_shown() { has "$1" 16 8 80 8 ffffff && lacks "$1" 276 200 110 10 ff0000; }
paused_shown() { has "$1" 500 450 80 8 c20000; }
resumed_shown() { lacks "$1" 500 450 80 8 c20000 && has "$1" 16 8 80 8 ffffff; }
prompt_gone() { e2e_pixel_is_not "$1" 206 221 ffffff; }

# The table as written at the end of this run is the default one: nothing of score 0 enters.
e2e_start_game
e2e_wait_window
xdotool mousemove 320 300
e2e_shot_poll title 20 title_shown || true
e2e_title_shown title || e2e_fail "no white \"Click to start\" at y 400"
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
e2e_shot_poll game 20 game_shown || true
has game 16 8 80 8 ffffff || e2e_fail "no score line after the click"
lacks game 276 200 110 10 ff0000 || e2e_fail "the top-ten heading is still shown"

# P pauses: the red label at (500, 450), and nothing moves, not even the paddle.
e2e_key p
e2e_shot_poll paused 20 paused_shown || e2e_fail "no red PAUSED label at (500, 450)"
xdotool mousemove 320 120
e2e_steady paused 2
e2e_key p
e2e_shot_poll resumed 20 resumed_shown || true
lacks resumed 500 450 80 8 c20000 || e2e_fail "the PAUSED label stays after the pause"
has resumed 16 8 80 8 ffffff || e2e_fail "no game after the pause"

# Escape opens the prompt; any other key goes on and the next frames cover it.
e2e_key Escape
e2e_shot_poll prompt 20 e2e_prompt_shown || true
e2e_pixel_is prompt 206 221 ffffff || e2e_fail "no white frame at (206, 221)"
e2e_pixel_is prompt 429 257 ffffff || e2e_fail "no white frame at (429, 257)"
e2e_pixel_is prompt 205 220 000000 || e2e_fail "no black box at (205, 220)"
has prompt 210 230 216 18 e0e0e0 || e2e_fail "no prompt text"
e2e_key a
e2e_shot_poll continued 20 prompt_gone || e2e_fail "the prompt stays after another key"
has continued 16 8 80 8 ffffff || e2e_fail "no game after the prompt"

# Escape twice returns to the title.
e2e_key Escape
e2e_shot_until prompt_in_game 20 e2e_prompt_shown
e2e_key Escape
e2e_shot_poll back_at_title 20 title_shown || true
e2e_title_shown back_at_title || e2e_fail "not back at the title after Escape twice"
has back_at_title 276 200 110 10 ff0000 || e2e_fail "no table after the game"
e2e_alive

# Escape, then another key on the title: the title goes on.
e2e_key Escape
e2e_shot_until prompt_on_title 20 e2e_prompt_shown
e2e_key space
e2e_shot_poll title_again 20 prompt_gone || e2e_fail "the prompt stays on the title"
e2e_alive

# Escape twice on the title ends the program with exit code 0.
e2e_key Escape
e2e_shot_until prompt_to_quit 20 e2e_prompt_shown
e2e_key Escape
e2e_wait_exit 20
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "quitting from the title: exit code $E2E_EXIT"
[ "$(stat -c %s "$E2E_WORK/game/qscores.zob")" -eq 200 ] || e2e_fail "qscores.zob is not 200 bytes"

echo "title and play end-to-end: ok"
