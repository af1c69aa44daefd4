// The player's settings, kept between runs in quelb.cfg in the player's configuration folder.
#pragma once

#include "base/assists.h"
#include "base/file_places.h"
#include "display/controls.h"
#include "display/display.h"

constexpr int MAX_VOLUME = 100;

// The kinds of value a setting holds, and the type each is kept in.
using SettingNumber = int;                    // a whole number from `lowest` to `highest`
using SettingFlag = bool;                     // 0 or 1 in the file
using SettingPath = char[FILE_PATH_BYTES];    // an absolute path, or "" (then not written)

// Every setting, once: the declaration of Settings, DEFAULT_SETTINGS, the reader and its checks,
// the writer, chosen_display and same_settings all come from this list. An entry is
// X(kind, field, section, name, default, lowest, highest, display), `display` telling whether
// DisplayChoice has a field of the same name that the setting gives. The file is written in this
// order, a section's name before its first setting.
#define SETTINGS_LIST(X)                                                                           \
    X(SettingNumber, scale, "display", "scale", 1, SCALE_AUTO, MAX_SCALE, true) /* window scale */ \
    X(SettingFlag, full_screen, "display", "full_screen", false, 0, 1, true)  /* start full screen */ \
    X(SettingFlag, fitted, "display", "fitted", false, 0, 1, true) /* full screen, non-whole scale */ \
    X(SettingNumber, volume, "sound", "volume", 100, 0, MAX_VOLUME, false) /* % of each sound's own */ \
    X(SettingPath, stage_set, "play", "stages", "", 0, 0, false) /* the chosen set; "" the game's own */ \
    X(SettingFlag, classic_screens, "play", "classic_screens", false, 0, 1, false) /* no cards, flashes */ \
    X(SettingNumber, game_speed, "assists", "game_speed", FULL_SPEED_PERCENT, SLOWEST_SPEED_PERCENT,         \
      FULL_SPEED_PERCENT, false) /* % of the designed clock */                                            \
    X(SettingNumber, extra_lives, "assists", "extra_lives", 0, 0, MOST_EXTRA_LIVES, false) /* at the start */ \
    CONTROL_SETTINGS(X)

// The controls' settings, a section of their own: the paddle's keys by role, then the feel.
#define QUELB_KEY_SETTING(X, field, role) \
    X(SettingNumber, field, "controls", #field, DEFAULT_CONTROLS.keys[role], NO_KEY, KEY_MAX - 1, false)
#define CONTROL_SETTINGS(X)                                                                        \
    QUELB_KEY_SETTING(X, key_up, ROLE_UP)                                                          \
    QUELB_KEY_SETTING(X, key_up_too, ROLE_UP_TOO)                                                  \
    QUELB_KEY_SETTING(X, key_down, ROLE_DOWN)                                                      \
    QUELB_KEY_SETTING(X, key_down_too, ROLE_DOWN_TOO)                                              \
    QUELB_KEY_SETTING(X, key_launch, ROLE_LAUNCH)                                                  \
    QUELB_KEY_SETTING(X, key_launch_too, ROLE_LAUNCH_TOO)                                          \
    QUELB_KEY_SETTING(X, key_push, ROLE_PUSH)                                                      \
    QUELB_KEY_SETTING(X, key_push_too, ROLE_PUSH_TOO)                                              \
    X(SettingNumber, key_speed, "controls", "key_speed", DEFAULT_KEY_SPEED, SLOWEST_KEY_SPEED,        \
      FASTEST_KEY_SPEED, false) /* pixels a frame at the most */                                   \
    X(SettingNumber, sensitivity, "controls", "sensitivity", DEFAULT_SENSITIVITY, LEAST_SENSITIVITY, \
      MOST_SENSITIVITY, false) /* % of one count a picture pixel */                                \
    X(SettingFlag, inverted, "controls", "inverted", false, 0, 1, false) /* the paddle against the mouse */

#define QUELB_SETTING_FIELD(kind, field, section, name, initial, lowest, highest, display) kind field;
#define QUELB_SETTING_DEFAULT(kind, field, section, name, initial, lowest, highest, display) initial,

struct Settings {
    SETTINGS_LIST(QUELB_SETTING_FIELD)
};

constexpr Settings DEFAULT_SETTINGS{SETTINGS_LIST(QUELB_SETTING_DEFAULT)};

extern Settings saved_settings;  // what the settings file holds, or the defaults
extern Settings run_settings;    // this run's: the file's, with the command line's overrides

// Loads saved_settings (and run_settings) from the player's settings file; a damaged one
// gives the defaults and a one-line warning on stderr.
void load_settings();
// Writes saved_settings to the player's settings file; a failure is named on stderr.
void save_settings();

// The assists the run's settings ask for.
Assists chosen_assists();
// Some assist is chosen: games go to the top ten of assisted games, with their own replays.
bool assisted_play();

// The controls the run's settings ask for; load_settings puts them in `controls`.
Controls chosen_controls();

// The display the run's settings ask for.
DisplayChoice chosen_display();

// Every setting of the two the same.
bool same_settings(const Settings& a, const Settings& b);
