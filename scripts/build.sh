#!/usr/bin/env bash
# Configures and builds Quelb and its data files into a build folder (default: build).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
shift_args=("$@")
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${shift_args[@]}" >/dev/null
fi
cmake --build "$build" -j"$(nproc)"
