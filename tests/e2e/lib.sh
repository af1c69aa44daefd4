# Shared set-up for end-to-end tests: a scratch game folder, a private Xvfb, sound into a file.
# Source it, then call e2e_setup BUILD_DIR. Every test script runs with `set -euo pipefail`.
#
# The scripts run side by side (ctest -j), so each has everything of its own: e2e_setup gives it
# a scratch folder ($E2E_WORK) that is also its HOME and TMPDIR (the XDG folders fall under that
# HOME unless the script sets them into $E2E_WORK), its own X server, found with -displayfd
# (so its own pointer, keyboard focus and window manager), and sound into a file of its own. No
# script listens on a port. A script that must use something of the machine that cannot be
# made private takes a lock around that step only:
#   e2e_locked NAME COMMAND [ARGS...]   runs COMMAND holding the lock NAME, a file in the build
#                                       folder (or NAME itself when it is an absolute path)
# e.g. `e2e_locked install cmake --install ...` (every install writes the build folder's
# install_manifest.txt); the machine's one system package: `e2e_locked /work/package.lock ...`.

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts Xvfb, 640x480x24 so the window sits at (0, 0), or the size E2E_SCREEN gives
# (WIDTHxHEIGHT, set before e2e_setup) for the tests of larger screens. Xvfb picks a free display itself
# (-displayfd), so tests running side by side never share a server; -noreset keeps it from
# resetting when the readiness probe disconnects, which could refuse the game's connection;
# -r turns key repeat off, so a key held while the machine is slow still types once.
e2e_start_xvfb() {
    local display_file="$E2E_WORK/display" i
    : >"$display_file"
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-640x480}x24" -nolisten tcp -noreset -r 3>"$display_file" >/dev/null 2>&1 &
    E2E_XVFB_PID=$!
    for i in $(seq 1 100); do
        kill -0 "$E2E_XVFB_PID" 2>/dev/null || e2e_fail "Xvfb did not start"
        if [ -s "$display_file" ]; then
            export DISPLAY=":$(head -1 "$display_file")"
            xdpyinfo >/dev/null 2>&1 && return 0
        fi
        sleep 0.1
    done
    e2e_fail "Xvfb did not start within 10 s"
}

# Waits for the game and the X server to be gone: an Xvfb still shutting down removes its
# socket late, and that would cut off the next test's server if it took the same display.
e2e_cleanup() {
    if [ -n "${E2E_GAME_PID:-}" ]; then
        kill -9 "$E2E_GAME_PID" 2>/dev/null || true
        wait "$E2E_GAME_PID" 2>/dev/null || true
    fi
    if [ -n "${E2E_XVFB_PID:-}" ]; then
        kill "$E2E_XVFB_PID" 2>/dev/null || true
        wait "$E2E_XVFB_PID" 2>/dev/null || true
    fi
    if [ -n "${E2E_WORK:-}" ] && [ -z "${E2E_KEEP:-}" ]; then rm -rf "$E2E_WORK"; fi
}

# e2e_setup BUILD_DIR: makes $E2E_WORK/game with the data files, HOME with an .asoundrc that
# plays the game's mixed sound into $E2E_WORK/sound.raw, and a PATH whose xmessage prints the
# message on standard output instead of opening a window. The game's constants a script needs
# (LEVEL_FILE_BYTES, RESOURCE_COUNT, ...: tests/tools/game_facts.cpp) become shell variables.
e2e_setup() {
    E2E_BUILD="$(cd "$1" && pwd)"
    eval "$("$E2E_BUILD/tests/game_facts")"
    E2E_WORK="$(mktemp -d /tmp/quelb-e2e-XXXXXX)"
    trap e2e_cleanup EXIT
    mkdir -p "$E2E_WORK/game" "$E2E_WORK/home" "$E2E_WORK/bin" "$E2E_WORK/shots"
    cp "$E2E_BUILD/game/quelbstuff.dat" "$E2E_BUILD/game/qlev.bof" "$E2E_BUILD/game/qlev.txt" "$E2E_WORK/game/"
    cat >"$E2E_WORK/home/.asoundrc" <<ASOUND
pcm.!default {
    type file
    slave.pcm "null"
    file "$E2E_WORK/sound.raw"
    format "raw"
}
ASOUND
    cat >"$E2E_WORK/bin/xmessage" <<'SHIM'
#!/bin/sh
for last; do :; done
printf '%s\n' "$last"
SHIM
    chmod +x "$E2E_WORK/bin/xmessage"
    mkdir -p "$E2E_WORK/tmp" "$E2E_WORK/run"
    chmod 700 "$E2E_WORK/run"
    export HOME="$E2E_WORK/home" TMPDIR="$E2E_WORK/tmp" XDG_RUNTIME_DIR="$E2E_WORK/run"
    unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME
    export PATH="$E2E_WORK/bin:$PATH"
    e2e_start_xvfb
}

