// The options page: window scale, full screen, fitted scaling, sound volume, classic screens,
// the assists, and the way to the controls page.
#pragma once

#include "menu/menu_page.h"

// Runs the page until the player goes back (or quits at the quit prompt).
PageEnd run_options_page();
