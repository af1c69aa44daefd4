#!/usr/bin/env bash
# The controls page end to end: reached from the Options page's last row, its clicks set the
# mouse sensitivity and the inverted motion, and a key's row takes the next key pressed; all of
# it is in quelb.cfg and still chosen after a restart (a further step goes on from it).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
e2e_own_folders

CONTROLS_OPTION=7 SENSITIVITY_ROW=0 INVERTED_ROW=1 UP_ROW=3 MORE_X=436
KEY_I=9  # the library's scancode of I
# The Up row's value is the long "press a key..." while the page waits for the key.
waiting_shown() { e2e_has "$1" 340 $(( 52 + UP_ROW * 34 + 6 )) 60 10 ffffff; }

open_controls() {
    e2e_open_options "$1"
    e2e_menu_pick 60 40 "$CONTROLS_OPTION" 100
    e2e_shot_until "controls_$1" 20 e2e_menu_bar_at 52 0 34
}

cd "$E2E_WORK/game"
e2e_start_at_title title
open_controls first
for sensitivity in 125 150; do
    e2e_menu_set 52 34 "$SENSITIVITY_ROW" "$MORE_X" "sensitivity = $sensitivity"
done
e2e_menu_set 52 34 "$INVERTED_ROW" "$MORE_X" "inverted = 1"
e2e_menu_pick 52 34 "$UP_ROW" 100
e2e_shot_until waiting 20 waiting_shown
e2e_key i
e2e_until 20 e2e_config_holds "key_up = $KEY_I" || e2e_fail "quelb.cfg does not hold I for Up: $(cat "$config" 2>&1)"
e2e_shot_until controls_chosen 20 e2e_menu_bar_at 52 "$UP_ROW" 34
e2e_key Escape
e2e_shot_until options_back 20 e2e_menu_bar_at 60 "$CONTROLS_OPTION" 40
e2e_quit_from_options back

# After a restart the page goes on from what was chosen: one step more is 175 %.
e2e_config_holds "sensitivity = 150" && e2e_config_holds "inverted = 1" && e2e_config_holds "key_up = $KEY_I" || e2e_fail "quelb.cfg lost the controls: $(cat "$config")"
e2e_start_at_title title_restarted
open_controls restarted
e2e_menu_set 52 34 "$SENSITIVITY_ROW" "$MORE_X" "sensitivity = 175"
e2e_config_holds "inverted = 1" && e2e_config_holds "key_up = $KEY_I" || e2e_fail "the restart lost the controls: $(cat "$config")"
e2e_key Escape
e2e_shot_until options_again 20 e2e_menu_bar_at 60 "$CONTROLS_OPTION" 40
e2e_quit_from_options again
echo "menu controls: ok"