# e2e_start_openbox: the window manager, running and ready before the game's window comes, so
# the window is managed from its first map. Its process id in E2E_WM_PID. Openbox says it is
# the manager on the root window before it takes windows, and a window asking to be shown in
# between may never be: the library then waits for its window for ever. So it is ready once
# it has framed a window of a test client's (a new one each try).
e2e_start_openbox() {
    local probe try
    openbox >/dev/null 2>&1 &
    E2E_WM_PID=$!
    e2e_until 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window' ||
        e2e_fail "openbox did not start"
    _e2e_probe_framed() {
        local window
        window="$(xdotool search --class xmessage 2>/dev/null | sed -n 1p)" &&
            [ -n "$window" ] && xprop -id "$window" WM_STATE 2>/dev/null | grep -q Normal
    }
    for try in 1 2 3 4 5; do
        /usr/bin/xmessage -geometry +0+0 openbox >/dev/null 2>&1 &
        probe=$!
        e2e_until 4 _e2e_probe_framed && break
        kill "$probe"; wait "$probe" 2>/dev/null || true
        [ "$try" -lt 5 ] || e2e_fail "openbox framed no window"
    done
    kill "$probe"; wait "$probe" 2>/dev/null || true
    # Gone before the test looks for windows of its own.
    e2e_until 10 sh -c '! xdotool search --class xmessage >/dev/null 2>&1' || e2e_fail "the test client's window stayed"
}

# e2e_locked NAME COMMAND [ARGS...]: COMMAND run holding the lock NAME (see the top).
e2e_locked() {
    local lock=$1
    shift
    [ "${lock#/}" != "$lock" ] || lock="$E2E_BUILD/e2e-$lock.lock"
    flock "$lock" "$@"
}

# e2e_classic_screens: the player's settings ask for the designed frames alone, without the
# stage cards, flashes and game-over screen drawn over them.
e2e_classic_screens() {
    local folder="${XDG_CONFIG_HOME:-$HOME/.config}/quelb"
    mkdir -p "$folder"
    printf '[play]\nclassic_screens = 1\n' >"$folder/quelb.cfg"
}

# e2e_start_game [ARGS...]: starts quelb in $E2E_WORK/game, output in $E2E_WORK/game.out.
e2e_start_game() {
    (cd "$E2E_WORK/game" && exec "$E2E_BUILD/quelb" "$@" >"$E2E_WORK/game.out" 2>&1) &
    E2E_GAME_PID=$!
}

# e2e_wait_window: waits up to 10 s for the window titled "Quelb".
e2e_wait_window() {
    local i
    for i in $(seq 1 100); do
        E2E_WINDOW="$(xdotool search --name '^Quelb$' 2>/dev/null | sed -n 1p || true)"
        [ -n "$E2E_WINDOW" ] && return 0
        if ! kill -0 "$E2E_GAME_PID" 2>/dev/null; then
            local code=0
            wait "$E2E_GAME_PID" || code=$?
            e2e_fail "the game ended early with exit code $code: $(cat "$E2E_WORK/game.out")"
        fi
        sleep 0.1
    done
    e2e_fail "no window titled Quelb appeared"
}

# e2e_wait_exit SECONDS: waits for the game to end and sets E2E_EXIT to its exit code.
e2e_wait_exit() {
    local i
    for i in $(seq 1 $(( $1 * 10 ))); do
        if ! kill -0 "$E2E_GAME_PID" 2>/dev/null; then
            set +e
            wait "$E2E_GAME_PID"
            E2E_EXIT=$?
            set -e
            E2E_GAME_PID=""
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "the game did not end within $1 s"
}

# e2e_shot NAME: screenshot of the whole screen into $E2E_WORK/shots/NAME.png (and into
# tests/e2e/out/ when E2E_SHOTS_DIR is set, to look at).
e2e_shot() {
    import -window root "$E2E_WORK/shots/$1.png"
    if [ -n "${E2E_SHOTS_DIR:-}" ]; then
        mkdir -p "$E2E_SHOTS_DIR"
        cp "$E2E_WORK/shots/$1.png" "$E2E_SHOTS_DIR/$1.png"
    fi
}

