// A stage set chosen (on the command line or in the menu) to play instead of qlev.bof, with
// its own top ten.
#pragma once

#include <cstddef>

#include "base/file_places.h"
#include "stages/stage_set_file.h"

extern char chosen_set_path[FILE_PATH_BYTES];  // the set as given; "" when qlev.bof is played

// True when `path` is the game's own level file (the data folder's qlev.bof), by whatever name
// it is reached: the same file, not the same name.
bool is_game_level_file(const char* path);

// Reads the set and makes every game play it. False, with the reason in `message`, when the
// file is missing or damaged; nothing is then chosen and no file is touched. The game's own
// level file, however named, chooses the game's own stages (and their top ten).
bool choose_stage_set(const char* path, char* message, size_t message_size);

// The chosen set; nullptr while qlev.bof is played.
const StageSet* chosen_stage_set();

// The game's own stages (qlev.bof) again, as when no set was chosen.
void choose_shipped_set();

// The score file beside a set: its path with ".zob" for its extension ("castle.bof" keeps
// its top ten in "castle.zob"); a set already named ".zob" gets ".zob" added.
void set_score_path(const char* set_path, char* out, size_t size);
