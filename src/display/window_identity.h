// The window as the desktop knows it: its class, quelb/Quelb, and the game's icon, so a
// taskbar matches it to the menu entry.
#pragma once

// Made by the build from the game's art: the icon as XPM lines. Only the program links it.
extern const char* const quelb_window_icon[];
// The icon the window gets: the program sets quelb_window_icon; left null, the window has none.
extern const char* const* window_icon;

// Before the library makes its window (in allegro_init): names its class and gives it the icon.
void name_window_for_desktop();
