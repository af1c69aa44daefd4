// The editor's frame: the stage as play shows it, the grid, the live checks and the palette.
#pragma once

extern bool grid_shown;        // the cell grid over the field, toggled with G
extern bool help_shown;        // the box of keys, toggled with F1 or H
extern char editor_note[96];   // a line of news for the player (saved, refused...), or ""
extern int editor_note_colour; // 0xRRGGBB of that line
extern int editor_note_frames; // frames the note stays up; it goes at 0
extern const char* edited_path;  // the set's file, as given
extern bool editing_own_set;     // the set is the game's own: play passes over none of its stages

// The stage on show is built into the play layers whenever its grid changed since the last
// build, or when `rebuild_scenery` is set (a test play used the layers).
extern bool rebuild_scenery;

void say_in_editor(int colour, const char* format, ...);
// Composes the frame in back_buffer, but for the pointer.
void draw_editor(int pointer_x, int pointer_y);
// The cross pointer, drawn last: over the bar and the questions too.
void draw_editor_pointer(int x, int y);
// A question boxed over the frame in back_buffer, such as the one before leaving.
void draw_editor_question(const char* line1, const char* line2);
