// The P pause and the Escape quit prompt, drawn straight on the screen.
#pragma once

void check_pause();
// The pause label, on the screen over the last frame shown.
void draw_pause_label();
// Escape or the close button: the prompt. True when the player confirmed, with Escape or the
// close button again.
bool quit_prompt();
// The prompt itself, for the menu's Quit: shown at once, answered as above.
bool ask_to_quit();
