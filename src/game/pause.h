// The P pause and the quit prompt, drawn straight on the screen.
#pragma once

#include <allegro.h>

void check_pause();
// The pause label, on the screen over the last frame shown.
void draw_pause_label();
// The label with a line under it saying how to go on, onto `bmp`.
void draw_pause_label_on(BITMAP* bmp, const char* hint);
// In a game and on the title: Escape or the close button asks. True when confirmed; the close
// button's prompt (opened or confirmed by it) ends the program.
bool quit_prompt();
// The prompt itself, for the menu's Quit: shown at once, answered as above.
bool ask_to_quit();
