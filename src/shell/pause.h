// The P pause and the quit prompt, drawn straight on the screen.
#pragma once

// Set once the player confirmed leaving from the window's close button: every screen ends at
// once, as a second Escape ends a game, up to the program's end, where shut_down saves.
extern bool program_ending;

void check_pause();
// The pause label, on the screen over the last frame shown.
void draw_pause_label();
// In a game and on the title: Escape or the close button asks. True when confirmed.
bool quit_prompt();
// On every other screen: only the close button asks. True when confirmed, and then
// program_ending is set.
bool close_prompt();
