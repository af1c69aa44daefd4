#!/usr/bin/env bash
# How much of one core the real game uses under Xvfb, side by side with a peer brick-breaker
# (LBreakout2 from Debian) in its own Xvfb, over the same windows of time: on the title screen
# against the peer's menu, and while playing (pointers moving, clicks now and then) against
# the peer playing. Reads utime + stime of each process (all threads) from /proc/PID/stat,
# several runs, and prints each run, the medians and the ratio Quelb / peer.
# Usage: scripts/cpu_usage.sh [BUILD_DIR] [RUNS] [SECONDS]   (defaults: build 3 5)
#        scripts/cpu_usage.sh --scale [BUILD_DIR] [RUNS] [SECONDS]: playing at scale 1 and at
#        scale 2 under a 1920x1080 Xvfb, run after run, and the ratio of their medians.
# A measurement tool, not a test: the machine's other load moves the figures, so compare
# the two games within one run and read the medians.
set -euo pipefail
scale_mode=""
if [ "${1:-}" = --scale ]; then scale_mode=1; shift; fi
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
runs="${2:-3}"
seconds="${3:-5}"
peer=/usr/games/lbreakout2
[ -x "$build/quelb" ] && [ -f "$build/game/quelbstuff.dat" ] ||
    { echo "build the game first: scripts/build.sh" >&2; exit 1; }
if [ -z "$scale_mode" ] && [ ! -x "$peer" ]; then
    echo "Installing: lbreakout2"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq lbreakout2 >/dev/null
fi
source "$root/tests/e2e/lib.sh"
# Both games start from nothing of the developer's: a scratch HOME (e2e_setup) and no XDG
# folders, so no settings file (scale, full screen, volume) or stage set leaks in.
unset XDG_CONFIG_HOME XDG_DATA_HOME
hz="$(getconf CLK_TCK)"

# Where the peer's menu entries are in its 640 x 480 window, and a pixel of its playing
# screen's top band (its menu shows a dark wall there), found from screenshots.
PEER_LOCAL_GAME=(181 270)
PEER_START_ORIGINAL_SET=(181 280)
PEER_BAND_PIXEL=(400 8)
PEER_BAND_COLOUR=496b58

# cpu_ticks PID: user + system clock ticks so far. The name field may hold spaces, so the
# fields are counted from the closing parenthesis: utime and stime are the 12th and 13th.
cpu_ticks() {
    local rest
    rest="$(sed 's/.*) //' "/proc/$1/stat")"
    awk '{ print $12 + $13 }' <<<"$rest"
}

# percents PID...: percent of one core each process used over the same next $seconds seconds.
percents() {
    local before=() after=() start end pid i
    for pid in "$@"; do before+=("$(cpu_ticks "$pid")"); done
    start="$(date +%s.%N)"
    sleep "$seconds"
    for pid in "$@"; do after+=("$(cpu_ticks "$pid")"); done
    end="$(date +%s.%N)"
    for i in "${!before[@]}"; do
        awk -v t=$((after[i] - before[i])) -v hz="$hz" -v s="$start" -v e="$end" \
            'BEGIN { printf "%.1f ", 100 * t / hz / (e - s) }'
    done
    echo
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }

# The peer's own X server, beside the game's (which e2e_setup started).
start_peer_xvfb() {
    local display_file="$E2E_WORK/peer_display" i
    : >"$display_file"
    Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
    PEER_XVFB_PID=$!
    for i in $(seq 1 100); do
        if [ -s "$display_file" ]; then
            PEER_DISPLAY=":$(head -1 "$display_file")"
            DISPLAY="$PEER_DISPLAY" xdpyinfo >/dev/null 2>&1 && return 0
        fi
        sleep 0.1
    done
    e2e_fail "the peer's Xvfb did not start within 10 s"
}

on_peer() { DISPLAY="$PEER_DISPLAY" "$@"; }

peer_click_at() {
    on_peer xdotool mousemove "$1" "$2"
    sleep 0.3
    on_peer xdotool mousedown 1
    sleep 0.15
    on_peer xdotool mouseup 1
}

peer_playing() {
    on_peer import -window root "$E2E_WORK/shots/peer.png" &&
        [ "$(convert "$E2E_WORK/shots/peer.png" \
              -format "%[hex:u.p{${PEER_BAND_PIXEL[0]},${PEER_BAND_PIXEL[1]}}]" info: |
              cut -c1-6 | tr 'A-F' 'a-f')" = "$PEER_BAND_COLOUR" ]
}

stop_peer() {
    if [ -n "${PEER_PID:-}" ]; then
        kill -9 "$PEER_PID" 2>/dev/null || true
        wait "$PEER_PID" 2>/dev/null || true
        PEER_PID=""
    fi
}

cleanup() {
    stop_peer
    if [ -n "${PEER_XVFB_PID:-}" ]; then
        kill "$PEER_XVFB_PID" 2>/dev/null || true
        wait "$PEER_XVFB_PID" 2>/dev/null || true
    fi
    e2e_cleanup
}

