#!/usr/bin/env bash
# A damaged quelbstuff.dat is refused with a message naming it and exit code 1, never a crash.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
dat_file="$E2E_WORK/game/quelbstuff.dat"
cp "$dat_file" "$E2E_WORK/whole.dat"

# refused WHAT: starts the game on the file in place and expects the refusal.
refused() {
    e2e_start_game
    e2e_wait_exit 20
    [ "$E2E_EXIT" -eq 1 ] || e2e_fail "$1: exit code $E2E_EXIT: $(cat "$E2E_WORK/game.out")"
    grep -q "^quelbstuff.dat" "$E2E_WORK/game.out" || e2e_fail "$1: $(cat "$E2E_WORK/game.out")"
    echo "$1: $(grep "^quelbstuff.dat" "$E2E_WORK/game.out")"
}

# Cut to half its length: the library's own loader would crash on this one.
size="$(stat -c %s "$E2E_WORK/whole.dat")"
head -c $((size / 2)) "$E2E_WORK/whole.dat" >"$dat_file"
refused "cut to half"

# Bit flips, in an unpacked copy so that the flipped bits land where they are meant to: the top
# bit of the object count, and a bit of the size of the first bitmap's chunk.
cp "$E2E_WORK/whole.dat" "$E2E_WORK/unpacked.dat"
dat -c0 "$E2E_WORK/unpacked.dat" >/dev/null
flip() {  # flip OFFSET MASK: one byte of the unpacked copy, into the game folder
    cp "$E2E_WORK/unpacked.dat" "$dat_file"
    local byte; byte="$(od -An -tu1 -j "$1" -N1 "$dat_file" | tr -d ' ')"
    printf "$(printf '\\x%02x' $((byte ^ $2)))" | dd of="$dat_file" bs=1 seek="$1" conv=notrunc status=none
}
flip 8 $((0x80))
refused "object count flipped"
bitmap="$(grep -m1 -obUaP 'BMP \x00' "$E2E_WORK/unpacked.dat" | cut -d: -f1)"
[ -n "$bitmap" ] || e2e_fail "no bitmap found in the resource file"
flip $((bitmap + 6)) $((0x01))
refused "bitmap chunk size flipped"

# Fonts of a mono and a colour range: the library would draw or free one range as the other
# kind, on the first title frame (the game's font) or at exit (an index the game never reads).
edit="$(dirname "$0")/datafile_edit.py"
python3 "$edit" "$E2E_WORK/whole.dat" "$dat_file" --font 8 m32-79,c80-126
refused "game font of mixed glyph kinds"
python3 "$edit" "$E2E_WORK/whole.dat" "$dat_file" --font 28 c65-70,m71-72
refused "unused font of mixed glyph kinds"

# Empty.
: >"$dat_file"
refused "zero length"

echo "bad resources end-to-end: ok"
