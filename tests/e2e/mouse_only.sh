# Aiming with the mouse alone, for the test_mouse_*.sh scripts, which source it alone.
# The game follows the pointer's motion, and the library re-centres the X pointer now and then;
# on a loaded machine a motion can be counted from the wrong place, so the game's pointer may
# stand off the X pointer. A player aims by what the screen shows: so does mo_aim.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/window_events.sh"

# mo_setup BUILD_DIR: the window-events setup under openbox, with the test's own data and
# settings folders.
mo_setup() { we_setup "$1"; e2e_own_folders; }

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
# mo_pointer_seen X Y: the pointer to picture point (X, Y) by a hand's motion (the game draws
# its pointer only for one), again until the game draws its pointer there: words that do not
# light are aimed by the drawn arrow, its light body at (X + 1, Y + 2) and (X + 2, Y + 4).
mo_pointer_seen() {
    local try step
    _mo_pointer_here() {
        e2e_pixel_is "$1" $(( MO_X + 1 )) $(( MO_Y + 2 )) e8e8f0 && e2e_pixel_is "$1" $(( MO_X + 2 )) $(( MO_Y + 4 )) e8e8f0
    }
    MO_X=$1 MO_Y=$2
    for try in 1 2 3 4 5 6; do
        for step in 24 16 8 0; do
            we_point $(( $1 - step )) $(( $2 - step ))
            sleep 0.03
        done
        we_until 3 _mo_pointer_here && return 0
    done
    e2e_fail "${WE_ROW:-}: the game's pointer never came to ($1, $2)"
}
# mo_click_on X Y CHECK WHAT: a click with the game's pointer on picture point (X, Y); the
# screen then passes CHECK, or the test fails with WHAT.
mo_click_on() {
    mo_pointer_seen "$1" "$2"
    e2e_click
    we_expect "$3" "$4"
}

# mo_point_menu_row ROW WHAT: the pointer onto row ROW of the menu's main page until its bar
# follows; WHAT names the row in a failure.
mo_point_menu_row() {
    MO_ROW=$1
    we_point 300 $(( 64 + $1 * 24 + 10 ))
    we_expect mo_row_lit "the bar did not come to $2"
}
mo_row_lit() { e2e_menu_bar_at "$1" 64 "$MO_ROW" 24; }
# mo_menu_row ROW WHAT: the right button opens the menu, and a click on row ROW.
mo_menu_row() {
    e2e_click 3
    we_expect shows_menu "the right button opened no menu"
    mo_point_menu_row "$1" "$2"
    e2e_click
}
