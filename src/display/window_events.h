// What the window tells the game: its close button, and the player switching away from it.
#pragma once

#include <chrono>

// Installs the close button and display-switch callbacks; again after every mode change.
// A window's switch-out in the quiet time after it pauses nothing if the new window's switch-in
// follows (the mode change moved the focus); without one it counts when the quiet time ends.
void install_window_events();
constexpr std::chrono::milliseconds MODE_CHANGE_QUIET{750};

// True once after the close button was pressed: it asks for the quit prompt as Escape does.
bool take_close_request();
// True once after the window lost the focus (or full screen was switched away): a running
// game pauses.
bool take_focus_loss();
// Forgets a focus loss that happened where nothing pauses (on the title).
void forget_focus_loss();
