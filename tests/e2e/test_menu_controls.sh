#!/usr/bin/env bash
# The controls page end to end: reached from the Options page's last row, its clicks set the
# mouse sensitivity and the inverted motion, and a key's row takes the next key pressed; all of
# it is in quelb.cfg and still chosen after a restart (a further step goes on from it).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
e2e_setup "$1"
e2e_own_folders

title_shown() { e2e_title_shown "$1"; }
holds() { e2e_config_holds "$1"; }
CONTROLS_OPTION=7 SENSITIVITY_ROW=0 INVERTED_ROW=1 UP_ROW=3 MORE_X=436
KEY_I=9  # the library's scancode of I
# The Up row's value is the long "press a key..." while the page waits for the key.
waiting_shown() { e2e_has "$1" 340 $(( 52 + UP_ROW * 34 + 6 )) 60 10 ffffff; }

open_controls() {
    e2e_key m
    e2e_shot_until "menu_$1" 20 e2e_menu_page
    e2e_menu_pick 64 24 "$E2E_MENU_OPTIONS" 300
    e2e_shot_until "options_$1" 20 e2e_menu_bar_at 60 0 40
    e2e_menu_pick 60 40 "$CONTROLS_OPTION" 100
    e2e_shot_until "controls_$1" 20 e2e_menu_bar_at 52 0 34
}

cd "$E2E_WORK/game"
e2e_start_game
e2e_wait_window
xdotool mousemove 320 300
e2e_shot_until title 20 title_shown
open_controls first
for sensitivity in 125 150; do
    e2e_menu_pick 52 34 "$SENSITIVITY_ROW" "$MORE_X"
    e2e_until 20 holds "sensitivity = $sensitivity" || e2e_fail "quelb.cfg does not hold sensitivity $sensitivity: $(cat "$config" 2>&1)"
done
e2e_menu_pick 52 34 "$INVERTED_ROW" "$MORE_X"
e2e_until 20 holds "inverted = 1" || e2e_fail "quelb.cfg does not hold the inverted motion: $(cat "$config" 2>&1)"
e2e_menu_pick 52 34 "$UP_ROW" 100
e2e_shot_until waiting 20 waiting_shown
e2e_key i
e2e_until 20 holds "key_up = $KEY_I" || e2e_fail "quelb.cfg does not hold I for Up: $(cat "$config" 2>&1)"
e2e_shot_until controls_chosen 20 e2e_menu_bar_at 52 "$UP_ROW" 34
e2e_key Escape
e2e_shot_until options_back 20 e2e_menu_bar_at 60 "$CONTROLS_OPTION" 40
e2e_key Escape
e2e_shot_until menu_back 20 e2e_menu_bar_at 64 "$E2E_MENU_OPTIONS" 24
e2e_key Escape
e2e_shot_until title_back 20 title_shown
e2e_key Escape
e2e_shot_until prompt 20 e2e_prompt_shown
e2e_key Escape
e2e_wait_exit 20
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "the game ended with exit code $E2E_EXIT"

# After a restart the page goes on from what was chosen: one step more is 175 %.
holds "sensitivity = 150" && holds "inverted = 1" && holds "key_up = $KEY_I" || e2e_fail "quelb.cfg lost the controls: $(cat "$config")"
e2e_start_game
e2e_wait_window
xdotool mousemove 320 300
e2e_shot_until title_restarted 20 title_shown
open_controls restarted
e2e_menu_pick 52 34 "$SENSITIVITY_ROW" "$MORE_X"
e2e_until 20 holds "sensitivity = 175" || e2e_fail "the restarted page did not go on from 150 %: $(cat "$config")"
holds "inverted = 1" && holds "key_up = $KEY_I" || e2e_fail "the restart lost the controls: $(cat "$config")"
e2e_key Escape
e2e_shot_until options_again 20 e2e_menu_bar_at 60 "$CONTROLS_OPTION" 40
e2e_key Escape
e2e_shot_until menu_again 20 e2e_menu_bar_at 64 "$E2E_MENU_OPTIONS" 24
e2e_key Escape
e2e_shot_until title_again 20 title_shown
e2e_key Escape
e2e_shot_until prompt_again 20 e2e_prompt_shown
e2e_key Escape
e2e_wait_exit 20
echo "menu controls: ok"
