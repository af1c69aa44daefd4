#!/usr/bin/env bash
# How much of one core the real game uses under Xvfb, side by side with a peer brick-breaker
# (LBreakout2 from Debian) in its own Xvfb, over the same windows of time: on the title screen
# against the peer's menu, and while playing (pointers moving, clicks now and then) against
# the peer playing. Reads utime + stime of each process (all threads) from /proc/PID/stat,
# several runs, and prints each run, the medians and the ratio Quelb / peer, for the games
# alone and for each game with its X server. Each run first starts both games at once and
# times each from its start to its first picture on the screen (scripts/first_picture.c).
# Usage: scripts/cpu_usage.sh [BUILD_DIR] [RUNS] [SECONDS]   (defaults: build 3 5)
#        scripts/cpu_usage.sh --scale [BUILD_DIR] [RUNS] [SECONDS]: playing in a 640x480 window
#        and full screen on 1920x1080 and on 3840x2160, each in its own Xvfb, over the same
#        windows of time, and the ratios of their medians to the window's.
#        scripts/cpu_usage.sh --name-entry [BUILD_DIR] [RUNS] [SECONDS]: the title waiting for a
#        name that nobody types against the title without one, likewise side by side.
# A measurement tool, not a test: the machine's other load moves the figures, so compare
# the two games within one run and read the medians.
set -euo pipefail
mode=peer
case "${1:-}" in
--scale) mode=screens; shift ;;
--name-entry) mode=name_entry; shift ;;
esac
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
runs="${2:-3}"
seconds="${3:-5}"
peer=/usr/games/lbreakout2
[ -x "$build/quelb" ] && [ -f "$build/game/quelbstuff.dat" ] ||
    { echo "build the game first: scripts/build.sh" >&2; exit 1; }
if [ "$mode" = peer ] && [ ! -x "$peer" ]; then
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

# start_xvfb SIZE: one more X server of that size, beside the one e2e_setup started; sets
# XVFB_DISPLAY and adds its process to EXTRA_XVFB_PIDS.
EXTRA_XVFB_PIDS=()
start_xvfb() {
    local display_file="$E2E_WORK/display_${#EXTRA_XVFB_PIDS[@]}" i
    : >"$display_file"
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
    EXTRA_XVFB_PIDS+=($!)
    for i in $(seq 1 100); do
        if [ -s "$display_file" ]; then
            XVFB_DISPLAY=":$(head -1 "$display_file")"
            DISPLAY="$XVFB_DISPLAY" xdpyinfo >/dev/null 2>&1 && return 0
        fi
        sleep 0.1
    done
    e2e_fail "an Xvfb of $1 did not start within 10 s"
}

