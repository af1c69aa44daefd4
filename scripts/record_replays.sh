#!/usr/bin/env bash
# Records the golden games of tests/replays again, after a rule was changed on purpose: builds
# the recorder, plays each game with the scripted player and verifies the new files at once.
# Usage: scripts/record_replays.sh   (the build folder is BUILD_DIR, default build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/build.sh"
cmake --build "$build" --target record_replays -j2
mkdir -p "$root/tests/replays"
cd "$build/game"
"$build/tools/record_replays" "$root/tests/replays"
"$build/quelb" --verify "$root"/tests/replays/*.qrp
