#!/usr/bin/env bash
# The data makers as a designer uses them: same output on every run, clear refusals of a
# malformed stage source, and a resource file the dat utility reads in index order.
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d /tmp/quelb-tools-XXXXXX)"
trap 'rm -rf "$work"' EXIT
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
fail() { echo "FAIL: $*" >&2; exit 1; }
eval "$("$build/tests/game_facts")"

# Deterministic: running the makers again gives the files the build made, byte for byte.
"$build/tools/make_resources" "$work/quelbstuff.dat"
cmp -s "$work/quelbstuff.dat" "$build/game/quelbstuff.dat" || fail "quelbstuff.dat differs between runs"
"$build/tools/make_levels" "$source_dir/levels/stages.txt" "$work/qlev.bof"
cmp -s "$work/qlev.bof" "$build/game/qlev.bof" || fail "qlev.bof differs between runs"
[ "$(stat -c %s "$work/qlev.bof")" -eq "$LEVEL_FILE_BYTES" ] || fail "qlev.bof is not $LEVEL_FILE_BYTES bytes"

# The dat utility lists every named object of the catalogue, their names in index order.
names="$(dat -l "$work/quelbstuff.dat" 2>/dev/null | awk '/^- / {print $4}')"
[ "$(echo "$names" | wc -l)" -eq "$RESOURCE_COUNT" ] || fail "dat lists $(echo "$names" | wc -l) objects"
[ "$names" = "$(echo "$names" | sort)" ] || fail "object names do not sort in index order"
# Taken apart in the shell: under pipefail, `echo | head -1` fails whenever head exits
# before echo has written everything.
first="${names%%$'\n'*}"
last="${names##*$'\n'}"
[ "$first" = "000_BALL" ] || fail "first object: $first"
[ "$last" = "$(printf '%03d' $((RESOURCE_COUNT - 1)))_$LAST_RESOURCE_NAME" ] || fail "last object: $last"

# make_levels_refuses SOURCE OUTPUT: make_levels turns SOURCE down with exit code 1, its
# message in $work/err, and writes nothing.
make_levels_refuses() {
    local code=0
    "$build/tools/make_levels" "$1" "$2" 2>"$work/err" || code=$?
    [ "$code" -eq 1 ] || fail "$1: exit code $code"
    [ ! -e "$2" ] || fail "$1 still wrote a level file"
}

# A malformed source: exit code 1, the file and line, and nothing written.
bad="$work/bad.txt"
sed '0,/^\.\{40\}$/s//...../' "$source_dir/levels/stages.txt" > "$bad"
line="$(grep -n -m1 -x '\.\.\.\.\.' "$bad" | cut -d: -f1)"
make_levels_refuses "$bad" "$work/bad.bof"
grep -qx "make_levels: $bad:$line: grid line has 5 characters, it needs 40" "$work/err" ||
    fail "malformed source: $(cat "$work/err")"

# A sealed-in brick is refused with the stage and the cell.
sealed="$work/sealed.txt"
python3 - "$source_dir/levels/stages.txt" "$sealed" <<'PY'
import sys
lines = open(sys.argv[1]).read().split("\n")
first = next(i for i, l in enumerate(lines) if l.startswith("stage 1:"))
rows = [first + 1 + k for k in range(11)]
lines[rows[0]] = "....888" + lines[rows[0]][7:]
lines[rows[1]] = "....818" + lines[rows[1]][7:]
lines[rows[2]] = "....888" + lines[rows[2]][7:]
open(sys.argv[2], "w").write("\n".join(lines))
PY
make_levels_refuses "$sealed" "$work/sealed.bof"
grep -q "stage 1 breakable brick at column 6, row 2 is sealed in by solid bricks" "$work/err" ||
    fail "sealed brick: $(cat "$work/err")"

echo "tools makers end-to-end: ok"
