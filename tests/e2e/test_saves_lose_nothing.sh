#!/usr/bin/env bash
# Saves that lose nothing and clobber nothing, end to end: a typed name is on disk at once and
# survives SIGTERM and SIGINT; SIGHUP in a game keeps its replay and its place; --replay leaves the table
# alone; files that are not the game's own (links to a text file, FIFOs) are never written or
# waited on, and a replay that cannot be saved is said on the title.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
unset XDG_DATA_HOME XDG_CONFIG_HOME
game="$E2E_WORK/game"
own="$HOME/.local/share/quelb"
replays="$own/replays"

game_shown() { e2e_has "$1" 16 8 80 8 ffffff && e2e_lacks "$1" 276 200 110 10 ff0000; }
entry_shown() { e2e_has "$1" 275 202 7 8 ff0000; }
notice_shown() { e2e_has "$1" 200 440 240 8 ff4040; }
# name_saved NAME: the score file holds NAME.
name_saved() { grep -aq "$1" "$game/qscores.zob"; }
no_temporaries() { [ -z "$(ls -A "$1" | grep -E '\.[0-9a-f]{6}$' || true)" ]; }
# name_then_signal SIGNAL NUMBER KEY...: on an empty table the name entry opens, the keys are
# typed and Enter pressed, and the name is on disk at once; SIGNAL then ends the game with
# exit code 128 + NUMBER, the name and the table whole and no temporary left.
name_then_signal() {
    local signal=$1 number=$2 name
    shift 2
    name="$(printf %s "$@")"
    head -c 200 /dev/zero >"$game/qscores.zob"
    e2e_start_showing "entry_$signal" entry_shown
    for k in "$@"; do e2e_key "$k"; done
    e2e_key Return
    e2e_until 20 name_saved "$name" || e2e_fail "the typed name was not saved when Enter was pressed"
    kill "-$signal" "$E2E_GAME_PID"
    e2e_wait_exit 20
    [ "$E2E_EXIT" -eq $((128 + number)) ] || e2e_fail "SIG$signal: exit code $E2E_EXIT: $(cat "$E2E_WORK/game.out")"
    name_saved "$name" || e2e_fail "SIG$signal lost the name"
    [ "$(stat -c %s "$game/qscores.zob")" -eq 200 ] || e2e_fail "SIG$signal: the table is not 200 bytes"
    no_temporaries "$game" || e2e_fail "SIG$signal left a temporary: $(ls "$game")"
}

# ---- A name typed into the top ten is on disk at once, and SIGTERM ends the game cleanly.
name_then_signal TERM 15 a n n a
echo "SIGTERM after a name: the name was saved at Enter and kept"

# ---- SIGHUP in a game: the game ends as if lost, its replay and its top-ten place kept.
e2e_start_showing entry_hup entry_shown
e2e_key b
e2e_key o
e2e_key Return
e2e_until 20 name_saved bo || e2e_fail "the second name was not saved"
e2e_shot_until title_hup 20 e2e_title_shown
e2e_click
e2e_shot_until game_hup 20 game_shown
kill -HUP "$E2E_GAME_PID"
e2e_wait_exit 20
[ "$E2E_EXIT" -eq $((128 + 1)) ] || e2e_fail "SIGHUP: exit code $E2E_EXIT: $(cat "$E2E_WORK/game.out")"
[ -f "$replays/last.qrp" ] || e2e_fail "SIGHUP: no replay of the game"
cmp -s "$replays/last.qrp" "$replays/top-01.qrp" || e2e_fail "SIGHUP: the game's place kept no replay"
python3 - "$game/qscores.zob" <<'PY' || e2e_fail "SIGHUP: the table is not the game's, bo's and anna's"
import sys
data = open(sys.argv[1], "rb").read()
names = [data[20 * k + 4:20 * k + 20].split(b"\0")[0] for k in range(10)]
sys.exit(0 if names[:4] == [b" " * 14, b"bo", b"anna", b""] else 1)
PY
echo "SIGHUP in a game: its replay and its place were kept"

# ---- Watching a replay never writes the table, even one changed meanwhile by another game.
cp "$replays/last.qrp" "$E2E_WORK/watch.qrp"
e2e_start_game --replay "$E2E_WORK/watch.qrp"
e2e_wait_window
head -c 200 /dev/urandom >"$E2E_WORK/other.zob"
cp "$E2E_WORK/other.zob" "$game/qscores.zob"
e2e_wait_exit 60
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "--replay: exit code $E2E_EXIT: $(cat "$E2E_WORK/game.out")"
cmp -s "$E2E_WORK/other.zob" "$game/qscores.zob" || e2e_fail "--replay wrote the score table"
echo "--replay: the table another game saved meanwhile was left as it was"

