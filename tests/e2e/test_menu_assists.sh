#!/usr/bin/env bash
# The assists end to end: clicks on the Options page's arrows set the game speed and the extra
# lives, which are in quelb.cfg and still chosen after a restart (a further step goes on from
# them); a game then started shows the assist mark in the HUD's bottom strip.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
e2e_setup "$1"
e2e_own_folders

title_shown() { e2e_title_shown "$1"; }
holds() { e2e_config_holds "$1"; }
SPEED_ROW=5 LIVES_ROW=6 LESS_X=228 MORE_X=396

open_options() {
    e2e_key m
    e2e_shot_until "menu_$1" 20 e2e_menu_page
    e2e_menu_pick 64 24 "$E2E_MENU_OPTIONS" 300
    e2e_shot_until "options_$1" 20 e2e_menu_bar_at 60 0 40
}

cd "$E2E_WORK/game"
e2e_start_game
e2e_wait_window
xdotool mousemove 320 300
e2e_shot_until title 20 title_shown
open_options first
for speed in 90 80; do
    e2e_menu_pick 60 40 "$SPEED_ROW" "$LESS_X"
    e2e_until 20 holds "game_speed = $speed" || e2e_fail "quelb.cfg does not hold game_speed $speed: $(cat "$config" 2>&1)"
done
for extra in 1 2; do
    e2e_menu_pick 60 40 "$LIVES_ROW" "$MORE_X"
    e2e_until 20 holds "extra_lives = $extra" || e2e_fail "quelb.cfg does not hold extra_lives $extra: $(cat "$config" 2>&1)"
done
e2e_key Escape
e2e_shot_until menu_back 20 e2e_menu_bar_at 64 "$E2E_MENU_OPTIONS" 24
e2e_key Escape
e2e_shot_until title_back 20 title_shown
e2e_key Escape
e2e_shot_until prompt 20 e2e_prompt_shown
e2e_key Escape
e2e_wait_exit 20
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "the game ended with exit code $E2E_EXIT"

# After a restart the page goes on from what was chosen: one step less is 70 % and 1 life.
holds "game_speed = 80" && holds "extra_lives = 2" || e2e_fail "quelb.cfg lost the assists: $(cat "$config")"
e2e_start_game
e2e_wait_window
xdotool mousemove 320 300
e2e_shot_until title_restarted 20 title_shown
open_options restarted
e2e_menu_pick 60 40 "$SPEED_ROW" "$LESS_X"
e2e_until 20 holds "game_speed = 70" || e2e_fail "the restarted page did not go on from 80 %: $(cat "$config")"
e2e_menu_pick 60 40 "$LIVES_ROW" "$LESS_X"
e2e_until 20 holds "extra_lives = 1" || e2e_fail "the restarted page did not go on from 2 lives: $(cat "$config")"

# A game with the assists on: the mark in the bottom strip, right of the stage number.
e2e_key Escape
e2e_shot_until menu_play 20 e2e_menu_bar_at 64 "$E2E_MENU_OPTIONS" 24
e2e_menu_pick 64 24 "$E2E_MENU_PLAY" 300
mark_shown() { e2e_has "$1" 408 450 96 8 8fc8ff; }
e2e_shot_until assisted_game 30 mark_shown
echo "menu assists: ok"
