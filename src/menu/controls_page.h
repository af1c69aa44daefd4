// The controls page: the mouse's sensitivity and direction, the keyboard paddle's top speed and
// which keys do what.
#pragma once

#include "menu/menu_page.h"

// Runs the page until the player goes back (or quits at the quit prompt).
PageEnd run_controls_page();
// `scancode` becomes the key of `role` (KeyRole), kept; a role that had it is left without.
void chosen_key(int role, int scancode);
