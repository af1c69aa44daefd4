#!/usr/bin/env bash
# How much of one core the real game uses under Xvfb: on the title screen, and while playing
# with the pointer moving and a ball in play. Reads utime + stime of the game (all its
# threads) from /proc/PID/stat over a window of seconds, several runs, and prints the median.
# Usage: scripts/cpu_usage.sh [BUILD_DIR] [RUNS] [SECONDS]   (defaults: build 3 5)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
runs="${2:-3}"
seconds="${3:-5}"
[ -x "$build/quelb" ] && [ -f "$build/game/quelbstuff.dat" ] ||
    { echo "build the game first: scripts/build.sh" >&2; exit 1; }
source "$root/tests/e2e/lib.sh"
hz="$(getconf CLK_TCK)"

# cpu_ticks PID: user + system clock ticks so far. The name field may hold spaces, so the
# fields are counted from the closing parenthesis: utime and stime are the 12th and 13th.
cpu_ticks() {
    local rest
    rest="$(sed 's/.*) //' "/proc/$1/stat")"
    awk '{ print $12 + $13 }' <<<"$rest"
}

# percent PID: percent of one core the process used over the next $seconds seconds.
percent() {
    local before after start end
    before="$(cpu_ticks "$1")"
    start="$(date +%s.%N)"
    sleep "$seconds"
    after="$(cpu_ticks "$1")"
    end="$(date +%s.%N)"
    awk -v t=$((after - before)) -v hz="$hz" -v s="$start" -v e="$end" \
        'BEGIN { printf "%.1f\n", 100 * t / hz / (e - s) }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Keeps the pointer moving up and down, and clicks now and then so that a ball served after
# a loss is launched again. Allegro reads the mouse as relative motion and re-centres the X
# pointer, so relative moves are what reaches the paddle.
keep_playing() {
    local step=0
    while :; do
        xdotool mousemove_relative -- 0 $(( (step / 10) % 2 ? -12 : 12 ))
        step=$((step + 1))
        if (( step % 25 == 0 )); then e2e_click; fi
        sleep 0.02
    done
}

title_runs=()
play_runs=()
xvfb_title_runs=()
xvfb_play_runs=()
e2e_setup "$build"
for run in $(seq 1 "$runs"); do
    e2e_start_game
    e2e_wait_window
    xdotool mousemove 320 240
    sleep 1
    title_runs+=("$(percent "$E2E_GAME_PID" & percent "$E2E_XVFB_PID" >"$E2E_WORK/x"; wait)")
    xvfb_title_runs+=("$(cat "$E2E_WORK/x")")

    e2e_click  # leaves the title: the ball waits on the paddle
    sleep 0.5
    e2e_click  # launches it
    keep_playing &
    mover=$!
    sleep 0.5
    play_runs+=("$(percent "$E2E_GAME_PID" & percent "$E2E_XVFB_PID" >"$E2E_WORK/x"; wait)")
    xvfb_play_runs+=("$(cat "$E2E_WORK/x")")
    e2e_shot "playing_$run"  # kept when E2E_SHOTS_DIR is set
    kill "$mover"
    wait "$mover" 2>/dev/null || true
    kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the game ended during the run"
    kill -9 "$E2E_GAME_PID"
    wait "$E2E_GAME_PID" 2>/dev/null || true
    E2E_GAME_PID=""
    echo "run $run: title ${title_runs[-1]}%, playing ${play_runs[-1]}%" \
         "(Xvfb ${xvfb_title_runs[-1]}%, ${xvfb_play_runs[-1]}%)"
done
echo "median of $runs runs of $seconds s, percent of one core:"
echo "  title screen: $(printf '%s\n' "${title_runs[@]}" | median)%  (Xvfb $(printf '%s\n' "${xvfb_title_runs[@]}" | median)%)"
echo "  playing:      $(printf '%s\n' "${play_runs[@]}" | median)%  (Xvfb $(printf '%s\n' "${xvfb_play_runs[@]}" | median)%)"
