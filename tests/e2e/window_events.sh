# The screens x window events table, shared by the test_window_events_*.sh scripts: how to
# bring the game to each screen, what each screen looks like, each event, and what follows.
# Under a real window manager (openbox) on a 1280 x 1024 desktop; a window at scale 1, or full
# screen (the picture at scale 2 from (0, 32)). Source it after lib.sh, then call we_setup and
# we_run_table with rows "screen mode event [outcome]": what each cell answers is the game's own
# table (WINDOW_ANSWERS, read through game_facts); a row's outcome must carry it out.
#
# What the outcomes of the rows mean (what a player expects):
#   close button: the quit prompt at once over the screen; a second close or Escape there quits
#     the program (exit code 0, the top ten saved: a score that made the table keeps its place
#     with the name typed so far, or the placeholder); any other key brings the screen back.
#     The editor asks only when the set has unsaved changes; its question then needs Y, N or
#     Esc, and a second close keeps it. A test play's confirmed close goes back to the editor,
#     which leaves in turn.
#   focus loss, in a window or full screen: a game (or a test play) pauses; every other screen
#     stays as it is.
#   F11: window and full screen swap; the screen stays (the quit prompt and the completion box
#     take it as their "any other key" and then swap).
#   + / -: the window's scale on the title and the help page; elsewhere no scale changes.
# The screens: title, help (F1 on the title), menu (M on the title), game, pause, prompt (Escape
# in a game), entry (the name entry), box (the completion box), editor, testplay, watching.

WE_HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
WE_MODE=window

we_setup() {
    unset XDG_DATA_HOME XDG_CONFIG_HOME
    E2E_SCREEN=1280x1024
    e2e_setup "$1"
    e2e_start_openbox
    we_make_sets
}

# The sets and tables the screens need: zeros in the top ten so the first title asks for a
# name, and a stage set whose last stage has one brick, so a test play of it completes the game.
we_make_sets() {
    e2e_top_ten "$E2E_WORK/zeros.zob" "${E2E_TOP_EIGHT[@]}" "0:ZERO A" "0:ZERO B"
    e2e_stage_set "$E2E_WORK/one_left.txt" "one left" 32:10:8
}

# A screenshot of the picture in picture coordinates (640 x 480), whatever the mode.
we_shot() {
    if [ "$WE_MODE" = full ]; then
        import -window root "$E2E_WORK/shots/$1_root.png" &&
            convert "$E2E_WORK/shots/$1_root.png" -crop 1280x960+0+32 +repage -sample 50% \
                "$E2E_WORK/shots/$1.png"
    else
        import -window "$E2E_WINDOW" "$E2E_WORK/shots/$1.png" 2>/dev/null &&
            [ "$(identify -format %wx%h "$E2E_WORK/shots/$1.png")" = 640x480 ]
    fi
}
# we_until SECONDS CHECK: screenshots until the screen passes CHECK.
we_until() {
    local seconds=$1 check=$2
    _we_look() { we_shot look && "$check" look; }
    e2e_until "$seconds" _we_look
}
we_expect() { we_until "${3:-20}" "$1" || { we_explain "$1" look; e2e_fail "$WE_ROW: $2 (not seen within ${3:-20} s)"; }; }
# we_explain CHECK SHOT: what each step of CHECK found on the screenshot, for a failure's message.
we_explain() {
    echo "what $1 found on the last screenshot:" >&2
    ( set -x; "$1" "$2" ) 2>&1 | grep -E "^\\++ '\\['" | sed 's/^/  /' >&2 || true
}

