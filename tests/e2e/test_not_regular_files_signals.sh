#!/usr/bin/env bash
# Files that are not regular files at the game's names (a link to /dev/zero, FIFOs) are refused
# or passed over, never read without end or waited on; and an interrupt or a termination ends
# the game even when it was started with those signals ignored.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
game="$E2E_WORK/game"
cp "$game/quelbstuff.dat" "$E2E_WORK/real.dat"

game_shown() { e2e_has "$1" 16 8 80 8 ffffff; }
prompt_shown() { e2e_pixel_is "$1" 206 221 ffffff; }

# refused WHAT: the game ends at once with exit code 1 and says the file is not a regular one.
refused() {
    e2e_start_game
    e2e_wait_exit 20
    [ "$E2E_EXIT" -eq 1 ] || e2e_fail "$1: exit code $E2E_EXIT: $(cat "$E2E_WORK/game.out")"
    grep -qx "quelbstuff.dat: is not a regular file." "$E2E_WORK/game.out" ||
        e2e_fail "$1: $(cat "$E2E_WORK/game.out")"
    echo "$1: refused"
}

# ---- The resource file as an endless device and as a FIFO.
rm "$game/quelbstuff.dat"
ln -s /dev/zero "$game/quelbstuff.dat"
refused "quelbstuff.dat linked to /dev/zero"
rm "$game/quelbstuff.dat"
mkfifo "$game/quelbstuff.dat"
refused "quelbstuff.dat a FIFO"
rm "$game/quelbstuff.dat"
cp "$E2E_WORK/real.dat" "$game/quelbstuff.dat"

# ---- The score file a FIFO: the defaults show, and quitting saves nothing and ends.
mkfifo "$game/qscores.zob"
e2e_start_game
e2e_wait_window
e2e_shot_until scores_fifo_title 20 e2e_title_shown
e2e_key Escape
e2e_shot_until scores_fifo_prompt 20 prompt_shown
e2e_key Escape
e2e_wait_exit 20
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "score file a FIFO: exit code $E2E_EXIT: $(cat "$E2E_WORK/game.out")"
[ -p "$game/qscores.zob" ] || e2e_fail "score file a FIFO: it was replaced"
rm "$game/qscores.zob"
echo "qscores.zob a FIFO: the title showed and the game ended"

# ---- The level file a FIFO: a game still starts (with empty stages).
mv "$game/qlev.bof" "$E2E_WORK/real.bof"
mkfifo "$game/qlev.bof"
e2e_start_at_title levels_fifo_title
e2e_click
e2e_shot_until levels_fifo_game 20 game_shown
e2e_alive
kill -9 "$E2E_GAME_PID"; wait "$E2E_GAME_PID" 2>/dev/null || true; E2E_GAME_PID=""
rm "$game/qlev.bof"
mv "$E2E_WORK/real.bof" "$game/qlev.bof"
echo "qlev.bof a FIFO: a game started"

# ---- Signals inherited as ignored: the game ends on them all the same, by that signal.
for signal in INT TERM; do
    (cd "$game" && trap '' INT TERM QUIT && exec "$E2E_BUILD/quelb" >"$E2E_WORK/game.out" 2>&1) &
    E2E_GAME_PID=$!
    e2e_wait_window
    e2e_shot_until "ignored_$signal" 20 e2e_title_shown
    kill -s "$signal" "$E2E_GAME_PID"
    e2e_wait_exit 20
    # By the signal itself, or by the abort the library's handler falls back to when the
    # signal lands while it holds the display lock; never a crash after the library is gone.
    expected=$(( 128 + $(kill -l "$signal") ))
    aborted=$(( 128 + $(kill -l ABRT) ))
    [ "$E2E_EXIT" -eq "$expected" ] || [ "$E2E_EXIT" -eq "$aborted" ] ||
        e2e_fail "SIG$signal ignored at start: exit code $E2E_EXIT, not $expected: $(cat "$E2E_WORK/game.out")"
    echo "SIG$signal ignored at start: the game ended with exit code $E2E_EXIT"
done

echo "files that are not regular, and signals, end-to-end: ok"
