#!/usr/bin/env bash
# Screenshots of the real game under Xvfb, for docs/screenshots/: the title with the table,
# stage 1, stage 32's layout, and frames of an automated game on a showcase stage (capsules,
# a bomb's blast, the broad, glue and laser paddles), and the pages of the title's menu.
# Usage: scripts/screenshots.sh [--menu] [OUT_DIR]   (--menu: only the menu's pages)
# Needs a build (build/quelb, build/game/*). Slow and random: a maintainer's tool, not a test.
set -euo pipefail
only_menu=""
if [ "${1:-}" = --menu ]; then
    only_menu=1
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
sleep 0.5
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
sleep 0.5
e2e_pointer_to 120
e2e_shot stage32
keep stage32 stage32
stop_game

# 3. The showcase stage, played automatically until every wanted frame is caught.
level_file showcase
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
