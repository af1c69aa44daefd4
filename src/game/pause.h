// The P pause and the Escape quit prompt, drawn straight on the screen.
#pragma once

void check_pause();
// The pause label, on the screen over the last frame shown.
void draw_pause_label();
bool quit_prompt();
