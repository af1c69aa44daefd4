// A window the desktop may make larger, maximised for one, and the size it was given.
#pragma once

// After a window's mode is set: the library fixed its size in the window's hints; the desktop
// may now make it larger, and smaller again down to 640 x 480.
void let_window_grow();
// Looked at four times a second: true, with the size, when the desktop has given the window
// a size other than its mode's. Never in full screen.
bool window_given_size(int& width, int& height);
