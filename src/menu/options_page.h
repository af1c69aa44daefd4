// The options page: window scale, full screen, fitted scaling and sound volume.
#pragma once

// Runs the page until the player goes back; false when the quit prompt was confirmed.
bool run_options_page();
