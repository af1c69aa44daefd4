#!/usr/bin/env bash
# Replays end to end: a short game played with the real mouse is recorded when it ends; watched
# again with --replay, the frames named in QUELB_DUMP_FRAMES come out identical to the game's
# own; --verify prints ok for it and refuses a damaged copy; the game that took the first place
# of the top ten plays again from the title with key 1, and Escape stops it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
unset XDG_DATA_HOME XDG_CONFIG_HOME
e2e_classic_screens  # the game's frames as designed, as watching a replay shows them
replays="$HOME/.local/share/quelb/replays"
frames="1,90,240,600,1500"
last_frame=1500

title_shown() { e2e_title_shown "$1" && e2e_has "$1" 276 200 110 10 ff0000; }
game_shown() { e2e_has "$1" 16 8 80 8 ffffff && e2e_lacks "$1" 276 200 110 10 ff0000; }
entry_shown() { e2e_has "$1" 275 202 7 8 ff0000; }

# A table of zero scores, so even a short game without a broken brick takes the first place.
head -c 200 /dev/zero >"$E2E_WORK/game/qscores.zob"

mkdir -p "$E2E_WORK/live" "$E2E_WORK/watched"
QUELB_DUMP_FRAMES="$frames" QUELB_DUMP_DIR="$E2E_WORK/live" e2e_start_game
e2e_wait_window
xdotool mousemove 320 300
e2e_shot_until title 20 title_shown
# The score 0 of no game yet reaches this table too: its name entry comes first.
e2e_shot_until first_entry 20 entry_shown
e2e_key Return
# The click counts only once the entry has closed.
e2e_shot_until first_entry_closed 20 e2e_lacks 275 202 7 8 ff0000
e2e_click
e2e_shot_until game 20 game_shown
# Launch from a few heights with a flick to the right, so the ball flies with push.
for y in 120 300 200; do
    e2e_pointer_to "$y"
    xdotool mousemove_relative -- 90 0
    e2e_click
done
e2e_until 120 test -f "$E2E_WORK/live/frame-$(printf %06d $last_frame).bmp" \
    || e2e_fail "the game did not reach frame $last_frame"
e2e_key Escape
e2e_shot_until prompt 20 e2e_prompt_shown
e2e_key Escape
e2e_shot_until entry 20 entry_shown
e2e_key Return
# Key 1 below must reach the title, not the entry.
e2e_shot_until entry_closed 20 e2e_lacks 275 202 7 8 ff0000
e2e_until 20 test -f "$replays/last.qrp" || e2e_fail "no replays/last.qrp after the game"
e2e_until 20 test -f "$replays/top-01.qrp" || e2e_fail "the first place's game was not kept"
cmp -s "$replays/last.qrp" "$replays/top-01.qrp" || e2e_fail "top-01.qrp is not the game just played"

# Key 1 on the title plays that game again; Escape stops it and the title comes back.
e2e_key 1
e2e_shot_until watching_from_title 20 game_shown
e2e_key Escape
e2e_shot_until title_after_watching 20 title_shown
e2e_alive
e2e_key Escape
e2e_shot_until prompt_to_quit 20 e2e_prompt_shown
e2e_key Escape
e2e_wait_exit 20
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "quitting: exit code $E2E_EXIT"

# --replay shows the game again; the named frames are the game's own, pixel for pixel.
QUELB_DUMP_FRAMES="$frames" QUELB_DUMP_DIR="$E2E_WORK/watched" e2e_start_game --replay "$replays/last.qrp"
e2e_wait_window
e2e_wait_exit 120
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "--replay: exit code $E2E_EXIT: $(cat "$E2E_WORK/game.out")"
for frame in ${frames//,/ }; do
    name="frame-$(printf %06d "$frame").bmp"
    [ -f "$E2E_WORK/watched/$name" ] || e2e_fail "--replay did not show frame $frame"
    cmp -s "$E2E_WORK/live/$name" "$E2E_WORK/watched/$name" \
        || e2e_fail "frame $frame of the replay differs from the game's"
done

# --verify needs no display: ok for the game, a clear line and a failure for a damaged copy.
cd "$E2E_WORK/game"
out="$(DISPLAY= "$E2E_BUILD/quelb" --verify "$replays/last.qrp")" || e2e_fail "--verify failed: $out"
[[ "$out" == *"; ok" ]] || e2e_fail "--verify did not say ok: $out"
cp "$replays/last.qrp" "$E2E_WORK/damaged.qrp"
printf '\x7f' | dd of="$E2E_WORK/damaged.qrp" bs=1 seek=60 conv=notrunc 2>/dev/null
set +e
out="$(DISPLAY= "$E2E_BUILD/quelb" --verify "$replays/last.qrp" "$E2E_WORK/damaged.qrp")"
code=$?
set -e
[ "$code" -ne 0 ] || e2e_fail "--verify of a damaged replay exited 0"
[[ "$out" == *"damaged.qrp: the replay is damaged"* ]] || e2e_fail "no message for the damaged replay: $out"
[[ "$out" == *"last.qrp: recorded"*"; ok"* ]] || e2e_fail "the sound replay was not verified beside it: $out"

echo "replay end-to-end: ok"
