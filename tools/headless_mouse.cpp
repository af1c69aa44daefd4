// The mouse's sideways motion for headless play: the game asks get_mouse_mickeys, the scripted
// hand answers.
#include "headless_mouse.h"

namespace {

int flick_to_report = 0;

}  // namespace

namespace quelb_tools {

void set_headless_flick(int flick_x) { flick_to_report = flick_x; }

}  // namespace quelb_tools

extern "C" void __wrap_get_mouse_mickeys(int* mx, int* my) {
    *mx = flick_to_report;
    *my = 0;
    flick_to_report = 0;
}
