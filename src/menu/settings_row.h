// One row of a settings page (the options, the controls): its name, and its value between the
// arrows that step it; and the click on one of those arrows.
#pragma once

#include "menu/menu_list.h"

// Where a settings page puts a row's parts, in picture x.
struct SettingsColumns {
    int name_x;
    int less_x;   // the "<" arrow
    int value_x;
    int more_x;   // the ">" arrow
};

// Draws `row` of `list` into back_buffer: the name, the value (none where it is null) and, when
// the row steps, its arrows. Gives the y of the row's text.
int draw_settings_row(const MenuList& list, int row, const SettingsColumns& columns, const char* name,
                      const char* value, bool steps);
// Whether the click that chose the row went down on the arrow drawn at `arrow_x`.
bool clicked_on_arrow(int arrow_x);
