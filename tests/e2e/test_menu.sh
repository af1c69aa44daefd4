#!/usr/bin/env bash
# The title's menu end to end, with the real mouse and keys: M, F2 and the right button open it
# and Escape (or the right button) gives back the title pixel for pixel; the close button asks
# at the quit prompt there as everywhere; Options changes the volume with clicks, which is in
# quelb.cfg and on the page after a restart, and Enter steps it on up to 100, then round to 0;
# Help opens the help page; Quit asks at the quit prompt and leaves.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
e2e_setup "$1"
e2e_own_folders

same_title() { [ "$(compare -metric AE "$E2E_WORK/shots/$1.png" "$E2E_WORK/shots/title.png" null: 2>&1 || true)" = 0 ]; }


cd "$E2E_WORK/game"
# The pointer is in place before the window opens: a motion over the title would draw the
# pointer, which goes again three still seconds later, so the title would not stay the same.
xdotool mousemove 320 300
e2e_start_game
e2e_wait_window
e2e_shot_until title 20 e2e_title_shown
e2e_steady title 1

for way in m F2 right; do
    if [ "$way" = right ]; then
        e2e_click 3
    else
        e2e_key "$way"
    fi
    e2e_shot_until "menu_$way" 20 e2e_menu_page
    if [ "$way" = right ]; then
        e2e_click 3
    else
        e2e_key Escape
    fi
    e2e_shot_until "back_$way" 20 same_title
done

# The close button on the menu asks at the quit prompt; any other key goes on in the menu.
e2e_key m
e2e_shot_until menu_close 20 e2e_menu_page
python3 "$here/close_window.py" "$E2E_WINDOW"
e2e_shot_until close_prompt 20 e2e_prompt_shown
e2e_key a
menu_again() { e2e_menu_page "$1" && ! e2e_prompt_shown "$1"; }
e2e_shot_until menu_after_close 20 menu_again
e2e_key Escape
e2e_shot_until back_close 20 same_title

# Options with the mouse: two clicks on the volume's left arrow.
e2e_open_options first
for volume in 90 80; do
    e2e_menu_set 60 40 3 228 "volume = $volume"
done
e2e_key Escape
e2e_shot_until menu_again 20 e2e_menu_bar_at 64 "$E2E_MENU_OPTIONS" 24

# Help, closed with a click.
e2e_menu_pick 64 24 "$E2E_MENU_HELP" 300
help_shown() { e2e_has "$1" 200 8 240 8 ff0000 && e2e_has "$1" 20 40 200 10 ffe000 && e2e_lacks "$1" 16 64 8 20 1c2a5c; }
e2e_shot_until help 20 help_shown
e2e_click
e2e_shot_until menu_after_help 20 e2e_menu_bar_at 64 "$E2E_MENU_HELP" 24

# Back on the title, then quit from it.
e2e_key Escape
e2e_shot_until title_again 20 same_title
e2e_key Escape
e2e_quit_at_prompt prompt

# A restart keeps the volume: the file still holds it and the page shows it.
e2e_config_holds "volume = 80" || e2e_fail "quelb.cfg lost the volume: $(cat "$config")"
e2e_start_at_title title_restarted
e2e_key m
e2e_shot_until menu_restarted 20 e2e_menu_page
for _ in 1 2 3 4; do e2e_key Down; done
e2e_key Return
# The volume bar (from x 417, 8 rows below the row's text) is filled to 80 of its 100 pixels.
bar_filled_to_80() { e2e_pixel_is "$1" 496 188 ffe000 && e2e_pixel_is_not "$1" 506 188 ffe000; }
e2e_shot_until options_restarted 20 bar_filled_to_80

# Enter on the volume steps it on: 90, then 100, and only the step after 100 goes round to 0.
for _ in 1 2 3; do e2e_key Down; done
e2e_shot_until options_volume_row 20 e2e_menu_bar_at 60 3 40
for volume in 90 100 0; do
    e2e_key Return
    e2e_until 20 e2e_config_holds "volume = $volume" || e2e_fail "Enter did not step the volume to $volume: $(cat "$config")"
done

# Quit from the menu: the quit prompt, then Escape leaves.
e2e_key Escape
e2e_shot_until menu_before_quit 20 e2e_menu_bar_at 64 "$E2E_MENU_OPTIONS" 24
e2e_menu_pick 64 24 "$E2E_MENU_QUIT" 300
e2e_quit_at_prompt quit_prompt
echo "menu: ok"
