// The keys that change the display: F11 anywhere, + and - on the title.
#pragma once

// F11: between window and full screen; the game in progress goes on. The choice is kept.
void check_full_screen_key();
// F11, and on the title + and -: the window one scale larger or smaller, within what fits
// the desktop. The choice is kept.
void check_title_display_keys();
