#!/usr/bin/env bash
# A player with only a mouse, under openbox: switching away pauses the game and the pause says
# "P or click: go on"; a click goes on. The questions are answered with their buttons: Escape's
# prompt goes on at "Go on", the close button's quits at "Quit", in a window and in full screen,
# and the menu's Quit row asks and quits at "Quit". No key is pressed but the Escape that opens
# its prompt.
set -euo pipefail
source "$(dirname "$0")/mouse_only.sh"
mo_setup "$1"

# The pause's grey line under **PAUSED**.
pause_line() { shows_pause "$1" && [ "$(e2e_count_colour "$1" 476 462 140 8 a0a0a0)" -gt 60 ]; }
# The prompt's two buttons: Quit at (213..313, 264..281), Go on at (322..422, 264..281).
prompt_buttons() { shows_prompt "$1" && has "$1" 213 264 100 18 8090c0 && has "$1" 322 264 100 18 8090c0; }
# The click lands where the pointer is: wait until a screenshot after the move shows CHECK.
play_by_click() {
    we_point 320 300
    we_expect shows_title "no title"
    e2e_click
    we_expect shows_running "a click on the title started no game"
}
quit_by_button() {
    we_expect prompt_buttons "no prompt with its buttons"
    local try
    for try in 1 2 3; do
        mo_press 263 272
        e2e_until 10 sh -c "! kill -0 $E2E_GAME_PID 2>/dev/null" && break
        [ "$try" -lt 3 ] || e2e_fail "$WE_ROW: Quit did not end the game"
        echo "$WE_ROW: the prompt stayed after a click on Quit; again" >&2
    done
    we_exits
}

for mode in window full; do
    WE_MODE=$mode
    WE_ROW="$mode/pause"
    echo "row: $WE_ROW"
    we_start
    play_by_click
    ev_focus_away
    we_expect pause_line "switching away did not pause with its line"
    ev_focus_back
    we_stays pause_line
    we_click 320 300
    we_expect shows_running "a click did not end the pause"

    WE_ROW="$mode/escape-go-on"
    echo "row: $WE_ROW"
    e2e_key Escape
    we_expect prompt_buttons "Escape showed no prompt with its buttons"
    mo_press 372 272
    we_expect shows_running "Go on did not go back to the game"

    WE_ROW="$mode/escape-quit"
    echo "row: $WE_ROW"
    e2e_key Escape
    we_expect prompt_buttons "Escape showed no prompt with its buttons"
    mo_press 263 272
    we_expect shows_title "Quit on Escape's prompt did not end the game"
    e2e_alive

    WE_ROW="$mode/close-quit"
    echo "row: $WE_ROW"
    e2e_click
    we_expect shows_running "no second game"
    ev_close
    quit_by_button
    we_end

    WE_ROW="$mode/menu-quit"
    echo "row: $WE_ROW"
    we_start
    we_point 320 300
    we_expect shows_title "no title"
    mo_menu_row "$E2E_MENU_QUIT" Quit
    quit_by_button
    we_end
done
echo "PASS"
