// The title screen, the name entry and the top-ten table.
#pragma once

bool title_screen();
void draw_title_frame();  // the title, the top ten and "Click to start" into back_buffer
// The name entry for the new best score in table row `pending_entry`, typed on the screen over
// the title frame; the row takes the name and `pending_entry` becomes -1.
void enter_name(int& pending_entry);
// The top-ten table into back_buffer: rank numbers end at x, the first row's top is at y.
void draw_top_ten(int x, int y);