# Keeps both pointers moving, Quelb's up and down, the peer's left and right, and clicks in
# both about every half second so that a ball served after a loss is launched again. Both
# games read the mouse as relative motion and re-centre the X pointer, so relative moves are
# what reaches the paddles.
keep_playing() {
    local step=0 move
    while :; do
        move=$(( (step / 10) % 2 ? -12 : 12 ))
        xdotool mousemove_relative -- 0 "$move"
        [ -z "${PEER_DISPLAY:-}" ] || on_peer xdotool mousemove_relative -- "$move" 0
        step=$((step + 1))
        if (( step % 25 == 0 )); then
            e2e_click
            if [ -n "${PEER_DISPLAY:-}" ]; then
                on_peer xdotool mousedown 1
                sleep 0.15
                on_peer xdotool mouseup 1
            fi
        fi
        sleep 0.02
    done
}

keep_shot() {  # keep_shot NAME: the peer's screen, kept beside the game's when asked
    if [ -n "${E2E_SHOTS_DIR:-}" ]; then
        mkdir -p "$E2E_SHOTS_DIR"
        on_peer import -window root "$E2E_SHOTS_DIR/$1.png"
    fi
}

# The cost of the enlarged window: the same play at scale 1 and 2 in each run.
compare_scales() {
    local run scale mover
    local -A runs_at=()
    E2E_SCREEN=1920x1080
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
            runs_at[$scale]+="$(percents "$E2E_GAME_PID") "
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

title=() menu=() play=() peer_play=() title_ratio=() play_ratio=()
xvfb_title=() xvfb_menu=() xvfb_play=() xvfb_peer=()
e2e_setup "$build"
trap cleanup EXIT
# Sound goes nowhere, as the peer's does with SDL's dummy driver.
printf 'pcm.!default {\n    type null\n}\n' >"$HOME/.asoundrc"
start_peer_xvfb
mkdir -p "$E2E_WORK/peer_home"
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq 1 "$runs"); do
    e2e_start_game
    (cd "$E2E_WORK/peer_home" && HOME="$E2E_WORK/peer_home" SDL_AUDIODRIVER=dummy \
        DISPLAY="$PEER_DISPLAY" exec "$peer" >"$E2E_WORK/peer.out" 2>&1) &
    PEER_PID=$!
    e2e_wait_window
    e2e_until 10 on_peer xdotool search --name LBreakout >/dev/null ||
        e2e_fail "no LBreakout2 window appeared: $(cat "$E2E_WORK/peer.out")"
    xdotool mousemove 320 240
    on_peer xdotool mousemove 320 240
    sleep 2
    read -r q p qx px < <(percents "$E2E_GAME_PID" "$PEER_PID" "$E2E_XVFB_PID" "$PEER_XVFB_PID")
    title+=("$q") menu+=("$p") title_ratio+=("$(ratio "$q" "$p")") xvfb_title+=("$qx") xvfb_menu+=("$px")
    keep_shot "peer_menu_$run"

    e2e_click  # leaves the title: the ball waits on the paddle
    peer_click_at "${PEER_LOCAL_GAME[@]}"
    sleep 1
    peer_click_at "${PEER_START_ORIGINAL_SET[@]}"
    e2e_until 15 peer_playing || { keep_shot "peer_not_playing_$run"; e2e_fail "the peer's game did not start"; }
    sleep 0.5
    e2e_click  # launches Quelb's ball
    on_peer xdotool mousedown 1  # clears the peer's stage title, then launches its ball
    sleep 0.15
    on_peer xdotool mouseup 1
    keep_playing &
    mover=$!
    sleep 1
    read -r q p qx px < <(percents "$E2E_GAME_PID" "$PEER_PID" "$E2E_XVFB_PID" "$PEER_XVFB_PID")
    play+=("$q") peer_play+=("$p") play_ratio+=("$(ratio "$q" "$p")") xvfb_play+=("$qx") xvfb_peer+=("$px")
    e2e_shot "playing_$run"  # kept when E2E_SHOTS_DIR is set
    keep_shot "peer_playing_$run"
    kill "$mover"
    wait "$mover" 2>/dev/null || true
    kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the game ended during the run"
    kill -0 "$PEER_PID" 2>/dev/null || e2e_fail "the peer ended during the run"
    kill -9 "$E2E_GAME_PID"
    wait "$E2E_GAME_PID" 2>/dev/null || true
    E2E_GAME_PID=""
    stop_peer
    echo "run $run: title ${title[-1]}% vs peer's menu ${menu[-1]}% (ratio ${title_ratio[-1]});" \
         "playing ${play[-1]}% vs peer playing ${peer_play[-1]}% (ratio ${play_ratio[-1]});" \
         "their X servers: ${xvfb_title[-1]}% vs ${xvfb_menu[-1]}%, ${xvfb_play[-1]}% vs ${xvfb_peer[-1]}%"
done
m() { printf '%s\n' "$@" | median; }
echo "median of $runs runs of $seconds s, percent of one core (load average before:" \
     "$load_before, after: $(cut -d' ' -f1-3 /proc/loadavg)):"
echo "  title screen: Quelb $(m "${title[@]}")%, LBreakout2's menu $(m "${menu[@]}")%," \
     "ratio $(m "${title_ratio[@]}")"
echo "  playing:      Quelb $(m "${play[@]}")%, LBreakout2 $(m "${peer_play[@]}")%," \
     "ratio $(m "${play_ratio[@]}")"
echo "  their X servers: title $(m "${xvfb_title[@]}")% vs menu $(m "${xvfb_menu[@]}")%," \
     "playing $(m "${xvfb_play[@]}")% vs $(m "${xvfb_peer[@]}")%"
