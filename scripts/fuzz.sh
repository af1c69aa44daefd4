#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang-14, into build-fuzz) and runs each for a budget.
# Usage: scripts/fuzz.sh [SECONDS|-runs=N] [TARGET...]   (default: 60 seconds each, all six)
# Inputs that crash are kept in build-fuzz/findings/; the grown corpora in build-fuzz/corpus/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
budget="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_resources fuzz_levels fuzz_scores fuzz_replay fuzz_level_text fuzz_settings)
case "$budget" in
    -runs=*) limit=("$budget") ;;
    *) limit=(-max_total_time="$budget") ;;
esac

(cd "$root" && cmake --preset fuzz -B "$build" >/dev/null)
cmake --build "$build" -j2 --target "${targets[@]}" >/dev/null

# Seeds from the files the project makes (the main build's data files when it has them).
"$root/fuzz/make_corpus.sh" "$build/seeds" "$root/build/game"

declare -A seeds=([fuzz_resources]=resources [fuzz_levels]=levels [fuzz_scores]=scores [fuzz_replay]=replays
    [fuzz_level_text]=texts [fuzz_settings]=settings)
declare -A max_len=([fuzz_resources]=65536 [fuzz_levels]=8192 [fuzz_scores]=256 [fuzz_replay]=65536
    [fuzz_level_text]=32768 [fuzz_settings]=40000)
mkdir -p "$build/findings"
status=0
for target in "${targets[@]}"; do
    kind="${seeds[$target]}"
    mkdir -p "$build/corpus/$kind"
    echo "== $target (${limit[*]})"
    if ! "$build/$target" "$build/corpus/$kind" "$build/seeds/$kind" "${limit[@]}" \
        -max_len="${max_len[$target]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$target-" >"$build/$target.log" 2>&1; then
        echo "FINDING in $target:"
        tail -40 "$build/$target.log"
        status=1
    fi
    grep -E '^stat::number_of_executed_runs|^Done' "$build/$target.log" || true
done
exit $status
