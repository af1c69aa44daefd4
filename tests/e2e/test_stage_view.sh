#!/usr/bin/env bash
# Stage 1 on screen: backdrop, bricks, shadows, barrier and walls where the data files put them.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

# The sheets the field is built from, exported from the game's own resource file by index.
mapfile -t names < <(dat -l "$E2E_WORK/game/quelbstuff.dat" 2>/dev/null | awk -F' - ' '/^-/ {gsub(/ +$/, "", $2); print $2}')
[ "${#names[@]}" -ge "$RESOURCE_COUNT" ] || e2e_fail "quelbstuff.dat lists ${#names[@]} objects"
export_object() {  # export_object INDEX NAME.ppm
    local dir="$E2E_WORK/export$1"
    mkdir -p "$dir"
    dat "$E2E_WORK/game/quelbstuff.dat" -pal "${names[7]}" -x "${names[$1]}" -o "$dir/" >/dev/null 2>&1 ||
        e2e_fail "cannot export object $1 (${names[$1]})"
    convert "$dir"/* ppm:"$E2E_WORK/$2"
}
export_object 3 backdrop.ppm
export_object 4 walls.ppm
export_object 5 bricks.ppm
export_object 6 barrier.ppm

check_field() {  # check_field SHOT: prints what it checked, fails with the first wrong pixel
    convert "$E2E_WORK/shots/$1.png" ppm:"$E2E_WORK/$1.ppm"
    python3 - "$E2E_WORK" "$1.ppm" <<'PY'
import sys

work, shot_name = sys.argv[1], sys.argv[2]

def ppm(name):
    data = open(f"{work}/{name}", "rb").read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    w, h = int(fields[1]), int(fields[2])
    raw = data[pos + 1:]
    return w, h, lambda x, y: tuple(raw[3 * (y * w + x):3 * (y * w + x) + 3])

shot_w, shot_h, shot = ppm(shot_name)
_, _, backdrop = ppm("backdrop.ppm")
_, _, walls = ppm("walls.ppm")
_, _, bricks = ppm("bricks.ppm")
_, _, barrier = ppm("barrier.ppm")
levels = open(f"{work}/game/qlev.bof", "rb").read()

def cell_type(col, row):  # stage index 0
    b = levels[((col // 2) * 11 + row) * 32]
    return b & 0x0F if col % 2 == 0 else b >> 4

MASK = (255, 0, 255)
def near(a, b):  # 8-bit sheets pass through a palette of 6-bit entries
    return all(abs(p - q) <= 8 for p, q in zip(a, b))

def expect_block(what, x0, y0, w, h, source, sx, sy, skip_mask=False):
    for dy in range(h):
        for dx in range(w):
            want = source(sx + dx, sy + dy)
            if skip_mask and want == MASK:
                continue
            got = shot(x0 + dx, y0 + dy)
            if not near(got, want):
                sys.exit(f"{what}: screen ({x0 + dx}, {y0 + dy}) is {got}, expected {want}")

def expect_black(what, xs, ys):
    for y in ys:
        for x in xs:
            if shot(x, y) != (0, 0, 0):
                sys.exit(f"{what}: screen ({x}, {y}) is {shot(x, y)}")

assert (shot_w, shot_h) == (640, 480), (shot_w, shot_h)

# Walls: every 32-pixel column shows one of the three tiles of its row of the wall sheet.
for top, sheet_y in ((32, 0), (416, 32)):
    for j in range(20):
        ok = False
        for w in range(3):
            if all(near(shot(32 * j + dx, top + dy), walls(32 * w + dx, sheet_y + dy))
                   for dy in range(0, 32, 3) for dx in range(0, 32, 3)):
                ok = True
                break
        if not ok:
            sys.exit(f"wall at ({32 * j}, {top}) is none of the wall tiles")

# The barrier stands at the start of a stage: eleven segments at x 624.
for k in range(11):
    expect_block("barrier", 624, 64 + 32 * k, 16, 32, barrier, 0, 0)

# Columns 0 and 1 hold the paddle and the served ball; column 39 lies under the barrier.
counts = {"bricks": 0, "backdrop cells": 0, "shadows": 0}
for col in range(2, 39):
    for row in range(11):
        t = cell_type(col, row)
        x, y = 16 * col, 64 + 32 * row
        if t > 0:
            expect_block(f"brick type {t} at cell ({col}, {row})", x, y, 16, 32, bricks, 16 * (t - 1), 0,
                         skip_mask=True)
            counts["bricks"] += 1
            if col < 38 and cell_type(col + 1, row) == 0:
                expect_black(f"shadow of cell ({col}, {row})", range(x + 16, x + 24), range(y + 8, y + 32))
                counts["shadows"] += 1
            if row < 10 and cell_type(col, row + 1) == 0:
                expect_black(f"shadow below cell ({col}, {row})", range(x + 8, x + 16), range(y + 32, y + 40))
                counts["shadows"] += 1
        elif all(cell_type(c, r) == 0 for c, r in ((col - 1, row), (col, row - 1), (col - 1, row - 1))
                 if r >= 0):
            tile_x = 32 if row == 0 else 0
            expect_block(f"backdrop at cell ({col}, {row})", x, y, 16, 32, backdrop, tile_x + x % 32, 0)
            counts["backdrop cells"] += 1

print(", ".join(f"{n} {k}" for k, n in counts.items()))
if counts["bricks"] == 0 or counts["backdrop cells"] == 0:
    sys.exit("stage 1 gave nothing to compare")
PY
}

field_matches() { check_field "$1" >/dev/null 2>&1; }
title_or_field() { e2e_title_shown "$1" || field_matches "$1"; }

e2e_start_game
e2e_wait_window
e2e_shot_until opening 20 title_or_field
if ! field_matches opening; then
    # The title screen: close a possible name entry, then click to start.
    xdotool mousemove 320 240
    e2e_key Return
    e2e_shot_until no_entry 20 e2e_lacks 275 202 7 8 ff0000
    e2e_click
fi
e2e_shot_poll stage1 30 field_matches || true
check_field stage1 || e2e_fail "stage 1 is not drawn as its data says (see $E2E_WORK/shots/stage1.png)"
e2e_alive
echo "stage view end-to-end: ok"
