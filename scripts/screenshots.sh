#!/usr/bin/env bash
# Screenshots of the real game under Xvfb, for docs/screenshots/: the title with the table,
# stage 1, stage 32's layout, and frames of an automated game on a showcase stage (capsules,
# a bomb's blast, the broad, glue and laser paddles), the pages of the title's menu, and what is
# drawn over the frame: a stage card, a step back's card, the game-over screen and the name entry.
# The mouse's ways too: the pause with its line, the questions with their buttons, the editor's
# bar and its leave question, a replay watched with its buttons and the pointer on the menu.
# Usage: scripts/screenshots.sh [--menu | --feedback | --mouse] [OUT_DIR]   (only the menu's
# pages, only the pictures of what is drawn over the frame, or only the mouse's pictures)
# Needs a build (build/quelb, build/game/*). Slow and random: a maintainer's tool, not a test.
set -euo pipefail
only_menu=""
only_feedback=""
only_mouse=""
if [ "${1:-}" = --mouse ]; then
    only_mouse=1
    shift
elif [ "${1:-}" = --menu ]; then
    only_menu=1
    shift
elif [ "${1:-}" = --feedback ]; then
    only_feedback=1
    shift
fi
repo="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-$repo/docs/screenshots}" && cd "${1:-$repo/docs/screenshots}" && pwd)"
build="${BUILD_DIR:-$repo/build}"
# Seconds one automated game may last, and how many games to try for the frames not yet caught.
play_seconds="${PLAY_SECONDS:-180}"
play_tries="${PLAY_TRIES:-2}"

source "$repo/tests/e2e/lib.sh"
e2e_setup "$build"
original="$E2E_WORK/qlev.original"
cp "$E2E_WORK/game/qlev.bof" "$original"

stop_game() {
    kill -9 "$E2E_GAME_PID" 2>/dev/null || true
    wait "$E2E_GAME_PID" 2>/dev/null || true
    E2E_GAME_PID=""
}

