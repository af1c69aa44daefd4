#!/usr/bin/env bash
# Without a display the game and ./play stop with a clear word and a non-zero exit, not a
# crash; without a sound device the game says so and plays silently.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
root="$(cd "$(dirname "$0")/../.." && pwd)"
e2e_setup "$1"

# exit_of COMMAND...: runs it with its output in $E2E_WORK/out, sets E2E_EXIT.
exit_of() {
    set +e
    "$@" >"$E2E_WORK/out" 2>&1
    E2E_EXIT=$?
    set -e
}

# ---- No display: the game itself.
for display in unset ":999"; do
    if [ "$display" = unset ]; then
        exit_of env -u DISPLAY bash -c "cd '$E2E_WORK/game' && exec timeout 20 '$E2E_BUILD/quelb'"
    else
        exit_of env DISPLAY="$display" bash -c "cd '$E2E_WORK/game' && exec timeout 20 '$E2E_BUILD/quelb'"
    fi
    [ "$E2E_EXIT" -ne 0 ] || e2e_fail "DISPLAY $display: the game ended with 0"
    [ "$E2E_EXIT" -lt 124 ] || e2e_fail "DISPLAY $display: the game crashed or hung (exit $E2E_EXIT): $(cat "$E2E_WORK/out")"
    grep -q "^Cannot start Allegro: \|^Cannot create window: " "$E2E_WORK/out" ||
        e2e_fail "DISPLAY $display: no word of why (exit $E2E_EXIT): '$(cat "$E2E_WORK/out")'"
    echo "no display ($display): exit $E2E_EXIT, \"$(head -1 "$E2E_WORK/out")\""
done

# ---- No display: the README's play command, on the build under test.
exit_of env -u DISPLAY BUILD_DIR="$E2E_BUILD" "$root/play"
[ "$E2E_EXIT" -eq 2 ] || e2e_fail "./play without a display: exit $E2E_EXIT: $(cat "$E2E_WORK/out")"
grep -q "needs a graphical display" "$E2E_WORK/out" || e2e_fail "./play said: $(cat "$E2E_WORK/out")"
echo "./play without a display: exit 2, \"$(head -1 "$E2E_WORK/out")\""

# ---- No sound device: the default pcm names a card that is not there. The library then
# falls back to no sound at all (install_sound succeeds with its null driver), so the game
# says nothing about it unless install_sound itself fails; either way it plays silently.
cat >"$HOME/.asoundrc" <<'ASOUND'
pcm.!default {
    type hw
    card 97
}
ctl.!default {
    type hw
    card 97
}
ASOUND
e2e_start_game
e2e_wait_window
e2e_shot_poll silent_title 20 e2e_title_shown ||
    e2e_fail "no title: it shows $(convert "$E2E_WORK/shots/silent_title.png" -format %k info:) colours"
# And a game starts and runs.
xdotool mousemove 320 200
e2e_click
e2e_shot_poll silent_play 20 e2e_has 16 8 80 8 ffffff || e2e_fail "the click started no game"
e2e_alive
[ ! -s "$E2E_WORK/sound.raw" ] || e2e_fail "sound went to the file of the working set-up"
said="$(grep '^install_sound failed' "$E2E_WORK/game.out" || echo "nothing about sound")"
echo "no sound: the game said $said; the title shows and a game runs"
echo "no display, no sound: ok"