# ---- Links to a file of the player's: a set's table, the game's table and the last replay.
printf 'alias ll="ls -l"\n' >"$HOME/.bashrc"
cp "$HOME/.bashrc" "$E2E_WORK/bashrc.orig"
bashrc_kept() { cmp -s "$HOME/.bashrc" "$E2E_WORK/bashrc.orig" || e2e_fail "$1: .bashrc was written"; }
mkdir -p "$E2E_WORK/shipped"
cp "$game/qlev.bof" "$E2E_WORK/shipped/mystages.bof"
ln -s ../home/.bashrc "$E2E_WORK/shipped/mystages.zob"
e2e_start_game --stages "$E2E_WORK/shipped/mystages.bof"
e2e_wait_window
e2e_shot_until title_set 20 e2e_title_shown
e2e_key Escape
e2e_shot_until prompt_set 20 e2e_prompt_shown
e2e_key Escape
e2e_wait_exit 20
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "set with a linked table: exit code $E2E_EXIT"
bashrc_kept "a set's table linked to .bashrc"
grep -qx "quelb: $E2E_WORK/shipped/mystages.zob is not a score table; the top ten is kept in $own/mystages.zob" \
    "$E2E_WORK/game.out" || e2e_fail "no line about the set's table: $(cat "$E2E_WORK/game.out")"
[ "$(stat -c %s "$own/mystages.zob")" -eq 200 ] || e2e_fail "the set's table was not kept in $own"
[ -L "$E2E_WORK/shipped/mystages.zob" ] || e2e_fail "the set's link was replaced"
echo "a set's table linked to .bashrc: left alone, the table kept in the player's folder"

rm "$game/qscores.zob"
ln -s ../home/.bashrc "$game/qscores.zob"
rm "$replays/last.qrp"
ln -s ../../../../.bashrc "$replays/last.qrp"
e2e_start_at_title title_links
e2e_click
e2e_shot_until game_links 20 game_shown
e2e_key Escape
e2e_shot_until prompt_links 20 e2e_prompt_shown
e2e_key Escape
e2e_shot_until notice 20 notice_shown
e2e_key Escape
e2e_shot_until prompt_links_title 20 e2e_prompt_shown
e2e_key Escape
e2e_wait_exit 20
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "linked table and replay: exit code $E2E_EXIT"
bashrc_kept "qscores.zob and replays/last.qrp linked to .bashrc"
[ -L "$replays/last.qrp" ] || e2e_fail "the linked last.qrp was replaced"
grep -q "quelb: qscores.zob is not a score table; the top ten is kept in $own/qscores.zob" "$E2E_WORK/game.out" ||
    e2e_fail "no line about qscores.zob: $(cat "$E2E_WORK/game.out")"
grep -q "quelb: cannot save the replay in $replays/last.qrp" "$E2E_WORK/game.out" ||
    e2e_fail "the replay that could not be saved was not said: $(cat "$E2E_WORK/game.out")"
echo "qscores.zob and last.qrp linked to .bashrc: both left alone, said on stderr and on the title"

# ---- FIFOs at the names of files the game reads: passed over or refused at once.
rm "$game/qscores.zob"
mkdir -p "$HOME/.config/quelb"
mkfifo "$HOME/.config/quelb/quelb.cfg"
cp "$game/qlev.bof" "$game/good.bof"
mkfifo "$game/good.txt"
e2e_start_game --stages good.bof
e2e_wait_window
e2e_shot_until title_fifos 20 e2e_title_shown
e2e_key Escape
e2e_shot_until prompt_fifos 20 e2e_prompt_shown
e2e_key Escape
e2e_wait_exit 20
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "FIFO settings and text form: exit code $E2E_EXIT"
[ -p "$HOME/.config/quelb/quelb.cfg" ] || e2e_fail "the FIFO settings file was replaced"
echo "a FIFO as the settings file and as the text form beside a set: the title showed, no wait"
mkfifo "$game/pipe.bof"
for option in --stages --edit; do
    e2e_start_game "$option" pipe.bof
    e2e_wait_exit 20
    [ "$E2E_EXIT" -eq 1 ] || e2e_fail "$option FIFO: exit code $E2E_EXIT"
    grep -qx "quelb: pipe.bof: cannot be read: not a regular file" "$E2E_WORK/game.out" ||
        e2e_fail "$option FIFO: $(cat "$E2E_WORK/game.out")"
done
echo "a FIFO given to --stages and --edit: refused at once"

# ---- SIGINT (Ctrl+C) just after a name is entered: the name kept, the game ended by SIGINT.
rm -f "$HOME/.config/quelb/quelb.cfg"
name_then_signal INT 2 c y
echo "SIGINT after a name: the name kept, the game ended by SIGINT"
echo "saves lose nothing and clobber nothing, end to end: ok"