has() { e2e_has "$@"; }
lacks() { e2e_lacks "$@"; }
# What each screen looks like.
shows_title() { e2e_title_shown "$1" && lacks "$1" 205 220 225 38 e0e0e0; }
shows_help() {
    has "$1" 200 8 240 8 ff0000 && has "$1" 200 466 240 8 c8c8c8 && lacks "$1" 205 220 225 38 e0e0e0 &&
        lacks "$1" 16 60 600 200 1c2a5c
}
# The menu's first page: its heading and the bar behind the selected row (Play).
shows_menu() { has "$1" 200 8 240 8 ff0000 && has "$1" 100 66 400 16 1c2a5c && lacks "$1" 205 220 225 38 e0e0e0; }
shows_game() { has "$1" 16 8 80 8 ffffff && lacks "$1" 0 448 640 32 ffe500 && ! e2e_title_shown "$1"; }
shows_running() { shows_game "$1" && lacks "$1" 500 450 80 8 c20000 && lacks "$1" 205 220 225 38 e0e0e0; }
shows_pause() { has "$1" 500 450 80 8 c20000 && lacks "$1" 205 220 225 38 e0e0e0; }
shows_prompt() { e2e_pixel_is "$1" 206 221 ffffff && e2e_pixel_is "$1" 429 257 ffffff && has "$1" 210 228 220 20 e0e0e0; }
shows_entry() { has "$1" 275 202 7 8 ff0000 && lacks "$1" 205 220 225 38 e0e0e0; }
shows_box() { [ "$(e2e_count_colour "$1" 180 195 280 15 ff0000)" -gt 20 ] && lacks "$1" 205 220 225 38 e0e0e0; }
shows_editor() { has "$1" 0 448 640 32 ffe500 && lacks "$1" 205 220 225 38 e0e0e0; }
shows_question() { has "$1" 0 448 640 32 ffe500 && has "$1" 0 0 640 480 ffe500; }
shows_watching() { shows_running "$1"; }
shows_testplay() { shows_running "$1"; }

window_size() { xdotool getwindowgeometry "$E2E_WINDOW" | awk '/Geometry/ { print $2 }'; }

we_now_ms() { date +%s%3N; }
# Starts the game in the row's mode and, in a window, waits for it to have the focus. The full
# screen is not a managed window and never becomes the active one (it grabs the keyboard); the
# game takes the X focus as it is once the 0.75 s after the mode change are over for its own,
# so a focus change waits until the window has been there that long, and more (we_quiet_over).
we_start() {
    local mode_args=(--scale 1 --window)
    [ "$WE_MODE" = full ] && mode_args=(-f)
    e2e_start_game "${mode_args[@]}" "$@"
    e2e_wait_window
    WE_WINDOW_AT=$(we_now_ms)
    [ "$WE_MODE" = full ] && return 0
    e2e_until 10 sh -c "xdotool getactivewindow 2>/dev/null | grep -qx '$E2E_WINDOW'" ||
        xdotool windowactivate "$E2E_WINDOW" 2>/dev/null || true
}
# we_point X Y: the pointer to picture point (X, Y), in a window or full screen.
we_point() {
    if [ "$WE_MODE" = full ]; then
        xdotool mousemove --window "$E2E_WINDOW" $(( $1 * 2 )) $(( $2 * 2 + 32 ))
    else
        xdotool mousemove --window "$E2E_WINDOW" "$1" "$2"
    fi
}

# reach_SCREEN: a fresh game brought to that screen.
reach_title() { we_start; we_expect shows_title "no title"; }
reach_help() { reach_title; e2e_key F1; we_expect shows_help "no help page"; }
reach_menu() { reach_title; e2e_key m; we_expect shows_menu "no menu"; }
reach_game() { reach_title; we_point 320 300; e2e_click; we_expect shows_running "no game"; }
reach_pause() { reach_game; e2e_key p; we_expect shows_pause "no pause"; }
reach_prompt() { reach_game; e2e_key Escape; we_expect shows_prompt "no prompt after Escape"; }
reach_entry() { cp "$E2E_WORK/zeros.zob" "$E2E_WORK/game/qscores.zob"; we_start; we_expect shows_entry "no name entry"; }
reach_editor() { we_start --edit "$E2E_WORK/game/mine.bof"; we_point 100 20; we_expect shows_editor "no editor"; }
reach_testplay() { reach_editor; e2e_key t; we_expect shows_running "no test play"; }
reach_box() {
    cp "$E2E_WORK/one_left.txt" "$E2E_WORK/game/"
    we_start --edit "$E2E_WORK/game/one_left.txt"
    we_point 100 20
    we_expect shows_editor "no editor"
    e2e_key End
    e2e_key t
    we_expect shows_running "no test play of the last stage"
    # The paddle at the top, from where a served ball falls on the brick. The game's mouse adds
    # up the pointer's motion, and the library re-centres the X pointer now and then, so the
    # way down need not take the paddle to the bottom; but once the game has seen it (the
    # paddle has left the top), the longer way up takes it to the top.
    we_point 320 400
    paddle_at_top() { e2e_pixel_is "$1" 11 80 c2cdde || e2e_pixel_is "$1" 10 80 c2cdde || has "$1" 8 64 8 32 c2cdde; }
    paddle_off_top() { lacks "$1" 8 64 8 40 c2cdde && has "$1" 8 64 8 352 c2cdde; }
    we_expect paddle_off_top "the paddle did not leave the top"
    we_point 320 0
    we_expect paddle_at_top "the paddle did not go to the top"
    # The button stays down: each ball served leaves at once, and the brick falls.
    xdotool mousedown 1
    we_expect shows_box "no completion box" 120
    xdotool mouseup 1
}
reach_watching() {
    we_start --replay "$WE_HERE/../replays/sharp.qrp"
    we_expect shows_watching "no replay shown"
}

