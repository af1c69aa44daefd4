#!/usr/bin/env bash
# What a player started from the desktop never reads on stderr is said on the screen where it
# happens, long paths shortened in the middle: a missing or short qlev.bof and a damaged
# settings file on the title, a remembered set that is gone on the title, a kept replay that
# cannot be read on the Replays page, files that are no set on the sets page. The sets page
# lists all of 200 sets, sorted, and says which stages play passes over; so does the editor.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
deep="$E2E_WORK/a-folder-with-a-rather-long-name/and-another-one-inside-it/and-a-third-to-be-sure"
export XDG_DATA_HOME="$deep" XDG_CONFIG_HOME="$E2E_WORK/config"
sets="$deep/quelb/sets"
mkdir -p "$sets" "$XDG_CONFIG_HOME/quelb" "$deep/quelb/replays"
cd "$E2E_WORK/game"

# The title's notices, in red under the table, one line 12 pixels above the other.
notice_at() { e2e_has "$1" 0 "$2" 640 9 ff4040; }
two_notices() { e2e_title_shown "$1" && notice_at "$1" 440 && notice_at "$1" 452; }
# A notice that fits: no red at either edge of the screen.
fits() { e2e_lacks "$1" 0 428 6 40 ff4040 && e2e_lacks "$1" 634 428 6 40 ff4040; }
# A page's note, in yellow above the hint.
note_line() { e2e_has "$1" 0 448 640 9 ffe500; }
page_note() { e2e_menu_page "$1" && note_line "$1"; }
page_note_fits() { e2e_lacks "$1" 0 448 16 9 ffe500 && e2e_lacks "$1" 624 448 16 9 ffe500; }
quit_game() {
    e2e_key Escape
    e2e_quit_at_prompt "prompt$1"
}

# 1. No qlev.bof, a damaged settings file, a kept replay that is no replay.
mv qlev.bof qlev.kept
printf '[display]\nscale = 99\n' >"$XDG_CONFIG_HOME/quelb/quelb.cfg"
head -c 300 /dev/urandom >"$deep/quelb/replays/last.qrp"
e2e_start_showing title_missing two_notices
fits title_missing || e2e_fail "a notice runs off the screen"
grep -q "qlev.bof is missing" "$E2E_WORK/game.out" || e2e_fail "the missing qlev.bof is not on stderr"
grep -q "quelb.cfg is damaged" "$E2E_WORK/game.out" || e2e_fail "the damaged settings are not on stderr"
e2e_key m
e2e_shot_until menu_replays 20 e2e_menu_page
e2e_menu_pick 64 24 "$E2E_MENU_REPLAYS" 300
e2e_shot_until replays_note 20 page_note
page_note_fits replays_note || e2e_fail "the Replays page's note runs off the screen"
e2e_key Escape
e2e_shot_until menu_back 20 e2e_menu_page
e2e_key Escape
e2e_shot_until title_back 20 e2e_title_shown
quit_game _missing
mv qlev.kept qlev.bof
rm "$XDG_CONFIG_HOME/quelb/quelb.cfg" "$deep/quelb/replays/last.qrp"

# 2. 200 sets of one filled stage each, one named to come first, one that is no set.
python3 - "$sets" <<'PY'
import sys
folder = sys.argv[1]
grid = bytearray(7040)
grid[0] = 0x11  # stage 1 holds bricks, the other 31 are empty
for n in range(199, -1, -1):
    open("%s/a%03d.bof" % (folder, n), "wb").write(grid)
open(folder + "/0-the-remembered-set-with-a-long-name.bof", "wb").write(grid)
open(folder + "/broken.bof", "wb").write(bytes(100))
PY
# The sets page: rows from y 28, 58 apart; the names in yellow from x 120.
row_named() { e2e_has "$1" 120 $(( 28 + $2 * 58 + 4 )) 80 8 ffe000; }
# (Its rows' white text where the title says "Click to start": the page is told by its name.)
sets_heading() { e2e_has "$1" 200 8 240 8 ff0000; }
sets_listed() { sets_heading "$1" && row_named "$1" 6 && note_line "$1"; }
e2e_start_at_title title_sets
e2e_key m
e2e_shot_until menu_sets 20 e2e_menu_page
e2e_menu_pick 64 24 "$E2E_MENU_SETS" 300
e2e_shot_until sets_page 20 sets_listed
xdotool mousemove 320 2
e2e_key End
e2e_shot_until sets_last 20 e2e_menu_bar_at 28 6 58
e2e_key Home
e2e_shot_until sets_first 20 e2e_menu_bar_at 28 0 58
e2e_key Down
e2e_shot_until sets_second 20 e2e_menu_bar_at 28 1 58
e2e_key Return
e2e_shot_until title_chosen 20 e2e_title_shown
grep -q "0-the-remembered-set" "$XDG_CONFIG_HOME/quelb/quelb.cfg" || e2e_fail "the set chosen is not remembered"

# The editor on that set: stage 2 is empty and is said to be passed over.
palette_shown() { e2e_has "$1" 0 448 640 32 ffe500; }
passed_over_said() { palette_shown "$1" && e2e_has "$1" 120 12 200 8 a0a0a0; }
e2e_key m
e2e_shot_until menu_edit 20 e2e_menu_page
e2e_menu_pick 64 24 "$E2E_MENU_EDIT" 300
e2e_shot_until edit_page 20 e2e_menu_bar_at 64 0 40
e2e_menu_pick 64 40 0 300
e2e_shot_until editor_first 20 palette_shown
xdotool mousemove 100 460
e2e_key Next
e2e_shot_until editor_empty 20 passed_over_said
e2e_key Escape
e2e_shot_until title_edited 20 e2e_title_shown
quit_game _sets

# 3. The remembered set is gone and qlev.bof is cut short.
rm "$sets/0-the-remembered-set-with-a-long-name.bof"
head -c 100 qlev.bof >qlev.cut && mv qlev.cut qlev.bof
e2e_start_showing title_gone two_notices
fits title_gone || e2e_fail "a notice runs off the screen"
grep -q "playing the game's own stages" "$E2E_WORK/game.out" || e2e_fail "the set that is gone is not on stderr"
grep -q "qlev.bof has only 100 of 7040 bytes" "$E2E_WORK/game.out" || e2e_fail "the short qlev.bof is not on stderr"
quit_game _gone
echo "notices on screen: ok"
