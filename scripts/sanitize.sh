#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan and runs every test there, end-to-end ones included (the game binary itself is
# sanitized). Any finding stops the program at once and fails its test.
# Usage: scripts/sanitize.sh [CTEST_ARGS...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ASAN_BUILD_DIR:-$root/build-asan}"
BUILD_DIR="$build" "$root/scripts/build.sh" sanitize
# Leaks are not findings here: the game hands everything back to the system at exit, as the
# library itself does. A finding exits with 86, never mistaken for the game's own exit codes.
export ASAN_OPTIONS="halt_on_error=1:exitcode=86:detect_leaks=0:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:exitcode=86:print_stacktrace=1"
cd "$build"
ctest --output-on-failure -j2 "$@"
