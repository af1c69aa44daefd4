// The level file: 32 stage grids packed as nibbles in qlev.bof.
#pragma once

#include <cstddef>

#include "stages/stage_set.h"

constexpr int LEVEL_FILE_BYTES = 7040;

// When set, load_levels takes the grids from this set instead of reading the level file: a set
// chosen on the command line, or the editor's set during a test play.
extern const StageSet* levels_in_memory;

void load_levels();
// The name of stage `stage` (0..31) of the set being played: the set in memory's, or for the
// level file the names of the text form beside it; "" when it has none.
const char* stage_name(int stage);

// The level file as the game's own stages play it: false, with what is wrong in `message`, when
// it is missing, unreadable, not a regular file or shorter than 7040 bytes (the cells no byte
// reaches play empty, as designed).
bool check_level_file(char* message, size_t message_size);

// The 7040 bytes of the level file: 220 blocks of 32 bytes (column pair, row), one byte per
// stage, the even column in the low nibble. Packing keeps the low 4 bits of each cell.
void pack_levels(const StageSet& set, unsigned char bytes[LEVEL_FILE_BYTES]);
// Fills every grid of `set` from the bytes; the names and lines are left as they are.
void unpack_levels(const unsigned char bytes[LEVEL_FILE_BYTES], StageSet& set);
