// A settings page's row drawn, and its arrows found under a click.
#include "menu/settings_row.h"

#include <cstdlib>

#include "help/page_look.h"
#include "menu/menu_page.h"

namespace {

constexpr int TEXT_DY = 6;        // the row's text below the row's top
constexpr int ARROW_MIDDLE = 4;   // an arrow's middle right of where it is drawn
constexpr int ARROW_HALF_W = 12;  // a click this near an arrow's middle steps that way

}  // namespace

int draw_settings_row(const MenuList& list, int row, const SettingsColumns& columns, const char* name,
                      const char* value, bool steps) {
    const int y = menu_row_y(list, row) + TEXT_DY;
    menu_text(name, columns.name_x, y, PAGE_KEY_COLOUR);
    if (value) menu_text(value, columns.value_x, y, PAGE_TEXT_COLOUR);
    if (steps) {
        menu_text("<", columns.less_x, y, PAGE_KEY_COLOUR);
        menu_text(">", columns.more_x, y, PAGE_KEY_COLOUR);
    }
    return y;
}

bool clicked_on_arrow(int arrow_x) {
    return menu_click_x >= 0 && std::abs(menu_click_x - (arrow_x + ARROW_MIDDLE)) <= ARROW_HALF_W;
}