# The peer's own X server, beside the game's.
start_peer_xvfb() {
    start_xvfb 640x480
    PEER_DISPLAY="$XVFB_DISPLAY"
    PEER_XVFB_PID="${EXTRA_XVFB_PIDS[-1]}"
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
    local pid
    stop_peer
    for pid in "${GAME_PIDS[@]}"; do
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    for pid in "${EXTRA_XVFB_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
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

# Several games side by side, each in its own X server: start_game_on DISPLAY FOLDER ARGS...
# starts one in FOLDER (a copy of the game's folder) and adds it to GAME_PIDS;
# stop_games ends them all.
GAME_PIDS=()
start_game_on() {
    local display=$1 folder=$2 i
    shift 2
    (cd "$folder" && DISPLAY="$display" exec "$E2E_BUILD/quelb" "$@" >"$folder/game.out" 2>&1) &
    GAME_PIDS+=($!)
    for i in $(seq 1 100); do
        DISPLAY="$display" xdotool search --name '^Quelb$' >/dev/null 2>&1 && return 0
        kill -0 "${GAME_PIDS[-1]}" 2>/dev/null || e2e_fail "the game ended early: $(cat "$folder/game.out")"
        sleep 0.1
    done
    e2e_fail "no Quelb window on $display"
}
stop_games() {
    local pid
    for pid in "${GAME_PIDS[@]}"; do
        kill -0 "$pid" 2>/dev/null || e2e_fail "a game ended during the run"
        kill -9 "$pid"
        wait "$pid" 2>/dev/null || true
    done
    GAME_PIDS=()
}
# on_each COMMAND...: runs the xdotool command on each of DISPLAYS.
on_each() {
    local display
    for display in "${DISPLAYS[@]}"; do DISPLAY="$display" xdotool "$@"; done
}
# Each game's window focused and the pointer over its picture.
point_at_games() {
    local display window
    for display in "${DISPLAYS[@]}"; do
        window="$(DISPLAY="$display" xdotool search --name '^Quelb$' | sed -n 1p)"
        # A full screen window may refuse the focus; the pointer over it is what counts.
        DISPLAY="$display" xdotool windowfocus "$window" >/dev/null 2>&1 || true
        DISPLAY="$display" xdotool mousemove 320 240
    done
}
click_all() {
    on_each mousedown 1
    sleep 0.25
    on_each mouseup 1
}
# Pointers moving up and down in every game, and a click about every half second.
keep_all_playing() {
    local step=0 move
    while :; do
        move=$(( (step / 10) % 2 ? -12 : 12 ))
        on_each mousemove_relative -- 0 "$move"
        step=$((step + 1))
        if (( step % 25 == 0 )); then click_all; fi
        sleep 0.02
    done
}
m() { printf '%s\n' "$@" | median; }
load_now() { cut -d' ' -f1-3 /proc/loadavg; }
fresh_folder() {  # fresh_folder NAME: a copy of the game's data files, printed
    mkdir -p "$E2E_WORK/$1"
    cp "$E2E_WORK/game/quelbstuff.dat" "$E2E_WORK/game/qlev.bof" "$E2E_WORK/$1/"
    echo "$E2E_WORK/$1"
}

# The cost of large screens: the same play in a 640 x 480 window and full screen on
# 1920 x 1080 (the picture twice as large) and on 3840 x 2160 (four times), all three at once,
# so that each run measures them over the same seconds.
compare_screens() {
    local run folder window=() hd=() uhd=() xw=() xhd=() xuhd=() w h u a b c load_before
    E2E_SCREEN=640x480
    e2e_setup "$build"
    trap cleanup EXIT
    folder="$(fresh_folder screens)"
    DISPLAYS=("$DISPLAY")
    XVFB_PIDS=("$E2E_XVFB_PID")
    for size in 1920x1080 3840x2160; do
        start_xvfb "$size"
        DISPLAYS+=("$XVFB_DISPLAY")
        XVFB_PIDS+=("${EXTRA_XVFB_PIDS[-1]}")
    done
    load_before="$(load_now)"
    for run in $(seq 1 "$runs"); do
        start_game_on "${DISPLAYS[0]}" "$folder"
        start_game_on "${DISPLAYS[1]}" "$folder" -f
        start_game_on "${DISPLAYS[2]}" "$folder" -f
        point_at_games
        sleep 1
        click_all  # leaves the titles
        sleep 0.5
        point_at_games
        click_all  # launches the balls
        keep_all_playing &
        mover=$!
        sleep 1
        read -r w h u a b c < <(percents "${GAME_PIDS[@]}" "${XVFB_PIDS[@]}")
        window+=("$w") hd+=("$h") uhd+=("$u") xw+=("$a") xhd+=("$b") xuhd+=("$c")
        if [ -n "${E2E_SHOTS_DIR:-}" ]; then  # what each game showed, to look at
            mkdir -p "$E2E_SHOTS_DIR"
            for i in 0 1 2; do
                DISPLAY="${DISPLAYS[$i]}" import -window root "$E2E_SHOTS_DIR/screens_${run}_$i.png"
            done
        fi
        kill "$mover"
        wait "$mover" 2>/dev/null || true
        stop_games
        echo "run $run: window $w%, full screen 1920x1080 $h% ($(ratio "$h" "$w")), 3840x2160 $u%" \
             "($(ratio "$u" "$w")); their X servers: $a%, $b%, $c%"
    done
    w="$(m "${window[@]}")" h="$(m "${hd[@]}")" u="$(m "${uhd[@]}")"
    echo "median of $runs runs of $seconds s playing, percent of one core (load average before:" \
         "$load_before, after: $(load_now)):"
    echo "  640x480 window: $w%  full screen 1920x1080: $h% (ratio $(ratio "$h" "$w"))" \
         " 3840x2160: $u% (ratio $(ratio "$u" "$w"))"
    echo "  their X servers: $(m "${xw[@]}")%, $(m "${xhd[@]}")%, $(m "${xuhd[@]}")%"
}

# The name entry's wait: the first title of a run with a table of zero scores asks for a name,
# and nobody types; beside it the title of a game whose table has no place for the score.
compare_name_entry() {
    local run entry_folder title_folder title=() entry=() t e load_before
    E2E_SCREEN=640x480
    e2e_setup "$build"
    trap cleanup EXIT
    title_folder="$(fresh_folder title)"
    entry_folder="$(fresh_folder entry)"
    # Ten scores above 0: the score 0 of no game yet does not enter.
    python3 -c 'import struct, sys; open(sys.argv[1], "wb").write(b"".join(struct.pack("<I", 1000) + b"ANY".ljust(16, b"\0") for _ in range(10)))' \
        "$title_folder/qscores.zob"
    DISPLAYS=("$DISPLAY")
    start_xvfb 640x480
    DISPLAYS+=("$XVFB_DISPLAY")
    load_before="$(load_now)"
    for run in $(seq 1 "$runs"); do
        head -c 200 /dev/zero >"$entry_folder/qscores.zob"
        start_game_on "${DISPLAYS[0]}" "$title_folder"
        start_game_on "${DISPLAYS[1]}" "$entry_folder"
        point_at_games
        sleep 2
        read -r t e < <(percents "${GAME_PIDS[@]}")
        title+=("$t") entry+=("$e")
        stop_games
        echo "run $run: title $t%, title waiting for a name $e% (ratio $(ratio "$e" "$t"))"
    done
    t="$(m "${title[@]}")" e="$(m "${entry[@]}")"
    echo "median of $runs runs of $seconds s, percent of one core (load average before:" \
         "$load_before, after: $(load_now)):"
    echo "  title: $t%  waiting for a name: $e%  ratio: $(ratio "$e" "$t")"
}
case "$mode" in
screens) compare_screens; exit 0 ;;
name_entry) compare_name_entry; exit 0 ;;
esac

