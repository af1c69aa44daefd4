// What the window tells the game: its close button, and the player switching away from it.
#pragma once

// Installs the close button and display-switch callbacks; again after every mode change.
// Focus changes in the moment after it are the mode change's own and pause nothing.
void install_window_events();

// True once after the close button was pressed: it asks for the quit prompt as Escape does.
bool take_close_request();
// True once after the window lost the focus (or full screen was switched away): a running
// game pauses.
bool take_focus_loss();
// Forgets a focus loss that happened where nothing pauses (on the title).
void forget_focus_loss();