# level_file MODE: writes the game's qlev.bof. In the file, byte s of every 32-byte block
# belongs to stage s; the game always starts on stage 1 (byte 0). "stage N" gives stage 1
# stage N's layout; "showcase" gives every stage a wall of bricks close to the paddle
# (columns 8 to 17, green to violet), so that capsules appear and are collected fast;
# green to violet leaves the flame colours of a blast to the blast.
level_file() {
    python3 - "$original" "$E2E_WORK/game/qlev.bof" "$1" "${2:-}" <<'PY'
import sys
src, dst, mode, arg = sys.argv[1:5]
data = bytearray(open(src, "rb").read())
for block in range(220):
    pair, row = divmod(block, 11)
    if mode == "stage":
        value = data[block * 32 + int(arg) - 1]
    else:
        value = 0
        for half, col in enumerate((2 * pair, 2 * pair + 1)):
            if 8 <= col <= 17:
                value |= (4 + (row + col // 2) % 4) << (4 * half)
    if mode == "stage":
        data[block * 32] = value
    else:
        data[block * 32:block * 32 + 32] = bytes([value]) * 32
open(dst, "wb").write(data)
PY
}


# help_page_shown SHOT / title_shown SHOT: the help page's red heading at the top, the title's
# picture in the middle.
help_page_shown() { [ "$(e2e_count_colour "$1" 240 8 160 8 ff0000)" -gt 40 ]; }
title_shown() { [ "$(e2e_count_colour "$1" 240 8 160 8 ff0000)" -lt 5 ]; }

keep() {  # keep SHOT NAME: copies a shot into the output folder
    cp "$E2E_WORK/shots/$1.png" "$out/$2.png"
    echo "wrote $out/$2.png"
}

# The stage card's red heading on the field's middle, and a step back's yellow one with the red
# or yellow arrows of the warning at the right edge.
card_shown() { [ "$(e2e_count_colour "$1" 192 216 256 16 ff0000)" -gt 100 ]; }
no_card() { [ "$(e2e_count_colour "$1" 192 216 256 16 ff0000)" -eq 0 ]; }
retreat_shown() {
    [ "$(e2e_count_colour "$1" 192 216 256 16 ffe500)" -gt 100 ] &&
        [ $(( $(e2e_count_colour "$1" 584 64 38 352 ff0000) + $(e2e_count_colour "$1" 584 64 38 352 ffe500) )) -gt 40 ]
}
game_over_shown() { [ "$(e2e_count_colour "$1" 212 158 216 24 ff0000)" -gt 400 ]; }
# changed_from SHOT REF: the screen is no longer what REF showed.
changed_from() { [ "$(compare -metric AE "$E2E_WORK/shots/$1.png" "$E2E_WORK/shots/$2.png" null: 2>&1 || true)" != 0 ]; }
# typed_and_settled SHOT: the name entry shows what was typed, and no more comes.
typed_and_settled() {
    changed_from "$1" name_entry || return 1
    if [ -f "$E2E_WORK/shots/typed_last.png" ] && ! changed_from "$1" typed_last; then return 0; fi
    cp "$E2E_WORK/shots/$1.png" "$E2E_WORK/shots/typed_last.png"
    return 1
}
entry_open() { e2e_has "$1" 275 202 7 8 ff0000; }

# 4. What is drawn over the frame. A set whose second stage is empty: the editor's test play on
# it loses the ball launched from the top, and the game goes back to the first stage with the
# ball coming in at the right. Then a game on the game's own stages with the paddle held at the
# top until the last life is lost, over a table the score enters, and the name entry after it.
feedback_shots() {
    cp "$original" "$E2E_WORK/game/qlev.bof"
    rm -f "$HOME/.config/quelb/quelb.cfg"
    python3 - "$repo/levels/stages.txt" "$E2E_WORK/game/back.txt" <<'PY'
import sys
lines = open(sys.argv[1]).read().split("\n")
start = lines.index("stage 2: Onward")
lines[start + 1:start + 12] = ["." * 40] * 11
open(sys.argv[2], "w").write("\n".join(lines))
PY
    e2e_start_game --edit back.txt
    e2e_wait_window
    xdotool mousemove 100 20
    e2e_shot_until back_editor 20 e2e_has 0 448 640 32 ffe500
    e2e_key Next
    e2e_shot_until back_editor_next 20 changed_from back_editor
    e2e_key t
    e2e_shot_until back_card 20 card_shown
    e2e_pointer_to 0
    e2e_click
    e2e_shot_until retreat_card 60 retreat_shown
    keep retreat_card retreat_card
    stop_game

    e2e_top_ten "$E2E_WORK/game/qscores.zob" 25000:ZARA 18000:MILO 12500:KAI 9000:NOOR 6000:ELLIS 4000:JUNE 2500:OTTO 1500:PIA 60:REX 20:IDA
    e2e_start_game
    e2e_wait_window
    xdotool mousemove 320 300
    e2e_shot_until over_title 20 e2e_title_shown
    e2e_click
    e2e_shot_until over_card 20 card_shown
    keep over_card stage_card
    e2e_pointer_to 0
    xdotool mousedown 1
    if e2e_shot_poll game_over 400 game_over_shown; then
        xdotool mouseup 1
        e2e_shot_until game_over 10 game_over_shown
        keep game_over game_over
        e2e_key space
        if e2e_shot_poll name_entry 10 entry_open; then
            for k in A S H; do e2e_key "$k"; done
            e2e_shot_until name_typed 10 typed_and_settled
            keep name_typed name_entry
        else
            echo "no name entry after the game-over screen: the score made no row"
        fi
    else
        xdotool mouseup 1
        echo "not caught: game_over name_entry"
    fi
    stop_game
}

if [ -n "$only_feedback" ]; then
    feedback_shots
    exit 0
fi

# The mouse's pictures: the pointer is where a player would aim it, the buttons under it lit.
game_running() { e2e_has "$1" 16 8 80 8 ffffff && ! e2e_title_shown "$1"; }
game_without_card() { game_running "$1" && no_card "$1"; }
paused_shown() { e2e_has "$1" 500 450 80 8 c20000 && e2e_has "$1" 476 462 140 8 a0a0a0; }
prompt_buttons() { e2e_prompt_shown "$1" && e2e_has "$1" 213 264 100 18 8090c0; }
pointer_drawn() { e2e_has "$1" 0 0 640 480 ffffff && e2e_menu_bar_at "$1" 64 "$E2E_MENU_OPTIONS" 24; }
bar_lit() { e2e_has "$1" 0 448 640 32 ffe500 && e2e_has "$1" 258 38 48 20 3050a0; }
question_shown() { e2e_has "$1" 152 268 336 18 3050a0; }
replay_lit() { e2e_has "$1" 232 4 48 8 ffe500 && e2e_has "$1" 468 2 84 14 3050a0; }
mouse_shots() {
    export XDG_DATA_HOME="$E2E_WORK/data" XDG_CONFIG_HOME="$E2E_WORK/config"
    e2e_start_game
    e2e_wait_window
    xdotool mousemove 320 300
    e2e_shot_until mouse_title 20 e2e_title_shown
    e2e_click 3
    e2e_shot_until mouse_menu 20 e2e_menu_page
    xdotool mousemove 330 $(( 64 + E2E_MENU_OPTIONS * 24 + 8 ))
    e2e_shot_until menu_pointer 20 pointer_drawn
    keep menu_pointer menu_pointer
    e2e_click 3
    e2e_shot_until mouse_title_again 20 e2e_title_shown
    e2e_click
    e2e_shot_until mouse_game 20 game_without_card
    e2e_key p
    e2e_shot_until pause_line 20 paused_shown
    keep pause_line pause_click
    e2e_click
    e2e_shot_until mouse_game_again 20 game_running
    e2e_key Escape
    xdotool mousemove 263 272
    e2e_shot_until prompt_escape 20 prompt_buttons
    keep prompt_escape prompt_escape_buttons
    xdotool mousemove 372 272
    e2e_click
    e2e_shot_until mouse_game_on 20 game_running
    python3 "$repo/tests/e2e/close_window.py" "$E2E_WINDOW"
    e2e_shot_until prompt_close 20 prompt_buttons
    keep prompt_close prompt_close_buttons
    stop_game
    e2e_start_game --edit "$E2E_WORK/game/mine.bof"
    e2e_wait_window
    xdotool mousemove 20 456
    e2e_click
    e2e_shot_until cells_before 10 e2e_has 0 448 640 32 ffe500
    for x in 312 328 344; do
        xdotool mousemove "$x" 144
        e2e_click
        # The brick painted (and the pointer's cell named) before the next cell.
        e2e_shot_until "cell_$x" 10 changed_from cells_before
        cp "$E2E_WORK/shots/cell_$x.png" "$E2E_WORK/shots/cells_before.png"
    done
    xdotool mousemove 281 47
    e2e_shot_until editor_bar 20 bar_lit
    keep editor_bar editor_bar
    xdotool mousemove 601 47
    e2e_click
    xdotool mousemove 223 276
    e2e_shot_until editor_leave 20 question_shown
    keep editor_leave editor_leave_question
    stop_game
    e2e_start_game --replay "$repo/tests/replays/sharp.qrp"
    e2e_wait_window
    # The game sees the pointer once it moves in the window.
    e2e_shot_until replay_start 20 e2e_has 232 4 48 8 ffe500
    local try
    for try in 1 2 3; do
        xdotool mousemove 500 100
        xdotool mousemove 509 8
        e2e_shot_poll replay_buttons 10 replay_lit && break
    done
    replay_lit replay_buttons || e2e_fail "the replay's Fast button never lit under the pointer"
    keep replay_buttons replay_buttons
    stop_game
    unset XDG_DATA_HOME XDG_CONFIG_HOME
}
if [ -n "$only_mouse" ]; then
    mouse_shots
    exit 0
fi

# 0. The menu's pages: a short game first, so the replays page has the last game to show, and
# two sets of the player's own (stage 32's and stage 9's layouts as their first stages).
export XDG_DATA_HOME="$E2E_WORK/data" XDG_CONFIG_HOME="$E2E_WORK/config"
for n in 32 9; do
    level_file stage "$n"
    mkdir -p "$XDG_DATA_HOME/quelb/sets"
    cp "$E2E_WORK/game/qlev.bof" "$XDG_DATA_HOME/quelb/sets/stage-$n-first.bof"
done
cp "$original" "$E2E_WORK/game/qlev.bof"
e2e_start_game
e2e_wait_window
xdotool mousemove 320 300
e2e_shot_until menu_title 20 e2e_title_shown
e2e_click
e2e_shot_until menu_game 20 e2e_has 16 8 80 8 ffffff
sleep 2
e2e_key Escape
e2e_shot_until menu_prompt 20 e2e_prompt_shown
e2e_key Escape
e2e_shot_until menu_title_again 20 e2e_title_shown
xdotool mousemove 600 470  # below every row, so the keys alone choose the bar
e2e_key m
e2e_shot_until menu 10 e2e_menu_page
keep menu menu
# menu_page ROW SHOT CHECK...: that row of the first page opened with the keys, its page kept.
menu_page() {
    local row=$1 name=$2
    shift 2
    e2e_key Home
    for _ in $(seq 1 "$row"); do e2e_key Down; done
    e2e_shot_until "${name}_chosen" 10 e2e_menu_bar_at 64 "$row" 24
    e2e_key Return
    e2e_shot_until "$name" 10 "$@"
    keep "$name" "$name"
    e2e_key Escape
    e2e_shot_until "${name}_back" 10 e2e_menu_bar_at 64 "$row" 24
}
menu_page "$E2E_MENU_SETS" menu_sets e2e_has 120 90 80 8 ffe000
menu_page "$E2E_MENU_EDIT" menu_edit e2e_menu_bar_at 64 0 40
menu_page "$E2E_MENU_REPLAYS" menu_replays e2e_has 40 52 72 8 ffe000
menu_page "$E2E_MENU_OPTIONS" menu_options e2e_menu_bar_at 60 0 40
stop_game
unset XDG_DATA_HOME XDG_CONFIG_HOME
[ -n "$only_menu" ] && exit 0
mouse_shots

# 1. The title with the top-ten table, then stage 1 with the ball on the normal paddle.
e2e_start_game
e2e_wait_window
sleep 1
xdotool mousemove 320 300
sleep 0.3
e2e_shot title
keep title title
# The help page behind F1, then any key back to the title.
e2e_key F1
e2e_shot_until help 10 help_page_shown
keep help help
e2e_key space
e2e_shot_until title_again 10 title_shown
e2e_click
e2e_shot_until stage01_card 10 card_shown
e2e_shot_until stage01_no_card 10 no_card
e2e_pointer_to 200
e2e_shot stage01
keep stage01 stage01
stop_game

# 2. Stage 32's layout on stage 1, the ball on the paddle.
level_file stage 32
e2e_start_game
e2e_wait_window
sleep 1
e2e_click
e2e_shot_until stage32_no_card 10 no_card
e2e_pointer_to 120
e2e_shot stage32
keep stage32 stage32
stop_game

# 3. The showcase stage, played automatically until every wanted frame is caught; the designed
# frames alone, so that no card or flash is taken for a ball or a paddle.
level_file showcase
e2e_classic_screens
missing="capsules blast broad glue laser"
for try in $(seq 1 "$play_tries"); do
    e2e_start_game
    e2e_wait_window
    sleep 1
    mkdir -p "$E2E_WORK/play$try"
    python3 "$repo/scripts/screenshots_play.py" "$E2E_WORK/play$try" "$play_seconds" | tee "$E2E_WORK/play$try.log"
    stop_game
    still=""
    for name in $missing; do
        if [ -f "$E2E_WORK/play$try/$name.png" ]; then
            cp "$E2E_WORK/play$try/$name.png" "$out/$name.png"
            echo "wrote $out/$name.png"
        else
            still="$still $name"
        fi
    done
    missing="${still# }"
    [ -z "$missing" ] && break
done
[ -z "$missing" ] && echo "all frames caught" || echo "not caught: $missing"

# 4. What is drawn over the frame.
feedback_shots
