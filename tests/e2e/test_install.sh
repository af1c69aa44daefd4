#!/usr/bin/env bash
# Installing end to end: an install into a staging folder holds exactly the listed files, the
# desktop entry, AppStream metadata and manual page pass their validators, and the installed
# program, run from an empty folder with a fresh home, plays on the installed data and keeps
# its top ten in ~/.local/share/quelb.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
unset XDG_DATA_HOME XDG_CONFIG_HOME

# Exactly the listed files, under any prefix, DESTDIR honoured.
DESTDIR="$E2E_WORK/stage" e2e_locked install cmake --install "$E2E_BUILD" --prefix /opt/quelb >/dev/null
(cd "$E2E_WORK/stage/opt/quelb" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$E2E_WORK/installed.txt"
LC_ALL=C sort "$source_dir/packaging/install-list.txt" >"$E2E_WORK/expected.txt"
diff -u "$E2E_WORK/expected.txt" "$E2E_WORK/installed.txt" || e2e_fail "the install does not hold exactly the listed files"
[ -z "$(find "$E2E_WORK/stage" -mindepth 1 -maxdepth 1 ! -name opt)" ] || e2e_fail "files installed outside the prefix"
share="$E2E_WORK/stage/opt/quelb/share"

# The validators, each silent on a good file.
desktop-file-validate "$share/applications/quelb.desktop" || e2e_fail "desktop-file-validate"
# The menu entry starts the installed program by its full path, whatever the PATH holds.
exec_line="$(sed -n 's/^Exec=//p' "$share/applications/quelb.desktop")"
[ "$exec_line" = /opt/quelb/bin/quelb ] && [ -x "$E2E_WORK/stage$exec_line" ] ||
    e2e_fail "the desktop entry's Exec is '$exec_line', not the installed program"
appstreamcli validate --no-net --pedantic "$share/metainfo/quelb.metainfo.xml" >"$E2E_WORK/appstream.txt" 2>&1 ||
    e2e_fail "appstreamcli: $(cat "$E2E_WORK/appstream.txt")"
man_page="$share/man/man6/quelb.6"
warnings="$(LC_ALL=C.UTF-8 groff -man -ww -z -Tutf8 "$man_page" 2>&1)"
[ -z "$warnings" ] || e2e_fail "groff warns: $warnings"
rendered="$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$man_page" 2>"$E2E_WORK/man.err")"
[ ! -s "$E2E_WORK/man.err" ] || e2e_fail "man -l: $(cat "$E2E_WORK/man.err")"
# Every option that --help lists is in the manual.
"$E2E_BUILD/quelb" --help | sed -n 's/^  \([^ ]\+\( [^ ]\+\)*\)  .*/\1/p' >"$E2E_WORK/options.txt"
[ -s "$E2E_WORK/options.txt" ] || e2e_fail "no options read from --help"
while read -r option; do
    grep -qF -- "$option" <<<"$rendered" || e2e_fail "the manual lacks the option $option"
done <"$E2E_WORK/options.txt"
for size in 48 128 256; do
    [ "$(identify -format '%wx%h' "$share/icons/hicolor/${size}x${size}/apps/quelb.png")" = "${size}x${size}" ] ||
        e2e_fail "the ${size}x${size} icon has another size"
done

# The installed program under a temporary prefix, started from an empty folder.
prefix="$E2E_WORK/prefix"
e2e_locked install cmake --install "$E2E_BUILD" --prefix "$prefix" >/dev/null
installed_data() { (cd "$prefix" && find . -type f -exec md5sum {} + | LC_ALL=C sort); }
installed_data >"$E2E_WORK/data-before.txt"
mkdir "$E2E_WORK/empty"
score_file="$HOME/.local/share/quelb/qscores.zob"
start_installed() {
    (cd "$E2E_WORK/empty" && exec "$prefix/bin/quelb" >"$E2E_WORK/game.out" 2>&1) &
    E2E_GAME_PID=$!
}
game_shown() { e2e_has "$1" 16 8 80 8 ffffff; }
entry_open() { e2e_has "$1" 275 202 7 8 ff0000; }
name_stored() { e2e_lacks "$1" 275 202 7 8 ff0000; }
quit_from_title() {
    e2e_key Escape
    e2e_shot_until "prompt_$1" 20 e2e_prompt_shown
    e2e_key Escape
    e2e_wait_exit 20
    [ "$E2E_EXIT" -eq 0 ] || e2e_fail "quitting: exit code $E2E_EXIT: $(cat "$E2E_WORK/game.out")"
}

# First start: the default table is written at once into the player's folder, made private.
start_installed
e2e_wait_window
xdotool mousemove 320 240
e2e_shot_until title 20 e2e_title_shown
e2e_until 10 test -s "$score_file" || e2e_fail "no $score_file after start-up"
[ "$(stat -c %s "$score_file")" -eq 200 ] || e2e_fail "the new score file is not 200 bytes"
[ "$(stat -c %a "$(dirname "$score_file")")" = 700 ] || e2e_fail "the player's folder is not private"
quit_from_title first

# A table every scoring game enters, so one game's score can be looked for.
e2e_top_ten "$score_file" "${E2E_TOP_EIGHT[@]}" "2:LOW B" "1:LOW A"

# One game: launch the ball until it has broken a brick (a score of two digits or more shows
# white right of the first digit of "SCORE 0"), then quit; the score opens the name entry.
scored() { e2e_has "$1" 72 8 40 8 ffffff; }
launch_and_look() { e2e_click; e2e_shot "$1" && scored "$1"; }
start_installed
e2e_wait_window
xdotool mousemove 320 240
e2e_shot_until title_again 20 e2e_title_shown
e2e_click
e2e_shot_until game 20 game_shown
e2e_pointer_to 200
e2e_until 120 launch_and_look scored || e2e_fail "no brick broken within 120 s"
e2e_key Escape
e2e_shot_until prompt_in_game 20 e2e_prompt_shown
e2e_key Escape
e2e_shot_until entry 20 entry_open
for k in I N S T; do e2e_key "$k"; done
e2e_key Return
e2e_shot_until stored 20 name_stored
quit_from_title second

python3 - "$score_file" <<'PY' || e2e_fail "the score file does not hold the game's entry"
import struct, sys
data = open(sys.argv[1], "rb").read()
assert len(data) == 200, len(data)
rows = [(struct.unpack("<I", data[20*k:20*k+4])[0], data[20*k+4:20*k+20]) for k in range(10)]
mine = [r for r in rows if r[1] == b"INST".ljust(16, b"\0")]
assert len(mine) == 1 and mine[0][0] > 2, rows
print("entry:", mine[0][0], "points")
PY
[ -z "$(ls -A "$E2E_WORK/empty")" ] || e2e_fail "the game wrote into the working folder: $(ls -A "$E2E_WORK/empty")"
installed_data >"$E2E_WORK/data-after.txt"
cmp -s "$E2E_WORK/data-before.txt" "$E2E_WORK/data-after.txt" || e2e_fail "the installed files changed"

echo "install end-to-end: ok"
