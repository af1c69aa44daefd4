#!/usr/bin/env bash
# A game played from the keyboard alone reaches the second stage. On this set every stage holds
# one brick in the bottom row: Down takes the paddle to the bottom, Space launches, the ball
# rolls into the brick (the barrier falls), back onto the paddle and out on the right.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
unset XDG_DATA_HOME XDG_CONFIG_HOME
cd "$E2E_WORK/game"

e2e_stage_set rolling.txt Rolling every:10:30

game_shown() { e2e_has "$1" 16 8 80 8 ffffff; }
# The stage card: "STAGE n" in red, twice the font's size, on the field's middle.
card_shown() { [ "$(e2e_count_colour "$1" 256 216 128 16 ff0000)" -gt 100 ]; }
no_card() { game_shown "$1" && ! card_shown "$1"; }
card_crop() { convert "$E2E_WORK/shots/$1.png" -crop 128x16+256+216 +repage "$E2E_WORK/shots/$1_card.png"; }
second_card() { card_shown "$1" && card_crop "$1" && ! cmp -s "$E2E_WORK/shots/$1_card.png" "$E2E_WORK/shots/card_card.png"; }

e2e_start_at_title title --stages rolling.txt
# From the keyboard: M opens the menu, whose first row, Play, Enter chooses.
e2e_key m
e2e_shot_until menu 20 e2e_menu_page
e2e_key Return
e2e_shot_until card 20 card_shown
card_crop card
e2e_shot_until playing 30 no_card
xdotool keydown Down
field_colour="$(e2e_pixel playing 10 400)"
paddle_low() { e2e_pixel_is_not "$1" 10 400 "$field_colour"; }
e2e_shot_until at_bottom 20 paddle_low
e2e_key space
e2e_shot_until stage_two 120 second_card
xdotool keyup Down
e2e_key Escape
e2e_shot_until prompt 20 e2e_prompt_shown
e2e_key Escape
e2e_alive
echo "keyboard play: ok"
