#!/usr/bin/env bash
# The window is Quelb's under a real window manager: its class is quelb/Quelb, as the desktop
# entry's StartupWMClass says, and it carries the game's own icon, the same picture as the
# installed 48 x 48 icon, in its WM_HINTS and in _NET_WM_ICON.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
E2E_SCREEN=1280x1024
e2e_setup "$1"
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"

e2e_start_openbox
e2e_start_game
e2e_wait_window

# The window is named as soon as it exists; its class and icon follow as the game opens it.
class_is_the_games() { [ "$(xprop -id "$E2E_WINDOW" WM_CLASS)" = 'WM_CLASS(STRING) = "quelb", "Quelb"' ]; }
e2e_until 20 class_is_the_games || e2e_fail "the window's class is: $(xprop -id "$E2E_WINDOW" WM_CLASS)"
wanted="$(sed -n 's/^StartupWMClass=//p' "$source_dir/packaging/quelb.desktop")"
[ "$wanted" = Quelb ] || e2e_fail "the desktop entry's StartupWMClass is '$wanted', not the window's class Quelb"

convert "$E2E_BUILD/icons/48x48/apps/quelb.png" -depth 8 "$E2E_WORK/wanted.pam"
# same_icon GOT.pam: the icon read from the window is the installed icon.
same_icon() {
python3 - "$1" "$E2E_WORK/wanted.pam" <<'PY'
import sys

def read_pam(path):
    data = open(path, "rb").read()
    end = data.index(b"ENDHDR\n") + len(b"ENDHDR\n")
    fields = dict(line.split(b" ", 1) for line in data[:end].split(b"\n")[1:-2])
    w, h, depth = int(fields[b"WIDTH"]), int(fields[b"HEIGHT"]), int(fields[b"DEPTH"])
    pixels = data[end:]
    return w, h, [tuple(pixels[i * depth:(i + 1) * depth]) + ((255,) if depth == 3 else ()) for i in range(w * h)]

got_w, got_h, got = read_pam(sys.argv[1])
want_w, want_h, want = read_pam(sys.argv[2])
if (got_w, got_h) != (want_w, want_h):
    sys.exit("the icon is %dx%d, not %dx%d" % (got_w, got_h, want_w, want_h))
# Where the installed icon is opaque the window's icon shows the same colour; where it is
# clear the window's icon shows nothing.
wrong = 0
for g, w in zip(got, want):
    if w[3] == 255 and g != w:
        wrong += 1
    if w[3] == 0 and g[3] != 0:
        wrong += 1
opaque = sum(1 for w in want if w[3] == 255)
if wrong or opaque < want_w * want_h // 2:
    sys.exit("%d pixels differ, %d opaque" % (wrong, opaque))
PY
}
# icon_is_the_games FILE [--net]: the window's icon (in WM_HINTS, or with --net in
# _NET_WM_ICON, which panels that read only it use), read into FILE, is the game's; what is
# wrong goes to standard error.
icon_is_the_games() {
    python3 "$here/window_icon.py" ${2:-} "$E2E_WINDOW" "$E2E_WORK/$1" && same_icon "$E2E_WORK/$1"
}
e2e_until 20 icon_is_the_games icon.pam 2>/dev/null ||
    e2e_fail "the window's icon is not the game's: $(icon_is_the_games icon.pam 2>&1)"
e2e_until 20 icon_is_the_games net_icon.pam --net 2>/dev/null ||
    e2e_fail "the window's _NET_WM_ICON is not the game's icon: $(icon_is_the_games net_icon.pam --net 2>&1)"
kill "$E2E_WM_PID" 2>/dev/null || true
echo "window identity: ok"
