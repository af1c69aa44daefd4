#!/usr/bin/env bash
# Replays from the menu with the real mouse and keys: a game played and left is the last game
# on the replays page; a click watches it to its end and the page comes back; Enter watches it
# again and Escape stops it; a click and the right button do the same with the mouse alone.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
e2e_own_folders

game_shown() { e2e_has "$1" 16 8 80 8 ffffff && e2e_lacks "$1" 200 8 240 8 ff0000; }
REPLAYS_TOP=44 REPLAYS_ROW_H=24
# The page with the last game in its first row (its name in yellow).
last_game_listed() { e2e_menu_page "$1" && e2e_has "$1" 40 52 72 8 ffe000; }

cd "$E2E_WORK/game"
e2e_start_at_title title
e2e_click
e2e_shot_until game 20 game_shown
e2e_until 3 false || true   # a little play to watch
e2e_key Escape
e2e_shot_until prompt 20 e2e_prompt_shown
e2e_key Escape
e2e_shot_until title_after 20 e2e_title_shown
e2e_until 20 test -s "$XDG_DATA_HOME/quelb/replays/last.qrp" || e2e_fail "no last game kept"

e2e_key m
e2e_shot_until menu 20 e2e_menu_page
e2e_menu_pick 64 24 "$E2E_MENU_REPLAYS" 300
e2e_shot_until replays 20 last_game_listed
e2e_menu_pick "$REPLAYS_TOP" "$REPLAYS_ROW_H" 0 300
e2e_shot_until watching 20 game_shown
# The game ends, its last frame stays a moment, and the page is back.
e2e_shot_until replays_after 60 last_game_listed

e2e_key Return
e2e_shot_until watching_again 20 game_shown
e2e_key Escape
e2e_shot_until replays_stopped 20 last_game_listed
# With the mouse alone: a click watches, the right button stops.
e2e_menu_pick "$REPLAYS_TOP" "$REPLAYS_ROW_H" 0 300
e2e_shot_until watching_by_mouse 20 game_shown
e2e_click 3
e2e_shot_until replays_by_mouse 20 last_game_listed
e2e_key Escape
e2e_shot_until menu_again 20 e2e_menu_page
e2e_key Escape
e2e_shot_until title_again 20 e2e_title_shown
echo "menu replays: ok"
