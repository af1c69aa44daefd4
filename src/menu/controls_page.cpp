// The controls page. Every change is applied at once and kept in the settings file; a key's row
// chosen waits for the new key, which no other role keeps (the role that had it is left without).
#include "menu/controls_page.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>

#include "base/state.h"
#include "display/controls.h"
#include "display/quit_prompt.h"
#include "game/screen_loop.h"
#include "menu/menu_page.h"
#include "menu/settings_row.h"
#include "settings/settings.h"

namespace {

// Shows the mouse and key rows and turns the menu's answers into changed settings. answer_controls
// steps a value through step_row or, on a key's row, starts a second loop through wait_for_key;
// both change settings only by way of keep, which also refreshes controls. Rows from ROW_FIRST_KEY
// on stand for the roles in order, so a row less ROW_FIRST_KEY is its role. waiting_role, note and
// key_chosen carry the wait's state between its callbacks and the drawing.
enum ControlRow { ROW_SENSITIVITY, ROW_INVERTED, ROW_KEY_SPEED, ROW_FIRST_KEY, ROW_COUNT = ROW_FIRST_KEY + KEY_ROLES };

// In the order of ControlRow, then of the roles in role_setting: "Down" is row 5, so role 2, whose
// field is key_down.
constexpr const char* ROW_NAMES[ROW_COUNT] = {
    "Mouse sensitivity", "Inverted motion", "Key speed",   "Up",          "Up, second key",
    "Down",              "Down, second key", "Launch, fire", "Launch, second key", "Push",
    "Push, second key",
};

constexpr int ROWS_TOP = 52, ROW_H = 34;
constexpr SettingsColumns COLUMNS = {40, 264, 288, 432};

// The role whose key is being chosen, or KEY_ROLES; and what the last key pressed said.
int waiting_role = KEY_ROLES;
// Points at a literal, or is null for no message. A refusal set during the wait stays on the page
// until answer_controls runs again.
const char* note = nullptr;
// True once the wait is over for whatever reason, Escape and a refused key included; it does not
// say that a key was stored.
bool key_chosen = false;

// The settings' fields of each role, in the roles' order.
int* role_setting(Settings& s, int role) {
    int* const fields[KEY_ROLES] = {&s.key_up,     &s.key_up_too,     &s.key_down, &s.key_down_too,
                                    &s.key_launch, &s.key_launch_too, &s.key_push, &s.key_push_too};
    return fields[role];
}

// `change` runs twice, once on each settings object, so it must not rely on being called once.
// controls is rebuilt after both, because value_text and step_row read it and not the settings.
template <typename Change>
void keep(Change change) {
    change(run_settings);
    change(saved_settings);
    controls = chosen_controls();
    save_settings();
}

void value_text(int row, char* out, size_t size) {
    switch (row) {
    case ROW_SENSITIVITY: std::snprintf(out, size, "%d%%", controls.sensitivity); break;
    case ROW_INVERTED: std::snprintf(out, size, "%s", controls.inverted ? "on" : "off"); break;
    case ROW_KEY_SPEED: std::snprintf(out, size, "%d px a frame", controls.key_speed); break;
    default: {
        const int scancode = controls.keys[row - ROW_FIRST_KEY];
        std::snprintf(out, size, "%s", scancode == NO_KEY ? "none" : scancode_to_name(scancode));
        break;
    }
    }
}

void draw_controls(const MenuList& list) {
    draw_menu_page("CONTROLS", "Arrows change a value; Enter on a key's row, then the new key; Esc goes back");
    draw_menu_bar(list);
    for (int row = 0; row < ROW_COUNT; row++) {
        char value[48];
        value_text(row, value, sizeof value);
        // No row matches while no key is awaited: waiting_role is then KEY_ROLES, one past the
        // last role, and the value rows give -3 to -1.
        if (row - ROW_FIRST_KEY == waiting_role) std::snprintf(value, sizeof value, "press a key...");
        draw_settings_row(list, row, COLUMNS, ROW_NAMES[row], value, row < ROW_FIRST_KEY);  // a key is pressed, not stepped
    }
    if (note) menu_note(note);
}

// The wait for a role's new key, in the one loop: Escape or a click keeps the old key.
bool respond_to_key(const InputEvent& event) {
    if (event.kind == EVENT_BUTTON) {
        key_chosen = true;
        return true;
    }
    if (event.kind != EVENT_KEY) return false;
    // Set before the checks below, so Escape and a reserved key end the wait too. Escape is tested
    // first and leaves no note.
    key_chosen = true;
    if (event.scancode == KEY_ESC) return true;
    if (reserved_key(event.scancode)) {
        note = "That key is the game's own: the old one is kept";
        return true;
    }
    chosen_key(waiting_role, event.scancode);
    return true;
}

// The screen's draw callback takes no argument, so wait_for_key leaves the list here before its
// loop starts.
MenuList* shown_list = nullptr;
void draw_waiting() { draw_controls(*shown_list); }
bool key_taken() { return key_chosen; }

constexpr Screen KEY_WAIT = {SCREEN_MENU, respond_to_key, nullptr, draw_waiting, key_taken, false, false, true,
                             GATHER_KEYS | GATHER_MOUSE};

void wait_for_key(MenuList& list, int role) {
    waiting_role = role;
    // Still true from an earlier wait, this would end the new one at once.
    key_chosen = false;
    note = nullptr;
    shown_list = &list;
    run_screen(KEY_WAIT);
    waiting_role = KEY_ROLES;
}

// Steps from the value in force, then clamps it. One step up from MOST_SENSITIVITY gives
// LEAST_SENSITIVITY with `round` and stays put without it; a step down from the least stays there
// either way.
void step_row(int row, int step, bool round) {
    int value = 0;
    switch (row) {
    case ROW_SENSITIVITY:
        value = controls.sensitivity + step * SENSITIVITY_STEP;
        if (round && value > MOST_SENSITIVITY) value = LEAST_SENSITIVITY;
        value = std::max(LEAST_SENSITIVITY, std::min(value, MOST_SENSITIVITY));
        keep([value](Settings& s) { s.sensitivity = value; });
        break;
    case ROW_INVERTED: keep([](Settings& s) { s.inverted = !s.inverted; }); break;
    case ROW_KEY_SPEED:
        value = controls.key_speed + step;
        if (round && value > FASTEST_KEY_SPEED) value = SLOWEST_KEY_SPEED;
        value = std::max(SLOWEST_KEY_SPEED, std::min(value, FASTEST_KEY_SPEED));
        keep([value](Settings& s) { s.key_speed = value; });
        break;
    default: break;
    }
}

PageEnd answer_controls(MenuList& list, MenuInput input) {
    const int row = list.selected;
    note = nullptr;
    if (row >= ROW_FIRST_KEY) {
        if (input == MENU_CHOOSE) wait_for_key(list, row - ROW_FIRST_KEY);
        // The wait may have ended because the program is closing, which the page must then pass
        // on.
        return program_ending ? PAGE_QUIT : PAGE_STAY;
    }
    switch (input) {
    case MENU_LESS: step_row(row, -1, false); break;
    case MENU_MORE: step_row(row, 1, false); break;
    case MENU_CHOOSE:
        step_row(row, clicked_on_arrow(COLUMNS.less_x) ? -1 : 1, true);
        break;
    default: break;
    }
    return PAGE_STAY;
}

constexpr MenuPage CONTROLS_PAGE = {draw_controls, answer_controls};

}  // namespace

void chosen_key(int role, int scancode) {
    // Looked up before keep changes controls. If role 2 holds the key now chosen for role 0, role
    // 2 gets NO_KEY and role 0 the key; if role 0 holds it already, the same value is written
    // again.
    const int other = role_of_key(controls, scancode);
    keep([=](Settings& s) {
        if (other != KEY_ROLES && other != role) *role_setting(s, other) = NO_KEY;
        *role_setting(s, role) = scancode;
    });
}

PageEnd run_controls_page() {
    MenuList list = menu_list(ROW_COUNT, ROWS_TOP, ROW_H, ROW_COUNT);
    return run_menu_page(CONTROLS_PAGE, list);
}
