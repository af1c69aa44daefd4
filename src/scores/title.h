// The title screen, the name entry and the top-ten table.
#pragma once

bool title_screen();
void enter_name(int& pending_entry);
void draw_top_ten(int x, int y);
