// The options page. Every change is applied at once and kept in the settings file; the left
// and right arrows (or a click on a value's arrows) step a value, Enter or a click elsewhere on
// the row steps it on, round to the first.
#include "menu/options_page.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>

#include "base/play_constants.h"
#include "base/resources.h"
#include "base/state.h"
#include "display/display.h"
#include "help/page_look.h"
#include "menu/controls_page.h"
#include "menu/menu_page.h"
#include "menu/settings_row.h"
#include "play/sound.h"
#include "scores/score_table.h"
#include "settings/display_keys.h"
#include "settings/settings.h"

namespace {

// Turns each settings row into a value on show and each key or click on it into a changed setting.
// run_options_page hands OPTIONS_PAGE to run_menu_page, whose loop calls draw_options for the
// frame and answer_options for the input. answer_options picks a direction and step_option does
// the change, through the choose_ functions or straight into run_settings and saved_settings. No
// value is held here: value_text reads the settings again for each frame, so a change shows at the
// next draw. A row's number in the list is its Option.
enum Option {
    OPTION_SCALE,
    OPTION_FULL_SCREEN,
    OPTION_FITTED,
    OPTION_VOLUME,
    OPTION_CLASSIC,
    OPTION_SPEED,
    OPTION_EXTRA_LIVES,
    OPTION_CONTROLS,  // opens a page of its own
    OPTION_COUNT
};

// Indexed by Option, as OPTION_NOTES is, so both must keep the enum's order. An option added
// without its text here would still compile and leave a null pointer in the last place.
constexpr const char* OPTION_NAMES[OPTION_COUNT] = {"Window scale", "Full screen",  "Fitted scaling", "Sound volume",
                                                     "Classic screens", "Game speed", "Extra lives",
                                                     "Controls"};
constexpr const char* OPTION_NOTES[OPTION_COUNT] = {
    "only the sizes that fit on this desktop",
    "F11 switches too, anywhere",
    "full screen fills the height, pixels not all square",
    "a brick plays at each step",
    "on: no stage cards, no flashes, no game-over screen",
    "assist: the same game on a slower clock",
    "assist: lives at the start beyond the three",
    "keys, key speed, mouse sensitivity: Enter opens them",
};

constexpr int ROWS_TOP = 60, ROW_H = 40;
constexpr SettingsColumns COLUMNS = {40, 224, 248, 392};
constexpr int NOTE_DX = 16, NOTE_DY = 14;
constexpr int VOLUME_STEP = 10;
constexpr int VOLUME_BAR_W = 100, VOLUME_BAR_H = 6;

int shown_scale() {
    // Full screen shows no window scale of its own, so the one in run_settings stands in, raised
    // to 1 if it is lower.
    return display_shown.full_screen ? std::max(1, run_settings.scale) : display_shown.scale;
}

// The value's text; `less` and `more` say whether a step that way changes anything.
void value_text(int option, char* out, size_t size) {
    // The default is the volume. The controls row lands there too, but draw_options passes nullptr
    // in place of its text.
    switch (option) {
    case OPTION_SCALE: std::snprintf(out, size, "%dx  (%d x %d)", shown_scale(), SCREEN_W_PX * shown_scale(),
                                     SCREEN_H_PX * shown_scale()); break;
    case OPTION_FULL_SCREEN: std::snprintf(out, size, "%s", display_shown.full_screen ? "on" : "off"); break;
    case OPTION_FITTED: std::snprintf(out, size, "%s", run_settings.fitted ? "on" : "off"); break;
    case OPTION_CLASSIC: std::snprintf(out, size, "%s", run_settings.classic_screens ? "on" : "off"); break;
    case OPTION_SPEED: std::snprintf(out, size, "%d%%", run_settings.game_speed); break;
    case OPTION_EXTRA_LIVES: std::snprintf(out, size, "%d", run_settings.extra_lives); break;
    default: std::snprintf(out, size, "%d%%", run_settings.volume); break;
    }
}

void draw_options(const MenuList& list) {
    draw_menu_page("OPTIONS", "Arrows change a value; Esc or the right button goes back");
    draw_menu_bar(list);
    for (int option = 0; option < OPTION_COUNT; option++) {
        char value[48];
        value_text(option, value, sizeof value);
        const bool steps = option != OPTION_CONTROLS;
        const int y = draw_settings_row(list, option, COLUMNS, OPTION_NAMES[option], steps ? value : nullptr, steps);
        menu_text(OPTION_NOTES[option], COLUMNS.name_x + NOTE_DX, y + NOTE_DY, PAGE_HINT_COLOUR);
        if (option == OPTION_VOLUME) {
            const int left = COLUMNS.more_x + 24;
            rect(back_buffer, left, y, left + VOLUME_BAR_W + 1, y + VOLUME_BAR_H + 1, PAGE_HINT_COLOUR);
            // The fill runs from left + 1 to left + VOLUME_BAR_W at MAX_VOLUME, one pixel inside
            // the outline; half volume ends at left + 50. At 0 its right edge would fall left of
            // its left edge, so nothing is drawn.
            if (run_settings.volume > 0)
                rectfill(back_buffer, left + 1, y + 1, left + run_settings.volume * VOLUME_BAR_W / MAX_VOLUME,
                         y + VOLUME_BAR_H, PAGE_KEY_COLOUR);
        }
    }
}

// An assist's new value, kept; the top ten shown is then the one its games go to.
void choose_assist(int& run_value, int& saved_value, int value) {
    // Both copies and the file change before the table is loaded, since which top ten applies
    // depends on the assists now in force.
    run_value = saved_value = value;
    save_settings();
    load_score_table();
}

// One step of `option`: -1 less, +1 more; `round` goes on from the last value to the first.
void step_option(int option, int step, bool round) {
    // Numbers are stepped first, then wrapped if `round`, then clamped. The wrap tests the upper
    // limit alone, so a step down stops at the lowest value.
    switch (option) {
    case OPTION_SCALE: {
        const int largest = largest_window_scale();
        int scale = shown_scale() + step;
        // With a largest scale of 3, a step up from 3 gives 4: `round` makes it 1, otherwise the
        // clamp brings it back to 3. The outer max keeps the scale at 1 or more even if `largest`
        // is lower.
        if (round && scale > largest) scale = 1;
        choose_window_scale(std::max(1, std::min(scale, largest)));
        break;
    }
    // With two values there is no less or more: either arrow flips the setting, and `step` is
    // ignored.
    case OPTION_FULL_SCREEN: choose_full_screen(!display_shown.full_screen); break;
    case OPTION_FITTED: choose_fitted(!run_settings.fitted); break;
    case OPTION_CLASSIC:
        saved_settings.classic_screens = run_settings.classic_screens = !run_settings.classic_screens;
        save_settings();
        break;
    case OPTION_SPEED: {
        int speed = run_settings.game_speed + step * SPEED_STEP_PERCENT;
        if (round && speed > FULL_SPEED_PERCENT) speed = SLOWEST_SPEED_PERCENT;
        choose_assist(run_settings.game_speed, saved_settings.game_speed,
                      std::max(SLOWEST_SPEED_PERCENT, std::min(speed, FULL_SPEED_PERCENT)));
        break;
    }
    case OPTION_EXTRA_LIVES: {
        int extra = run_settings.extra_lives + step;
        if (round && extra > MOST_EXTRA_LIVES) extra = 0;
        choose_assist(run_settings.extra_lives, saved_settings.extra_lives,
                      std::max(0, std::min(extra, MOST_EXTRA_LIVES)));
        break;
    }
    default: {
        int volume = run_settings.volume + step * VOLUME_STEP;
        if (round && volume > MAX_VOLUME) volume = 0;
        // Volume 5 stepped down gives -5, which is stored as 0.
        saved_settings.volume = run_settings.volume = std::max(0, std::min(volume, MAX_VOLUME));
        save_settings();
        // Heard on each step, even one that the limits held at the same volume.
        play_sample_at(OBJ_SND_BRICK, FULL_VOLUME, NORMAL_FREQUENCY, PAN_CENTRE);
        break;
    }
    }
}

PageEnd answer_options(MenuList& list, MenuInput input) {
    // This row has no value to step, so it is answered before the switch; in step_option it would
    // fall into the volume's case. Quitting from the controls page must close this page as well,
    // while any other way out of it returns here.
    if (list.selected == OPTION_CONTROLS) {
        if (input != MENU_CHOOSE) return PAGE_STAY;
        return run_controls_page() == PAGE_QUIT ? PAGE_QUIT : PAGE_STAY;
    }
    switch (input) {
    case MENU_LESS: step_option(list.selected, -1, false); break;
    case MENU_MORE: step_option(list.selected, 1, false); break;
    case MENU_CHOOSE:
        // A click on either arrow stops at the end of the range, as the arrow keys do. Enter, or a
        // click elsewhere on the row, steps on with `round` set.
        if (clicked_on_arrow(COLUMNS.less_x))
            step_option(list.selected, -1, false);
        else
            step_option(list.selected, 1, !clicked_on_arrow(COLUMNS.more_x));
        break;
    default: break;
    }
    return PAGE_STAY;
}

constexpr MenuPage OPTIONS_PAGE = {draw_options, answer_options};

}  // namespace

PageEnd run_options_page() {
    // The page has room for all its rows, so it does not scroll: eight rows of 40 from 60 end at
    // 380, above the news line at 448.
    MenuList list = menu_list(OPTION_COUNT, ROWS_TOP, ROW_H, OPTION_COUNT);
    return run_menu_page(OPTIONS_PAGE, list);
}