# The events.
ev_close() { python3 "$WE_HERE/close_window.py" "$E2E_WINDOW"; }
we_quiet_over() { [ "$(we_now_ms)" -ge $(( WE_WINDOW_AT + 2000 )) ]; }
ev_focus_away() {
    e2e_until 10 we_quiet_over
    /usr/bin/xmessage -geometry +900+900 other >/dev/null 2>&1 &
    WE_OTHER_PID=$!
    e2e_until 10 sh -c 'xdotool search --class xmessage >/dev/null 2>&1' || e2e_fail "$WE_ROW: no other window"
    WE_OTHER="$(xdotool search --class xmessage | sed -n 1p)"
    # The step is done only once the focus is really on the other window: under load the
    # window manager may not have mapped it yet when it is first asked to activate it.
    e2e_until 10 we_other_has_focus || e2e_fail "$WE_ROW: the focus did not move to the other window"
}
we_other_has_focus() {
    xdotool windowactivate "$WE_OTHER" 2>/dev/null || xdotool windowfocus "$WE_OTHER" 2>/dev/null || true
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$WE_OTHER" ] || [ "$(xdotool getwindowfocus 2>/dev/null)" = "$WE_OTHER" ]
}
ev_focus_back() {
    kill "$WE_OTHER_PID" 2>/dev/null || true
    wait "$WE_OTHER_PID" 2>/dev/null || true
    xdotool windowactivate "$E2E_WINDOW" 2>/dev/null || xdotool windowfocus "$E2E_WINDOW"
}

we_exits() {
    e2e_wait_exit 20
    [ "$E2E_EXIT" -eq 0 ] || e2e_fail "$WE_ROW: exit code $E2E_EXIT"
}
# we_stays CHECK: every screenshot taken over a second (four at least) passes CHECK.
we_stays() {
    local check=$1 shots=0 until=$(( $(we_now_ms) + 1000 ))
    while [ "$shots" -lt 4 ] || [ "$(we_now_ms)" -lt "$until" ]; do
        we_shot steady || e2e_fail "$WE_ROW: no screenshot of the window ($check)"
        "$check" steady || { we_explain "$check" steady; e2e_fail "$WE_ROW: the screen did not stay ($check)"; }
        shots=$(( shots + 1 ))
    done
    e2e_alive
}
we_end() {
    if [ -n "${E2E_GAME_PID:-}" ]; then
        kill "$E2E_GAME_PID" 2>/dev/null || true
        wait "$E2E_GAME_PID" 2>/dev/null || true
        E2E_GAME_PID=""
    fi
    rm -f "$E2E_WORK/game/qscores.zob" "$E2E_WORK/game/mine.bof" "$E2E_WORK/game/mine.txt"
    e2e_until 10 sh -c '! xdotool search --name "^Quelb$" >/dev/null 2>&1' || e2e_fail "$WE_ROW: the window stayed"
}

