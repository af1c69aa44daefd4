// The level file: 32 stage grids packed as nibbles in qlev.bof.
#pragma once

constexpr int LEVEL_FILE_BYTES = 7040;

void load_levels();
