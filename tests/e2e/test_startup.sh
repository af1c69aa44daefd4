#!/usr/bin/env bash
# Start-up end to end: the window and its frames, and refusals of missing or wrong data files.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

# A window titled "Quelb" that shows frames.
e2e_start_game
e2e_wait_window
e2e_shot_poll startup 20 e2e_colours_above 4 ||
    e2e_fail "the window shows only $(convert "$E2E_WORK/shots/startup.png" -format %k info:) colours"
e2e_alive

# How late the kernel may wake each thread: the game's own thread and the library's timer
# thread 0.5 ms, so a pass starts on time; only the library's background thread, which works
# once per 10 ms anyway, up to 9 ms. Each thread takes the slack of the one that started it,
# so this shows the order of the start-up as well.
main_slack="$(cat "/proc/$E2E_GAME_PID/timerslack_ns")"
other_slacks="$(for task in /proc/"$E2E_GAME_PID"/task/*; do
    [ "${task##*/}" = "$E2E_GAME_PID" ] || cat "/proc/${task##*/}/timerslack_ns"
done | sort -n | tr '\n' ' ')"
[ "$main_slack" = 500000 ] && [[ "$other_slacks" =~ ^(500000\ )+9000000\ $ ]] ||
    e2e_fail "timer slack: the game's thread $main_slack, the others $other_slacks"
kill "$E2E_GAME_PID"; wait "$E2E_GAME_PID" 2>/dev/null || true; E2E_GAME_PID=""

# Without quelbstuff.dat: the message and exit code 1.
mv "$E2E_WORK/game/quelbstuff.dat" "$E2E_WORK/real.dat"
e2e_start_game
e2e_wait_exit 10
[ "$E2E_EXIT" -eq 1 ] || e2e_fail "missing file: exit code $E2E_EXIT"
grep -qx "quelbstuff.dat missing." "$E2E_WORK/game.out" || e2e_fail "missing file: $(cat "$E2E_WORK/game.out")"

edit="$(dirname "$0")/datafile_edit.py"

# A file one object short: refused with a message naming the file, exit code 1.
short=$((RESOURCE_COUNT - 1))
python3 "$edit" "$E2E_WORK/real.dat" "$E2E_WORK/game/quelbstuff.dat" --keep "$short"
e2e_start_game
e2e_wait_exit 10
[ "$E2E_EXIT" -eq 1 ] || e2e_fail "$short objects: exit code $E2E_EXIT"
grep -qx "quelbstuff.dat: holds $short objects, the game needs $RESOURCE_COUNT." "$E2E_WORK/game.out" ||
    e2e_fail "$short objects: $(cat "$E2E_WORK/game.out")"

# A sample where the ball's bitmap belongs: refused, exit code 1, no crash.
python3 "$edit" "$E2E_WORK/real.dat" "$E2E_WORK/game/quelbstuff.dat" --swap 0 45
e2e_start_game
e2e_wait_exit 10
[ "$E2E_EXIT" -eq 1 ] || e2e_fail "wrong kind: exit code $E2E_EXIT"
grep -qx "quelbstuff.dat: object 0 is not a bitmap." "$E2E_WORK/game.out" ||
    e2e_fail "wrong kind: $(cat "$E2E_WORK/game.out")"

echo "startup end-to-end: ok"
