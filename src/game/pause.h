// The P pause and the quit prompt, drawn straight on the screen.
#pragma once

void check_pause();
// The pause label, on the screen over the last frame shown.
void draw_pause_label();
// In a game and on the title: Escape or the close button asks. True when confirmed; the close
// button's prompt (opened or confirmed by it) ends the program.
bool quit_prompt();
// The prompt itself, for the menu's Quit: shown at once, answered as above.
bool ask_to_quit();