# e2e_pixel NAME X Y: prints the colour at (X, Y) of a screenshot as RRGGBB.
e2e_pixel() {
    convert "$E2E_WORK/shots/$1.png" -format "%[hex:u.p{$2,$3}]" info: | cut -c1-6
}

# e2e_click [BUTTON]: a real press and release of a button (the left one unless given), held
# long enough to be polled even when the game gets little of the processor.
e2e_click() {
    xdotool mousedown "${1:-1}"
    sleep 0.25
    xdotool mouseup "${1:-1}"
}

# e2e_key KEY: a key press that lasts long enough for the game to see it held. Key repeat is
# off in the test's X server, so it types once however long the hold really lasts.
e2e_key() {
    xdotool keydown "$1"
    sleep 0.2
    xdotool keyup "$1"
}

# e2e_count_colour SHOT X Y W H RRGGBB: pixels of that colour in a rectangle of a screenshot.
e2e_count_colour() {
    convert "$E2E_WORK/shots/$1.png" -crop "$4x$5+$2+$3" +repage -fill black +opaque "#$6" \
        -fill white -opaque "#$6" -format '%[fx:int(mean*w*h+0.5)]' info:
}

# e2e_pointer_to Y: moves the paddle to height Y of the picture, at any scale. The mouse's
# counts move it, one a picture pixel (at scale 1 that is the pointer's height). Allegro
# re-centres the X pointer now and then, so absolute pointer positions drift from the game's;
# relative motions are exact: far up first (the paddle stops at the top), then down by Y.
e2e_pointer_to() {
    local i left step
    for i in $(seq 1 6); do
        xdotool mousemove_relative -- 0 -100
        sleep 0.03
    done
    left=$1
    while [ "$left" -gt 0 ]; do
        step=$(( left > 60 ? 60 : left ))
        xdotool mousemove_relative -- 0 "$step"
        left=$(( left - step ))
        sleep 0.03
    done
    sleep 0.3
}

# e2e_keep_1x_title: starts the game in a plain 640 x 480 window, keeps its title picture as
# $E2E_WORK/title_1x.png, the reference for the enlarged pictures, and ends that game.
e2e_keep_1x_title() {
    e2e_start_game
    e2e_wait_window
    e2e_shot_until title_1x_full 20 e2e_title_shown
    convert "$E2E_WORK/shots/title_1x_full.png" -crop 640x480+0+0 +repage "$E2E_WORK/title_1x.png"
    kill "$E2E_GAME_PID"; wait "$E2E_GAME_PID" 2>/dev/null || true
    E2E_GAME_PID=""
    e2e_until 10 sh -c '! xdotool search --name "^Quelb$" >/dev/null 2>&1' || e2e_fail "the 1x window stayed"
}

# e2e_same_as_1x SHOT X Y: the picture at scale 2 whose top-left corner is at (X, Y) of the
# screenshot, scaled back down, equals the 1x title picture pixel for pixel.
e2e_same_as_1x() {
    convert "$E2E_WORK/shots/$1.png" -crop "1280x960+$2+$3" +repage -sample 50% "$E2E_WORK/down.png"
    [ "$(compare -metric AE "$E2E_WORK/down.png" "$E2E_WORK/title_1x.png" null: 2>&1 || true)" = 0 ]
}