# we_outcomes ANSWER EVENT: the outcomes that carry out the game's answer ANSWER (its table
# WINDOW_ANSWERS, from game_facts) to the row's EVENT, the first the one a row without an
# outcome expects.
we_outcomes() {
    case "$1/$2" in
    quit_prompt/close_close | quit_prompt/close_escape) echo "exits entry_placeholder" ;;
    quit_prompt/type_close_close) echo entry_typed ;;
    quit_prompt/close_key) echo back ;;
    quit/close) echo exits ;;
    own/close) echo exits ;;  # the editor with everything saved
    own/change_close) echo question_kept ;;
    pause/focus) echo paused ;;
    nothing/focus | stays/focus) echo unchanged ;;
    swap/f11) echo swapped ;;
    any_key/f11) echo swapped_to_game ;;
    nothing/f11) echo same_size ;;
    scale/plus) echo bigger ;;
    nothing/plus) echo same_size ;;
    any_key/plus) echo prompt_closed ;;
    own/plus) echo typed ;;
    esac
}
# we_row_outcome SCREEN EVENT OUTCOME: the row's outcome, checked against the game's table; an
# empty OUTCOME is the table's.
we_row_outcome() {
    local family=$2 answer allowed
    case "$2" in close* | *_close) family=close ;; esac
    answer="$(eval echo "\${WINDOW_ANSWER_${1}_${family}:-}")"
    [ -n "$answer" ] || e2e_fail "$WE_ROW: the game's table has no cell for $1 / $family"
    allowed="$(we_outcomes "$answer" "$2")"
    [ -n "$allowed" ] || e2e_fail "$WE_ROW: no row outcome carries out the game's answer $answer to $2"
    if [ -z "$3" ]; then
        echo "${allowed%% *}"
    elif [[ " $allowed " == *" $3 "* ]]; then
        echo "$3"
    else
        e2e_fail "$WE_ROW: the game's table answers $answer, which the row's $3 does not carry out ($allowed)"
    fi
}

# we_run_table ROW...: each row "SCREEN MODE EVENT [OUTCOME]" from a fresh game; the outcome
# must carry out the cell of the game's table, and a row without one expects the table's.
we_run_table() {
    local row screen mode event outcome
    for row in "$@"; do
        read -r screen mode event outcome <<<"$row"
        [ -z "${WE_ONLY:-}" ] || [[ "$row" == *$WE_ONLY* ]] || continue
        WE_ROW="$screen/$mode/$event"
        outcome="$(we_row_outcome "$screen" "$event" "$outcome")" || exit 1
        WE_MODE=$mode
        echo "row: $WE_ROW -> $outcome"
        "reach_$screen"
        "do_${event}" "$screen"
        "then_${outcome}" "$screen"
        we_end
    done
}

# Events of the rows.
we_prompt_over() { we_expect shows_prompt "the close button showed no prompt" 10; }
do_close() { ev_close; }
do_close_close() { ev_close; we_prompt_over; ev_close; }
do_close_escape() { ev_close; we_prompt_over; e2e_key Escape; }
do_close_key() { ev_close; we_prompt_over; e2e_key a; }
do_type_close_close() {
    e2e_key A
    e2e_key B
    we_expect typed_ab "the typed name is not shown"
    do_close_close
}
typed_ab() { has "$1" 330 318 16 8 ffffff && has "$1" 346 318 8 8 ffffff; }
# A brick painted (the click seen: the cell changed), then the close button. The picture to
# compare with is the first that shows the editor's pointer on the cell.
do_change_close() {
    e2e_key 1
    we_point 328 80
    we_expect pointer_on_cell "the editor's pointer did not come to the cell"
    cp "$E2E_WORK/shots/look.png" "$E2E_WORK/shots/unpainted.png"
    xdotool mousedown 1
    we_expect painted "the click painted no brick"
    xdotool mouseup 1
    we_point 100 20
    ev_close
}
# The pointer's white cross with its black edge, its right arm ending at (334, 80).
pointer_on_cell() { e2e_pixel_is "$1" 334 80 ffffff && e2e_pixel_is "$1" 334 79 000000 && e2e_pixel_is "$1" 334 81 000000; }
cell() { convert "$E2E_WORK/shots/$1.png" -crop 16x32+320+64 +repage "$E2E_WORK/shots/$1_cell.png"; }
painted() {
    cell "$1" && cell unpainted &&
        [ "$(compare -metric AE "$E2E_WORK/shots/$1_cell.png" "$E2E_WORK/shots/unpainted_cell.png" null: 2>&1 || true)" -gt 100 ]
}
do_focus() { ev_focus_away; }
do_f11() { e2e_key F11; }
do_plus() { e2e_key equal; }

