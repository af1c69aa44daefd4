#!/usr/bin/env bash
# Each stage set keeps its own replays, end to end: a game on a set of the player's own is kept
# in the set's own folder with a copy of the set, never over the game's own replays; --verify
# and --replay find the set (kept with its replays, beside the replay, or given with --stages)
# and say which set they need when it is nowhere.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
unset XDG_DATA_HOME XDG_CONFIG_HOME
game="$E2E_WORK/game"
replays="$HOME/.local/share/quelb/replays"

game_shown() { e2e_has "$1" 16 8 80 8 ffffff && e2e_lacks "$1" 276 200 110 10 ff0000; }

# play_and_quit NAME [ARGS...]: starts the game, plays a moment, quits the game and the program.
play_and_quit() {
    local name=$1
    shift
    e2e_start_game "$@"
    e2e_wait_window
    xdotool mousemove 320 300
    e2e_shot_until "${name}_title" 20 e2e_title_shown
    e2e_click
    e2e_shot_until "${name}_game" 20 game_shown
    e2e_click
    e2e_key Escape
    e2e_shot_until "${name}_prompt" 20 e2e_prompt_shown
    e2e_key Escape
    e2e_shot_until "${name}_back" 20 e2e_title_shown
    e2e_key Escape
    e2e_shot_until "${name}_quit" 20 e2e_prompt_shown
    e2e_key Escape
    e2e_wait_exit 20
    [ "$E2E_EXIT" -eq 0 ] || e2e_fail "$name: exit code $E2E_EXIT: $(cat "$E2E_WORK/game.out")"
}

# A set of the player's own: the shipped stages with one brick of stage 1 changed.
python3 - "$game/qlev.bof" "$game/castle.bof" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[0] ^= 0x11
open(sys.argv[2], "wb").write(data)
PY

play_and_quit castle --stages castle.bof
set_folder="$(ls -d "$replays"/sets/*/)"
[ "$(echo "$set_folder" | wc -l)" -eq 1 ] || e2e_fail "not one folder for the set: $set_folder"
[ -f "$set_folder/last.qrp" ] || e2e_fail "the set's last game was not kept in $set_folder"
cmp -s "$set_folder/castle.bof" "$game/castle.bof" || e2e_fail "no copy of the set with its replays"
[ ! -e "$replays/last.qrp" ] || e2e_fail "the set's game went into the game's own replays"
echo "a game on castle.bof: kept in $set_folder with a copy of the set"

# --verify finds the set kept with its replays, from anywhere.
cp "$set_folder/last.qrp" "$E2E_WORK/away.qrp"
(cd "$game" && "$E2E_BUILD/quelb" --verify "$set_folder/last.qrp" >"$E2E_WORK/verify.out" 2>&1) ||
    e2e_fail "--verify of the set's game: $(cat "$E2E_WORK/verify.out")"
grep -q "; ok$" "$E2E_WORK/verify.out" || e2e_fail "--verify: $(cat "$E2E_WORK/verify.out")"

# The set nowhere to be found: the line names it; given with --stages it verifies again.
rm "$set_folder/castle.bof"
mv "$game/castle.bof" "$E2E_WORK/renamed.bof"
set +e
(cd "$game" && "$E2E_BUILD/quelb" --verify "$E2E_WORK/away.qrp" >"$E2E_WORK/verify.out" 2>&1)
code=$?
set -e
[ "$code" -eq 1 ] || e2e_fail "--verify without the set: exit code $code"
grep -q "away.qrp: recorded on the stage set castle.bof, which is not beside it" "$E2E_WORK/verify.out" ||
    e2e_fail "--verify without the set: $(cat "$E2E_WORK/verify.out")"
(cd "$game" && "$E2E_BUILD/quelb" --stages "$E2E_WORK/renamed.bof" --verify "$E2E_WORK/away.qrp" \
    >"$E2E_WORK/verify.out" 2>&1) || e2e_fail "--stages --verify: $(cat "$E2E_WORK/verify.out")"
cp "$E2E_WORK/renamed.bof" "$E2E_WORK/castle.bof"
(cd "$game" && "$E2E_BUILD/quelb" --verify "$E2E_WORK/away.qrp" >"$E2E_WORK/verify.out" 2>&1) ||
    e2e_fail "--verify with the set beside the replay: $(cat "$E2E_WORK/verify.out")"
echo "--verify: found with the replays, beside the replay, given with --stages; named when nowhere"

# --replay with --stages shows the game and writes no table beside the set.
e2e_start_game --stages "$E2E_WORK/renamed.bof" --replay "$E2E_WORK/away.qrp"
e2e_wait_window
e2e_shot_until watching 20 game_shown
e2e_wait_exit 60
[ "$E2E_EXIT" -eq 0 ] || e2e_fail "--replay on the set: exit code $E2E_EXIT: $(cat "$E2E_WORK/game.out")"
[ ! -e "$E2E_WORK/renamed.zob" ] || e2e_fail "--replay wrote a table beside the set"
echo "--replay on the set given with --stages: watched, no table written"

# A game on the game's own stages keeps its replay where it always was; the set's stays.
cp "$set_folder/last.qrp" "$E2E_WORK/set_last.qrp"
play_and_quit own
[ -f "$replays/last.qrp" ] || e2e_fail "the game's own last game is not in $replays"
cmp -s "$set_folder/last.qrp" "$E2E_WORK/set_last.qrp" || e2e_fail "the game's own game replaced the set's"
echo "each stage set keeps its own replays, end to end: ok"
