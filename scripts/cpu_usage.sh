#!/usr/bin/env bash
# How much of one core the real game uses under Xvfb: on the title screen, and while playing
# with the pointer moving and a ball in play. Reads utime + stime of the game (all its
# threads) from /proc/PID/stat over a window of seconds, several runs, and prints the median.
# Usage: scripts/cpu_usage.sh [BUILD_DIR] [RUNS] [SECONDS]   (defaults: build 3 5)
#        scripts/cpu_usage.sh --scale [BUILD_DIR] [RUNS] [SECONDS]: playing at scale 1 and at
#        scale 2 under a 1920x1080 Xvfb, run after run, and the ratio of their medians.
set -euo pipefail
scale_mode=""
if [ "${1:-}" = --scale ]; then scale_mode=1; shift; fi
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

# The cost of the enlarged window: the same play at scale 1 and 2 in each run.
compare_scales() {
    local run scale mover
    local -A runs_at=()
    E2E_SCREEN=1920x1080
    unset XDG_CONFIG_HOME XDG_DATA_HOME
    e2e_setup "$build"
    for run in $(seq 1 "$runs"); do
        for scale in 1 2; do
            e2e_start_game --scale "$scale"
            e2e_wait_window
            xdotool windowfocus "$E2E_WINDOW"
            xdotool mousemove $(( 320 * scale )) $(( 240 * scale ))
            sleep 1
            e2e_click  # leaves the title
            sleep 0.5
            e2e_click  # launches the ball
            keep_playing &
            mover=$!
            sleep 0.5
            runs_at[$scale]+="$(percent "$E2E_GAME_PID") "
            kill "$mover"
            wait "$mover" 2>/dev/null || true
            kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the game ended during the run"
            kill -9 "$E2E_GAME_PID"
            wait "$E2E_GAME_PID" 2>/dev/null || true
            E2E_GAME_PID=""
        done
        echo "run $run: scale 1 $(echo ${runs_at[1]} | awk '{ print $NF }')%, scale 2 $(echo ${runs_at[2]} | awk '{ print $NF }')%"
    done
    local one two
    one="$(printf '%s\n' ${runs_at[1]} | median)"
    two="$(printf '%s\n' ${runs_at[2]} | median)"
    echo "median of $runs runs of $seconds s playing, percent of one core:"
    echo "  scale 1: $one%  scale 2: $two%  ratio: $(awk -v a="$one" -v b="$two" 'BEGIN { printf "%.2f", (a > 0) ? b / a : 0 }')"
}
if [ -n "$scale_mode" ]; then
    compare_scales
    exit 0
fi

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