# Outcomes of the rows.
then_exits() { we_exits; }
then_back() { we_expect "shows_$1" "the screen did not come back"; e2e_alive; }
then_entry_placeholder() {
    we_exits
    python3 - "$E2E_WORK/game/qscores.zob" <<'PY' || e2e_fail "$WE_ROW: the entry did not keep its place with the placeholder"
import sys
table = open(sys.argv[1], "rb").read()
assert len(table) == 200, len(table)
# The placeholder: 14 spaces after a game, nothing for the score 0 of the first title.
name = table[8 * 20 + 4:9 * 20].rstrip(b"\0")
assert table[8 * 20:8 * 20 + 4] == b"\0\0\0\0" and name in (b"", b" " * 14), name
assert table[9 * 20 + 4:].startswith(b"ZERO A"), table[9 * 20:]
PY
}
then_entry_typed() {
    we_exits
    python3 - "$E2E_WORK/game/qscores.zob" <<'PY' || e2e_fail "$WE_ROW: the entry did not keep the typed name"
import sys
table = open(sys.argv[1], "rb").read()
assert len(table) == 200 and table[8 * 20 + 4:9 * 20].rstrip(b"\0") == b"AB", table[8 * 20:9 * 20]
PY
}
then_question_kept() {
    we_expect shows_question "no question about the unsaved changes"
    ev_close
    we_stays shows_question
    e2e_key n
    we_exits
}
then_paused() {
    we_expect shows_pause "the game did not pause"
    ev_focus_back
    we_stays shows_pause
    e2e_key p
    we_expect shows_running "the game did not go on after P"
}
then_unchanged() {
    we_stays "shows_$1"
    ev_focus_back
    we_stays "shows_$1"
}
black_strip() {
    [ "$(convert "$E2E_WORK/shots/mode.png" -crop "1280x32+0+$1" +repage -format '%k %[hex:u.p{0,0}]' info:)" = "1 000000" ]
}
# Full screen: the picture fills the screen's height, black on both sides (the library's full
# screen window is not the managed one); a window: 640 x 480 and shown.
we_mode_is() {
    if [ "$WE_MODE" = full ]; then
        import -window root "$E2E_WORK/shots/mode.png" && black_strip 0 && black_strip 992 &&
            e2e_colours_above mode 3
    else
        [ "$(window_size)" = 640x480 ] && xwininfo -id "$E2E_WINDOW" | grep -q IsViewable
    fi
}
then_swapped() {
    [ "$WE_MODE" = full ] && WE_MODE=window || WE_MODE=full
    e2e_until 10 we_mode_is || e2e_fail "$WE_ROW: the window is $(window_size) after F11"
    e2e_wait_window
    we_expect "shows_$1" "the screen is not shown after F11"
    xdotool windowactivate "$E2E_WINDOW" 2>/dev/null || true
    e2e_key F11
    [ "$WE_MODE" = full ] && WE_MODE=window || WE_MODE=full
    e2e_until 10 we_mode_is || e2e_fail "$WE_ROW: the window is $(window_size) after F11 again"
    e2e_wait_window
    we_expect "shows_$1" "the screen is not shown after F11 again"
}
then_bigger() {
    e2e_until 10 sh -c '[ "$(xdotool getwindowgeometry "$0" | awk "/Geometry/ { print \$2 }")" = 1280x960 ]' "$E2E_WINDOW" ||
        e2e_fail "$WE_ROW: + gave $(window_size)"
    e2e_alive
    e2e_key minus
    e2e_until 10 sh -c '[ "$(xdotool getwindowgeometry "$0" | awk "/Geometry/ { print \$2 }")" = 640x480 ]' "$E2E_WINDOW" ||
        e2e_fail "$WE_ROW: - gave $(window_size)"
    we_expect "shows_$1" "the screen is gone after + and -"
}
# The prompt or the box takes F11 as its "any key": it closes, the game goes on, in the other mode.
then_swapped_to_game() {
    [ "$WE_MODE" = full ] && WE_MODE=window || WE_MODE=full
    e2e_until 10 we_mode_is || e2e_fail "$WE_ROW: the mode did not change after F11"
    e2e_wait_window
    we_expect shows_running "the game does not go on after F11"
}
typed_equal() { has "$1" 330 318 8 8 ffffff && has "$1" 338 318 8 8 ffffff; }
then_typed() {
    we_expect typed_equal "= is not typed into the name"
    [ "$(window_size)" = 640x480 ] || e2e_fail "$WE_ROW: the window became $(window_size)"
}
then_prompt_closed() {
    we_expect shows_running "the prompt did not close on +"
    [ "$(window_size)" = 640x480 ] || e2e_fail "$WE_ROW: the window became $(window_size)"
}
then_same_size() {
    we_stays "shows_$1"
    [ "$(window_size)" = 640x480 ] || e2e_fail "$WE_ROW: the window became $(window_size)"
}
