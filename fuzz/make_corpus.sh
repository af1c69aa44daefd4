#!/usr/bin/env bash
# Makes the seed corpora of the fuzz targets from files the project makes: the build's own
# quelbstuff.dat and qlev.bof when they exist, a small 54-object datafile made with dat from
# tiny pictures and sounds (unpacked, with compressed chunks, and packed whole), level files,
# score files, text forms of a set, settings files and the golden replays.
# Usage: make_corpus.sh OUT_DIR [GAME_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$1"
game="${2:-}"
mkdir -p "$out/resources" "$out/levels" "$out/scores" "$out/replays" "$out/texts" "$out/settings"
work="$(mktemp -d /tmp/quelb-corpus-XXXXXX)"
trap 'rm -rf "$work"' EXIT

# Tiny sources: 24-bit and 8-bit pictures, mono 8-bit and stereo 16-bit sounds, an 8 x 8 font.
convert -size 16x16 xc:'#FF00FF' -fill '#20C0FF' -draw 'rectangle 4,4 11,11' BMP3:"$work/sprite.bmp"
convert -size 16x32 xc:'#3050A0' -fill '#FFFFFF' -draw 'point 3,3' BMP3:"$work/sheet.bmp"
convert -seed 1 -size 8x8 plasma:fractal -colors 16 -type Palette -depth 8 BMP3:"$work/paletted.bmp"
sox -n -r 11025 -b 8 -c 1 "$work/mono.wav" synth 0.004 sine 440
sox -n -r 22050 -b 16 -c 2 "$work/stereo.wav" synth 0.002 square 220
head -c 2048 /dev/zero | tr '\0' '\125' >"$work/font.fnt"

# Objects 0..53 in the kinds the game reads; the unused indices hold a mix of kinds.
dat_file="$work/seed.dat"
add() {  # add INDEX TYPE SOURCE [OPTIONS...]
    local name; name="$(printf 'o%02d' "$1")"
    local ext="${3##*.}"
    cp "$3" "$work/$name.$ext"
    dat -n0 -c0 -a -t "$2" "${@:4}" "$dat_file" "$work/$name.$ext" >/dev/null
}
for i in $(seq 0 53); do
    case $i in
        2|28) add "$i" DATA "$work/font.fnt" ;;
        27) add "$i" SAMP "$work/mono.wav" ;;
        7) add "$i" PAL "$work/paletted.bmp" ;;
        8) add "$i" FONT "$work/font.fnt" ;;
        3|4|5|6|29) add "$i" BMP "$work/sheet.bmp" -bpp 32 ;;
        30|41) add "$i" BMP "$work/paletted.bmp" -bpp 8 ;;
        4[2-9]|5[0-2]) if [ $((i % 2)) -eq 0 ]; then add "$i" SAMP "$work/mono.wav"; else add "$i" SAMP "$work/stereo.wav"; fi ;;
        *) add "$i" BMP "$work/sprite.bmp" -bpp 32 ;;
    esac
done
cp "$dat_file" "$out/resources/seed-unpacked.dat"
cp "$dat_file" "$work/c1.dat" && dat -c1 "$work/c1.dat" >/dev/null && cp "$work/c1.dat" "$out/resources/seed-chunks.dat"
cp "$dat_file" "$work/c2.dat" && dat -c2 "$work/c2.dat" >/dev/null && cp "$work/c2.dat" "$out/resources/seed-packed.dat"
if [ -n "$game" ] && [ -f "$game/quelbstuff.dat" ]; then cp "$game/quelbstuff.dat" "$out/resources/game.dat"; fi

# Level files: the game's own, a whole file of every nibble, and a short one.
if [ -n "$game" ] && [ -f "$game/qlev.bof" ]; then cp "$game/qlev.bof" "$out/levels/game.bof"; fi
LC_ALL=C awk 'BEGIN { for (i = 0; i < 7040; i++) printf "%c", (i * 37) % 256 }' >"$out/levels/every-nibble.bof"
head -c 1000 "$out/levels/every-nibble.bof" >"$out/levels/short.bof"

# Score files: the default table as the game writes it, a short one and one with spare bytes.
: >"$work/table"
for k in $(seq 0 9); do
    s=$((50000 - 5000 * k))
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((s & 255)) $((s >> 8 & 255)) 0 0)" >>"$work/table"
    printf 'Quelb          \0' >>"$work/table"
done
cp "$work/table" "$out/scores/default.zob"
head -c 70 "$work/table" >"$out/scores/short.zob"
{ cat "$work/table"; printf 'extra'; } >"$out/scores/long.zob"

# Fonts of several ranges, of one glyph kind and of both, in the game's font and at an index
# the game never reads, so that mutations reach range counts and kinds dat itself never writes.
edit="$root/tests/e2e/datafile_edit.py"
for font in "8 m32-63,m64-95,m96-126" "8 c32-79,c80-126" "8 m32-79,c80-126" "28 c65-70,m71-72,c73-75"; do
    set -- $font
    python3 "$edit" "$out/resources/seed-unpacked.dat" "$out/resources/fonts-$1-${2//,/_}.dat" --font "$1" "$2"
done

# Text forms: the project's stage source, and a short one that is refused.
cp "$root/levels/stages.txt" "$out/texts/stages.txt"
head -c 3000 "$root/levels/stages.txt" >"$out/texts/short.txt"

# Settings files: the defaults as the game writes them, and every setting with a plain and a
# quoted path.
printf '[display]\nscale = 1\nfull_screen = 0\nfitted = 0\n\n[sound]\nvolume = 100\n' >"$out/settings/default.cfg"
printf '[display]\nscale = 0\nfull_screen = 1\nfitted = 1\n\n[sound]\nvolume = 40\n\n[play]\nstages = /home/a/sets/castle.bof\n' \
    >"$out/settings/plain.cfg"
printf '# a comment\n[play]\nstages = "/home/a/ch\\xC3\\xA2teau\\x0A\\\\ \\"x\\".bof"\n' >"$out/settings/quoted.cfg"

# Replays: the golden games the tests verify.
for replay in "$root"/tests/replays/*.qrp; do
    if [ -f "$replay" ]; then cp "$replay" "$out/replays/"; fi
done