# e2e_until SECONDS COMMAND [ARGS...]: runs the command every 0.1 s until it succeeds; false
# when it has not succeeded within SECONDS. For checks on a loaded machine: never sleep and
# look once.
e2e_until() {
    local deadline=$(( SECONDS + $1 ))
    shift
    # Wall-clock time: on a loaded machine one try (a screenshot and its check) can take long.
    while :; do
        "$@" && return 0
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# e2e_shot_poll NAME SECONDS CHECK [ARGS...]: takes screenshot NAME again and again until
# `CHECK NAME ARGS...` succeeds on it; false after SECONDS, with the last screenshot kept for
# the checks that then say what is wrong.
e2e_shot_poll() {
    local name=$1 seconds=$2
    shift 2
    _e2e_shot_and_check() {
        e2e_shot "$name" && "$1" "$name" "${@:2}"
    }
    e2e_until "$seconds" _e2e_shot_and_check "$@"
}

# e2e_shot_until NAME SECONDS CHECK [ARGS...]: e2e_shot_poll that fails the test with the
# check's name after SECONDS.
e2e_shot_until() {
    e2e_shot_poll "$@" || e2e_fail "screenshot $1: '${*:3}' not seen within $2 s"
}

# Checks on a screenshot, for e2e_shot_until and for plain use:
# e2e_has / e2e_lacks SHOT X Y W H RRGGBB: some / no pixel of that colour in the rectangle.
e2e_has() { [ "$(e2e_count_colour "$@")" -gt 0 ]; }
e2e_lacks() { [ "$(e2e_count_colour "$@")" -eq 0 ]; }
# e2e_title_shown SHOT: the title's white "Click to start" is on the screen: over 100 white
# pixels on black (the words show over 200), and hardly another colour. In play, a ball crossing
# that row or a brick there flashing white shows white too, but over the field's many colours.
e2e_title_shown() {
    [ "$(e2e_count_colour "$1" 240 398 160 12 ffffff)" -gt 100 ] &&
        [ "$(convert "$E2E_WORK/shots/$1.png" -crop 160x12+240+398 +repage -format %k info:)" -le 3 ]
}
# e2e_pixel_is / e2e_pixel_is_not SHOT X Y RRGGBB: the colour at (X, Y) is / is not that one.
e2e_pixel_is() { [ "$(e2e_pixel "$1" "$2" "$3" | tr A-F a-f)" = "$(echo "$4" | tr A-F a-f)" ]; }
e2e_pixel_is_not() { ! e2e_pixel_is "$@"; }
# e2e_colours_above SHOT N: the screenshot holds more than N colours.
e2e_colours_above() { [ "$(convert "$E2E_WORK/shots/$1.png" -format %k info:)" -gt "$2" ]; }
# e2e_differs SHOT OTHER: the two screenshots differ somewhere.
e2e_differs() { ! cmp -s "$E2E_WORK/shots/$1.png" "$E2E_WORK/shots/$2.png"; }

# e2e_steady NAME SECONDS: "nothing changes" over a window: screenshots taken for SECONDS all
# equal screenshot NAME (taken before); fails with the first that differs.
e2e_steady() {
    local name=$1 seconds=$2 i differ
    for i in $(seq 1 $(( seconds * 4 ))); do
        e2e_shot "${name}_later"
        differ="$(compare -metric AE "$E2E_WORK/shots/$name.png" "$E2E_WORK/shots/${name}_later.png" null: 2>&1 || true)"
        [ "$differ" = 0 ] || e2e_fail "screenshot $name: $differ pixels changed within $seconds s"
        sleep 0.25
    done
}

# e2e_alive: fails the test when the game has ended.
e2e_alive() {
    kill -0 "$E2E_GAME_PID" 2>/dev/null || e2e_fail "the game died: $(cat "$E2E_WORK/game.out")"
}

# The title's menu (M on the title). e2e_menu_page SHOT: a page of it is shown: its name in
# red at the top, and the title's "Click to start" gone.
e2e_menu_page() { e2e_has "$1" 200 8 240 8 ff0000 && ! e2e_title_shown "$1"; }
# e2e_menu_bar_at SHOT TOP ROW ROW_H: the bar of the selected row lies behind row ROW of a page
# whose rows start at y TOP, ROW_H apart.
e2e_menu_bar_at() { e2e_pixel_is "$1" 20 $(( $2 + $3 * $4 + 2 )) 1c2a5c; }
# e2e_menu_pick TOP ROW_H ROW X: the pointer onto that row at x X, waits until the game has seen
# it (the bar follows the pointer), then a click. The next step waits for what the click does
# before it moves the pointer: the game takes the click where the button is let go.
e2e_menu_pick() {
    xdotool mousemove "$4" $(( $1 + $3 * $2 + 10 ))
    e2e_shot_until "hover_$1_$3" 20 e2e_menu_bar_at "$1" "$3" "$2"
    e2e_click
}
# The main page's rows: from y 64, 24 apart.
E2E_MENU_PLAY=0 E2E_MENU_SETS=1 E2E_MENU_EDIT=2 E2E_MENU_REPLAYS=3 E2E_MENU_OPTIONS=4 E2E_MENU_HELP=5 E2E_MENU_QUIT=6
# e2e_prompt_shown SHOT: the quit prompt's frame is on the screen.
e2e_prompt_shown() { e2e_pixel_is "$1" 206 221 ffffff && e2e_pixel_is "$1" 429 257 ffffff; }

# e2e_own_folders: the game's data and settings folders in this test's own scratch folder;
# $config is the settings file there. e2e_config_holds LINE: the settings file has that line.
e2e_own_folders() {
    export XDG_DATA_HOME="$E2E_WORK/data" XDG_CONFIG_HOME="$E2E_WORK/config"
    config="$XDG_CONFIG_HOME/quelb/quelb.cfg"
}
e2e_config_holds() { grep -qx "$1" "$config" 2>/dev/null; }

# e2e_start_showing NAME CHECK [ARGS...]: starts the game with ARGS, the pointer in the middle
# of the picture where it stays, and waits until screenshot NAME passes CHECK.
# e2e_start_at_title NAME [ARGS...]: the same, waiting for the title.
e2e_start_showing() {
    local name=$1 check=$2
    shift 2
    e2e_start_game "$@"
    e2e_wait_window
    xdotool mousemove 320 300
    e2e_shot_until "$name" 20 "$check"
}
e2e_start_at_title() { e2e_start_showing "$1" e2e_title_shown "${@:2}"; }
# e2e_open_options NAME: from the title, M and a click on the menu's Options row, and waits for
# the Options page (screenshots menu_NAME, options_NAME), whose rows start at y 60, 40 apart.
e2e_open_options() {
    e2e_key m
    e2e_shot_until "menu_$1" 20 e2e_menu_page
    e2e_menu_pick 64 24 "$E2E_MENU_OPTIONS" 300
    e2e_shot_until "options_$1" 20 e2e_menu_bar_at 60 0 40
}
# e2e_menu_set TOP ROW_H ROW X LINE: e2e_menu_pick of that row at x X, and waits until the
# settings file holds LINE.
e2e_menu_set() {
    e2e_menu_pick "$1" "$2" "$3" "$4"
    e2e_until 20 e2e_config_holds "$5" || e2e_fail "a click on row $3 at x $4: quelb.cfg does not hold '$5': $(cat "$config" 2>&1)"
}
# e2e_quit_at_prompt NAME: waits for the quit prompt (screenshot NAME); Escape there ends the
# game, which fails the test unless with exit code 0.
e2e_quit_at_prompt() {
    e2e_shot_until "$1" 20 e2e_prompt_shown
    e2e_key Escape
    e2e_wait_exit 20
    [ "$E2E_EXIT" -eq 0 ] || e2e_fail "the game ended with exit code $E2E_EXIT at the quit prompt ($1)"
}
# e2e_quit_from_options NAME: from the Options page, Escape back to the menu (screenshot
# menu_NAME), to the title (title_NAME) and to the quit prompt, where Escape quits (prompt_NAME).
e2e_quit_from_options() {
    e2e_key Escape
    e2e_shot_until "menu_$1" 20 e2e_menu_bar_at 64 "$E2E_MENU_OPTIONS" 24
    e2e_key Escape
    e2e_shot_until "title_$1" 20 e2e_title_shown
    e2e_key Escape
    e2e_quit_at_prompt "prompt_$1"
}
# e2e_stage_set FILE NAME [STAGE:ROW:COLUMN]...: writes a text stage set of 32 stages, each named
# NAME, empty but for a brick of type 1 at each ROW and COLUMN of STAGE (1..32, or "every").
e2e_stage_set() {
    python3 - "$@" <<'PY'
import sys
path, name = sys.argv[1], sys.argv[2]
bricks = [place.split(":") for place in sys.argv[3:]]
lines = []
for stage in range(1, 33):
    rows = [["."] * 40 for _ in range(11)]
    for on, row, column in bricks:
        if on in ("every", str(stage)):
            rows[int(row)][int(column)] = "1"
    lines.append(f"stage {stage}: {name}")
    lines += ["".join(row) for row in rows]
open(path, "w").write("\n".join(lines) + "\n")
PY
}
# e2e_top_ten FILE SCORE:NAME...: writes a top ten file holding those entries, best first.
# E2E_TOP_EIGHT: eight entries from 9000 down to 2000, for a table whose last two rows a test
# chooses.
e2e_top_ten() {
    python3 - "$NAME_BYTES" "$SCORE_ENTRIES" "$@" <<'PY'
import sys
name_bytes, score_entries, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
entries = [entry.split(":", 1) for entry in sys.argv[4:]]
assert len(entries) == score_entries, f"{len(entries)} entries for a table of {score_entries}"
open(path, "wb").write(b"".join(int(score).to_bytes(4, "little") + name.encode().ljust(name_bytes, b"\0")
                                for score, name in entries))
PY
}
E2E_TOP_EIGHT=(9000:NINE 8000:EIGHT 7000:SEVEN 6000:SIX 5000:FIVE 4000:FOUR 3000:THREE 2000:TWO)
