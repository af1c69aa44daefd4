// The window as the desktop knows it: its class, quelb/Quelb, and the game's icon, so a
// taskbar matches it to the menu entry.
#pragma once

// Made by the build from the game's art: the icon's width and height, then its pixels row by
// row as 0xAARRGGBB, the layout of _NET_WM_ICON. Only the program links it.
extern const unsigned long quelb_window_icon[];
// The icon the window gets: the program sets quelb_window_icon; left null, the window has none.
extern const unsigned long* window_icon;

// Before the library makes its window (in allegro_init): names its class.
void name_window_for_desktop();
// Once a mode is set on the library's window: gives it the icon, as _NET_WM_ICON and as the
// pixmap and mask of its WM_HINTS. Nothing without an X window.
void give_window_its_icon();
