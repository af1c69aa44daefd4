#!/usr/bin/env bash
# Game over end to end: on an empty first stage every ball launched from the top is lost at
# the left edge, so the last life goes after about half a minute. Its frame shows the game-over
# screen instead of the title; a key then opens the name entry for the score's row.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
unset XDG_DATA_HOME XDG_CONFIG_HOME
cd "$E2E_WORK/game"

e2e_stage_set lost.txt "Open Field"
# A score of 0 takes row 8.
e2e_top_ten lost.zob "${E2E_TOP_EIGHT[@]}" "0:ZERO A" "0:ZERO B"

has() { e2e_has "$@"; }
entry_open() { has "$1" 275 202 7 8 ff0000 && has "$1" 330 318 8 8 ffffff; }
stored() { has "$1" 330 318 24 8 00e100; }
game_shown() { has "$1" 16 8 80 8 ffffff; }
# The stage card: "STAGE 1" in red, twice the font's size, on the field's middle.
card_shown() { [ "$(e2e_count_colour "$1" 256 216 128 16 ff0000)" -gt 100 ]; }
# "GAME OVER" in red, three times the font's size; the score, the place line in green, the hint.
game_over_shown() {
    [ "$(e2e_count_colour "$1" 212 158 216 24 ff0000)" -gt 400 ] && ! e2e_title_shown "$1" &&
        has "$1" 240 204 160 16 ffffff && has "$1" 200 278 240 8 00e100 && has "$1" 200 314 240 8 c8c8c8
}

e2e_start_game --stages lost.txt
e2e_wait_window
xdotool mousemove 320 300
# The first title offers score 0 a row; an empty name is stored.
e2e_shot_until first_entry 20 entry_open
e2e_key Return
e2e_shot_until first_stored 20 e2e_title_shown
e2e_click
e2e_shot_until card 20 card_shown
game_shown card || e2e_fail "the stage card is not over a game"
e2e_pointer_to 0
# The button stays down from here on: each ball served on the paddle leaves at once.
xdotool mousedown 1
e2e_shot_until game_over 150 game_over_shown
xdotool mouseup 1
# Letting the button go does not answer the screen; it stays until a key.
e2e_shot_until still_over 10 game_over_shown
e2e_key space
e2e_shot_until entry 20 entry_open
for k in L O S T; do e2e_key "$k"; done
e2e_key Return
e2e_shot_until stored 20 stored

e2e_key Escape
e2e_quit_at_prompt prompt
python3 - lost.zob <<'PY' || e2e_fail "lost.zob does not hold the game's entry"
import struct, sys
data = open(sys.argv[1], "rb").read()
rows = [(struct.unpack("<I", data[20*k:20*k+4])[0], data[20*k+4:20*k+20]) for k in range(10)]
assert rows[8] == (0, b"LOST".ljust(16, b"\0")), rows[8]
PY
echo "game over end-to-end: ok"
