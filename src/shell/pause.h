// The P pause and the Escape quit prompt, drawn straight on the screen.
#pragma once

void check_pause();
bool quit_prompt();
