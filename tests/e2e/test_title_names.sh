#!/usr/bin/env bash
# Name entry end to end: a score file whose lowest entries are 0, so the first title and a
# game that scores nothing both enter the table; typed keys show, Enter stores the name,
# and after quitting from the title qscores.zob holds the new entries.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

has() { e2e_has "$@"; }
lacks() { e2e_lacks "$@"; }

entry_open() { has "$1" 275 202 7 8 ff0000 && has "$1" 330 318 8 8 ffffff; }
typed_x() { has "$1" 362 318 8 8 ffffff; }
typed_back() { has "$1" 330 318 32 8 ffffff && lacks "$1" 362 318 16 8 ffffff; }
stored() { has "$1" 330 318 24 8 00e100 && has "$1" 330 330 48 8 00e100; }
second_stored() { has "$1" 330 318 16 8 00e100 && has "$1" 330 330 24 8 00e100; }
game_shown() { has "$1" 16 8 80 8 ffffff; }

# entry k: score little-endian, name padded with zero bytes to 16
e2e_top_ten "$E2E_WORK/game/qscores.zob" "${E2E_TOP_EIGHT[@]}" "0:ZERO A" "0:ZERO B"

e2e_start_game
e2e_wait_window
xdotool mousemove 320 300
# The first title offers score 0: it enters at row 8 (y 318), above the old zeros.
e2e_shot_poll entry 20 entry_open || true
has entry 275 202 7 8 ff0000 || e2e_fail "no \"E\" of \"ENTER YOUR NAME\" left of the heading"
has entry 330 318 8 8 ffffff || e2e_fail "no white cursor at (330, 318)"

# Typed keys show; Backspace deletes; Enter stores.
for k in A M Y; do e2e_key "$k"; done
e2e_key x
e2e_shot_until typed_x 20 typed_x
e2e_key BackSpace
e2e_shot_poll typed 20 typed_back || true
has typed 330 318 32 8 ffffff || e2e_fail "typed name not shown"
lacks typed 362 318 16 8 ffffff || e2e_fail "the deleted character or its cursor is still shown"
e2e_key Return
e2e_shot_poll stored 20 stored || true
has stored 330 318 24 8 00e100 || e2e_fail "the stored name is not in the table at row 8"
has stored 330 330 48 8 00e100 || e2e_fail "the old row 8 did not move to row 9"

# A game that scores nothing enters again, now with the placeholder until a name is typed.
e2e_click
e2e_shot_until game 20 game_shown
e2e_key Escape
e2e_shot_until prompt 20 e2e_prompt_shown
e2e_key Escape
e2e_shot_poll second_entry 20 entry_open || e2e_fail "no name entry after a game of score 0"
for k in B O; do e2e_key "$k"; done
e2e_key Return
e2e_shot_until second_stored 20 second_stored

# Quit from the title: exit code 0 and the file holds both names.
e2e_key Escape
e2e_shot_until prompt_to_quit 20 e2e_prompt_shown
e2e_key Escape
e2e_wait_exit 20
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "quitting from the title: exit code $E2E_EXIT"
python3 - "$E2E_WORK/game/qscores.zob" <<'PY' || e2e_fail "qscores.zob does not hold the new entries"
import struct, sys
data = open(sys.argv[1], "rb").read()
assert len(data) == 200, len(data)
rows = [(struct.unpack("<I", data[20*k:20*k+4])[0], data[20*k+4:20*k+20]) for k in range(10)]
assert rows[7] == (2000, b"TWO".ljust(16, b"\0")), rows[7]
assert rows[8] == (0, b"BO".ljust(16, b"\0")), rows[8]
assert rows[9] == (0, b"AMY".ljust(16, b"\0")), rows[9]
PY
[ -z "$(ls "$E2E_WORK/game" | grep "^qscores\.zob\.")" ] || e2e_fail "the temporary score file was left behind"

echo "name entry end-to-end: ok"
