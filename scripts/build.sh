#!/usr/bin/env bash
# Configures and builds Quelb and its data files with one of the presets of CMakePresets.json
# (default, bench, sanitize, fuzz), into the preset's folder or BUILD_DIR.
# Usage: scripts/build.sh [PRESET] [CMAKE_ARGS...]   e.g. scripts/build.sh default -DQUELB_BENCHMARKS=OFF
# It configures on every run, so arguments given later still take effect. A BUILD_DIR that is
# already configured keeps its own configuration when no preset is named (the end-to-end tests
# build the sanitized game that way), and only the arguments are applied to it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
preset=default
named=false
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
    preset="$1"
    named=true
    shift
fi

if [ -n "${BUILD_DIR:-}" ]; then
    if [ -f "$BUILD_DIR/CMakeCache.txt" ] && ! $named; then
        cmake -S "$root" -B "$BUILD_DIR" "$@" >/dev/null
    else
        (cd "$root" && cmake --preset "$preset" -B "$BUILD_DIR" "$@" >/dev/null)
    fi
    cmake --build "$BUILD_DIR" -j"$(nproc)"
else
    (cd "$root" && cmake --preset "$preset" "$@" >/dev/null)
    (cd "$root" && cmake --build --preset "$preset" -j"$(nproc)")
fi
