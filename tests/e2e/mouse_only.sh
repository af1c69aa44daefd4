# Aiming with the mouse alone, for the test_mouse_*.sh scripts (source it after window_events.sh).
# The game follows the pointer's motion, and the library re-centres the X pointer now and then;
# on a loaded machine a motion can be counted from the wrong place, so the game's pointer may
# stand off the X pointer. A player aims by what the screen shows: so does mo_aim.

# we_click X Y [BUTTON]: the pointer to picture point (X, Y), then a click.
we_click() { we_point "$1" "$2"; e2e_click "${3:-1}"; }
# mo_lit SHOT X Y: the lit face of a button (the one under the game's pointer) around (X, Y).
mo_lit() { e2e_has "$1" $(( $2 - 8 )) $(( $3 - 3 )) 16 6 3050a0; }
# mo_aim X Y: the pointer onto the button around picture point (X, Y) until the game lights it.
# When it does not, the game's pointer is taken to the picture's top left corner, where it
# stops, and brought from there by relative motion.
mo_aim() {
    local try i
    _mo_lit_here() { mo_lit "$1" "$MO_X" "$MO_Y"; }
    MO_X=$1 MO_Y=$2
    for try in 1 2 3 4; do
        we_point "$1" "$2"
        we_until 5 _mo_lit_here && return 0
        for i in $(seq 1 8); do xdotool mousemove_relative -- -100 -100; sleep 0.03; done
        mo_relative "$1" "$2"
        we_until 5 _mo_lit_here && return 0
    done
    e2e_fail "${WE_ROW:-}: the button at ($1, $2) never lit under the pointer"
}
# mo_relative X Y: from the top left corner to picture point (X, Y), in steps.
mo_relative() {
    local scale=1 x y sx sy
    [ "$WE_MODE" = full ] && scale=2
    x=$(( $1 * scale )) y=$(( $2 * scale ))
    while [ "$x" -gt 0 ] || [ "$y" -gt 0 ]; do
        sx=$(( x > 40 ? 40 : x )) sy=$(( y > 40 ? 40 : y ))
        xdotool mousemove_relative -- "$sx" "$sy"
        x=$(( x - sx )) y=$(( y - sy ))
        sleep 0.03
    done
}
# mo_press X Y: aims at the button there, then a click.
mo_press() { mo_aim "$1" "$2"; e2e_click; }
# mo_click_until X Y CHECK WHAT: a click at picture point (X, Y) until the screen passes CHECK,
# three tries: a click on words that do not light cannot be aimed by the screen.
mo_click_until() {
    local try
    for try in 1 2 3; do
        we_click "$1" "$2"
        we_until 10 "$3" && return 0
        echo "${WE_ROW:-}: $4 after a click at ($1, $2); again" >&2
    done
    e2e_fail "${WE_ROW:-}: $4 (three clicks at ($1, $2))"
}