title=() menu=() play=() peer_play=() title_ratio=() play_ratio=()
xvfb_title=() xvfb_menu=() xvfb_play=() xvfb_peer=() with_x_ratio=() start=() peer_start=()
e2e_setup "$build"
trap cleanup EXIT
probe="$E2E_WORK/first_picture"
cc -O2 -o "$probe" "$root/scripts/first_picture.c" -lX11 || e2e_fail "cannot build the start-up probe"
# Sound goes nowhere, as the peer's does with SDL's dummy driver.
printf 'pcm.!default {\n    type null\n}\n' >"$HOME/.asoundrc"
start_peer_xvfb
mkdir -p "$E2E_WORK/peer_home"
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq 1 "$runs"); do
    # Start-up, both at once: from the start of each program to its first picture.
    (cd "$E2E_WORK/game" && exec "$probe" 10 "$E2E_BUILD/quelb" 2>/dev/null) >"$E2E_WORK/start.txt" &
    quelb_probe=$!
    (cd "$E2E_WORK/peer_home" && HOME="$E2E_WORK/peer_home" SDL_AUDIODRIVER=dummy DISPLAY="$PEER_DISPLAY" \
        exec "$probe" 10 "$peer" 2>/dev/null) >"$E2E_WORK/peer_start.txt" &
    wait "$quelb_probe" $! || e2e_fail "a start-up was not seen"
    start+=("$(cat "$E2E_WORK/start.txt")") peer_start+=("$(cat "$E2E_WORK/peer_start.txt")")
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
    with_x_ratio+=("$(ratio "$(awk -v a="$q" -v b="$qx" 'BEGIN { print a + b }')" \
                           "$(awk -v a="$p" -v b="$px" 'BEGIN { print a + b }')")")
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
         "their X servers: ${xvfb_title[-1]}% vs ${xvfb_menu[-1]}%, ${xvfb_play[-1]}% vs ${xvfb_peer[-1]}%;" \
         "playing with the X servers: ratio ${with_x_ratio[-1]}; start-up ${start[-1]} ms vs ${peer_start[-1]} ms"
done
echo "median of $runs runs of $seconds s, percent of one core (load average before:" \
     "$load_before, after: $(cut -d' ' -f1-3 /proc/loadavg)):"
echo "  title screen: Quelb $(m "${title[@]}")%, LBreakout2's menu $(m "${menu[@]}")%," \
     "ratio $(m "${title_ratio[@]}")"
echo "  playing:      Quelb $(m "${play[@]}")%, LBreakout2 $(m "${peer_play[@]}")%," \
     "ratio $(m "${play_ratio[@]}")"
echo "  their X servers: title $(m "${xvfb_title[@]}")% vs menu $(m "${xvfb_menu[@]}")%," \
     "playing $(m "${xvfb_play[@]}")% vs $(m "${xvfb_peer[@]}")%"
echo "  playing, each game with its X server: ratio $(m "${with_x_ratio[@]}")"
echo "  start-up to the first picture: Quelb $(m "${start[@]}") ms, LBreakout2 $(m "${peer_start[@]}") ms," \
     "ratio $(ratio "$(m "${start[@]}")" "$(m "${peer_start[@]}")")"
