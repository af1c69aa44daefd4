// The player's own folders, where an installed game keeps what it writes: the data folder
// ($XDG_DATA_HOME/quelb, by default ~/.local/share/quelb) and the configuration folder
// ($XDG_CONFIG_HOME/quelb, by default ~/.config/quelb).
#pragma once

#include <cstddef>

// Writes the full path of `name` inside the player's data or configuration folder into `out`.
// False (and `out` empty) when no home can be found or the path does not fit in `size` bytes.
bool user_data_path(const char* name, char* out, size_t size);
bool user_config_path(const char* name, char* out, size_t size);

// The player's sets folder, $XDG_DATA_HOME/quelb/sets; false when there is no home folder.
bool sets_folder(char* out, size_t size);

// Creates every missing folder on the way to the file `path` (private to the player, 0700).
// True when the file's folder exists afterwards.
bool make_folders_for(const char* path);
