// The keys that change the display: F11 anywhere, + and - on the title.
#pragma once

// F11: between window and full screen; the game in progress goes on. The choice is kept.
// A window the desktop made larger or smaller (maximised, say) takes its new size.
// True when the mode changed: the new screen is blank until something is shown.
bool check_full_screen_key();
// F11, and on the title + and -: the window one scale larger or smaller, within what fits
// the desktop. The choice is kept.
void check_title_display_keys();
// The same changes asked by an event: F11 (window or full screen), and + or - (the window one
// scale larger, -1 smaller, within what fits the desktop).
void swap_full_screen();
// A window the desktop made larger or smaller (maximised, say) takes its new size; true when
// it did. The screens' loop looks once a pass.
bool follow_window_size();
void step_window_scale(int step);
// F11, + or -: keys a page that closes on any key lets through to the display.
bool is_display_key(int scancode);

// The menu's display options, each applied at once and kept in the settings: the window's
// scale (shown when not in full screen), full screen, and fitted scaling in full screen.
void choose_window_scale(int scale);
void choose_full_screen(bool full_screen);
void choose_fitted(bool fitted);
