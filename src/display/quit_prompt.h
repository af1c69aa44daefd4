// The quit prompt, drawn straight on the screen, and the close button's answer on every screen.
#pragma once

// Set once the player confirmed leaving from the window's close button: every screen ends at
// once, as a second Escape ends a game, up to the program's end, where shut_down saves.
extern bool program_ending;

// The prompt over whatever the screen shows; true when confirmed. A prompt the close button
// opened (`by_close`), or confirmed, sets program_ending. On "continue" a screen that waits
// (`waiting`: the pause, the name entry, a box, a page) gets its picture back and the key is
// spent; a frame loop draws its next frame over the prompt and keeps the key in the buffer.
bool ask_to_quit(bool by_close, bool waiting);
// On a screen that waits: only the close button asks. True when confirmed, and then
// program_ending is set.
bool close_prompt();
