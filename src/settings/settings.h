// The player's settings, kept between runs in quelb.cfg in the player's configuration folder
// and read with the library's configuration routines.
#pragma once

#include "base/file_places.h"
#include "display/display.h"

struct Settings {
    int scale;         // window scale, 1 to MAX_SCALE, or SCALE_AUTO
    bool full_screen;  // start in full screen
    bool fitted;       // full screen fills the screen with a non-whole scale
    int volume;        // loudness of every sound in percent of its own, 0 to 100
    char stage_set[FILE_PATH_BYTES];  // the set chosen in the menu, a full path; "" the game's own
};

constexpr Settings DEFAULT_SETTINGS{1, false, false, 100, ""};
constexpr int MAX_VOLUME = 100;

extern Settings saved_settings;  // what the settings file holds, or the defaults
extern Settings run_settings;    // this run's: the file's, with the command line's overrides

// Loads saved_settings (and run_settings) from the player's settings file; a damaged one
// gives the defaults and a one-line warning on stderr.
void load_settings();
// Writes saved_settings to the player's settings file; a failure is named on stderr.
void save_settings();

// The display the run's settings ask for.
DisplayChoice chosen_display();
