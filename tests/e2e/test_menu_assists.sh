#!/usr/bin/env bash
# The assists end to end: clicks on the Options page's arrows set the game speed and the extra
# lives, which are in quelb.cfg and still chosen after a restart (a further step goes on from
# them); a game then started shows the assist mark in the HUD's bottom strip.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
e2e_own_folders

SPEED_ROW=5 LIVES_ROW=6 LESS_X=228 MORE_X=396

cd "$E2E_WORK/game"
e2e_start_at_title title
e2e_open_options first
for speed in 90 80; do
    e2e_menu_set 60 40 "$SPEED_ROW" "$LESS_X" "game_speed = $speed"
done
for extra in 1 2; do
    e2e_menu_set 60 40 "$LIVES_ROW" "$MORE_X" "extra_lives = $extra"
done
e2e_quit_from_options back

# After a restart the page goes on from what was chosen: one step less is 70 % and 1 life.
e2e_config_holds "game_speed = 80" && e2e_config_holds "extra_lives = 2" || e2e_fail "quelb.cfg lost the assists: $(cat "$config")"
e2e_start_at_title title_restarted
e2e_open_options restarted
e2e_menu_set 60 40 "$SPEED_ROW" "$LESS_X" "game_speed = 70"
e2e_menu_set 60 40 "$LIVES_ROW" "$LESS_X" "extra_lives = 1"

# A game with the assists on: the mark in the bottom strip, right of the stage number.
e2e_key Escape
e2e_shot_until menu_play 20 e2e_menu_bar_at 64 "$E2E_MENU_OPTIONS" 24
e2e_menu_pick 64 24 "$E2E_MENU_PLAY" 300
mark_shown() { e2e_has "$1" 408 450 96 8 8fc8ff; }
e2e_shot_until assisted_game 30 mark_shown
echo "menu assists: ok"
