#!/usr/bin/env bash
# Name entry end to end: a score file whose lowest entries are 0, so the first title and a
# game that scores nothing both enter the table; typed keys show, Enter stores the name,
# and after quitting from the title qscores.zob holds the new entries.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

count() { e2e_count_colour "$@"; }
has() { [ "$(count "$@")" -gt 0 ]; }
lacks() { [ "$(count "$@")" -eq 0 ]; }

# entry k: score little-endian, name padded with zero bytes to 16
python3 - "$E2E_WORK/game/qscores.zob" <<'PY'
import struct, sys
rows = [(9000, b"NINE"), (8000, b"EIGHT"), (7000, b"SEVEN"), (6000, b"SIX"), (5000, b"FIVE"),
        (4000, b"FOUR"), (3000, b"THREE"), (2000, b"TWO"), (0, b"ZERO A"), (0, b"ZERO B")]
open(sys.argv[1], "wb").write(b"".join(struct.pack("<I", s) + n.ljust(16, b"\0") for s, n in rows))
PY

e2e_start_game
e2e_wait_window
sleep 1
xdotool mousemove 320 300
# The first title offers score 0: it enters at row 8 (y 318), above the old zeros.
e2e_shot entry
has entry 275 202 7 8 ff0000 || e2e_fail "no \"E\" of \"ENTER YOUR NAME\" left of the heading"
has entry 330 318 8 8 ffffff || e2e_fail "no white cursor at (330, 318)"

# Typed keys show; Backspace deletes; Enter stores.
for k in A M Y; do e2e_key "$k"; done
e2e_key x
e2e_key BackSpace
sleep 0.3
e2e_shot typed
has typed 330 318 32 8 ffffff || e2e_fail "typed name not shown"
lacks typed 362 318 16 8 ffffff || e2e_fail "the deleted character or its cursor is still shown"
e2e_key Return
sleep 0.5
e2e_shot stored
has stored 330 318 24 8 00e100 || e2e_fail "the stored name is not in the table at row 8"
has stored 330 330 48 8 00e100 || e2e_fail "the old row 8 did not move to row 9"

# A game that scores nothing enters again, now with the placeholder until a name is typed.
e2e_click
sleep 0.7
e2e_key Escape
sleep 0.3
e2e_key Escape
sleep 0.7
e2e_shot second_entry
has second_entry 275 202 7 8 ff0000 || e2e_fail "no name entry after a game of score 0"
for k in B O; do e2e_key "$k"; done
e2e_key Return
sleep 0.5
e2e_shot second_stored

# Quit from the title: exit code 0 and the file holds both names.
e2e_key Escape
sleep 0.3
e2e_key Escape
e2e_wait_exit 10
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
[ ! -e "$E2E_WORK/game/qscores.zob.tmp" ] || e2e_fail "the temporary score file was left behind"

echo "name entry end-to-end: ok"
