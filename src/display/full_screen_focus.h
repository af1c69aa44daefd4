// Switching away from full screen. The library keeps the keyboard there and hears of no focus
// change, so the X input focus itself is looked at now and then.
#pragma once

// After each mode change: watch the focus in full screen, not in a window (the library's own
// switch callback serves a window).
void watch_full_screen_focus(bool full_screen);
// True once when the focus has gone from the window it was on to another one. Looks at most
// four times a second.
bool full_screen_focus_moved();
// The player is back: the focus as it is now counts as the game's again.
void forget_full_screen_focus();
