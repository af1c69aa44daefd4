#!/usr/bin/env bash
# Stage sets from the menu with the real mouse: a set copied into the player's sets folder is
# on the sets page, chosen with a click, and the title then shows its own top ten and its name;
# the choice is in quelb.cfg and the title still shows the set after a restart. A set in the
# working folder is listed too.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
e2e_own_folders
sets="$XDG_DATA_HOME/quelb/sets"
mkdir -p "$sets"

# castle.bof: one brick in each of its first three stages; its top ten all "CASTLE", 4242.
python3 - "$sets" "$LEVEL_FILE_BYTES" "$NAME_BYTES" "$SCORE_ENTRIES" <<'PY'
import sys
folder = sys.argv[1]
level_file_bytes, name_bytes, score_entries = map(int, sys.argv[2:5])
grid = bytearray(level_file_bytes)
for stage in range(3):
    grid[stage] = 0x11
open(folder + "/castle.bof", "wb").write(grid)
entry = (4242).to_bytes(4, "little") + b"CASTLE".ljust(name_bytes, b"\0")
open(folder + "/castle.zob", "wb").write(entry * score_entries)
PY
cp "$E2E_WORK/game/qlev.bof" "$E2E_WORK/game/spare.bof"

set_named() { e2e_has "$1" 200 366 240 10 ffe500; }
# The castle's table: its names (green) differ from the default table's in the rows' name column.
names_differ() { ! cmp -s <(convert "$E2E_WORK/shots/$1.png" -crop 130x120+330+222 +repage rgb:-) \
    <(convert "$E2E_WORK/shots/title.png" -crop 130x120+330+222 +repage rgb:-); }
castle_title() { e2e_title_shown "$1" && set_named "$1" && names_differ "$1"; }
# The sets page: rows from y 28, 58 apart; the names in yellow from x 120.
row_named() { e2e_has "$1" 120 $(( 28 + $2 * 58 + 4 )) 80 8 ffe000; }
four_sets() { e2e_menu_page "$1" && row_named "$1" 0 && row_named "$1" 1 && row_named "$1" 2 && ! row_named "$1" 3; }

cd "$E2E_WORK/game"
e2e_start_at_title title
set_named title && e2e_fail "a set is named on the title before one was chosen"

e2e_key m
e2e_shot_until menu 20 e2e_menu_page
e2e_menu_pick 64 24 "$E2E_MENU_SETS" 300
# The game's own set, castle.bof from the sets folder and spare.bof from the working folder.
e2e_shot_until sets 20 four_sets
e2e_menu_pick 28 58 1 300
e2e_shot_until castle_title 20 castle_title
grep -qx "stages = $sets/castle.bof" "$XDG_CONFIG_HOME/quelb/quelb.cfg" ||
    e2e_fail "quelb.cfg does not remember the set: $(cat "$XDG_CONFIG_HOME/quelb/quelb.cfg")"

e2e_key Escape
e2e_quit_at_prompt prompt

# After a restart the title is the castle's again.
e2e_start_showing castle_again castle_title

# Back to the game's own set with the keys: the title as at first.
e2e_key m
e2e_shot_until menu_again 20 e2e_menu_page
e2e_key Down
e2e_key Return
e2e_shot_until sets_again 20 e2e_menu_bar_at 28 1 58
e2e_key Home
e2e_shot_until sets_first 20 e2e_menu_bar_at 28 0 58
e2e_key Return
same_as_first() { [ "$(compare -metric AE "$E2E_WORK/shots/$1.png" "$E2E_WORK/shots/title.png" null: 2>&1 || true)" = 0 ]; }
e2e_shot_until title_own 20 same_as_first
echo "menu sets: ok"
