// The level file: 220 blocks of 32 bytes, one byte per stage, two cells per byte.
#include "stages/levels.h"

#include <cstdio>

#include "shell/file_places.h"
#include "shell/state.h"

namespace {

constexpr int BLOCK_BYTES = STAGE_COUNT;  // one byte per stage in every block

}  // namespace

void load_levels() {
    // Cells for which no byte arrives (missing or short file) stay empty.
    unsigned char buffer[LEVEL_FILE_BYTES] = {};
    char path[FILE_PATH_BYTES];
    FILE* file = data_file_path(LEVEL_FILE_NAME, path, sizeof path) ? std::fopen(path, "rb") : nullptr;
    if (file) {
        size_t got = std::fread(buffer, 1, sizeof buffer, file);
        (void)got;
        std::fclose(file);
    }
    for (int s = 0; s < STAGE_COUNT; s++) {
        for (int p = 0; p < GRID_COLS / 2; p++) {
            for (int r = 0; r < GRID_ROWS; r++) {
                unsigned char b = buffer[(p * GRID_ROWS + r) * BLOCK_BYTES + s];
                stages[s].grid[2 * p * GRID_ROWS + r] = b & 0x0F;
                stages[s].grid[(2 * p + 1) * GRID_ROWS + r] = (b >> 4) & 0x0F;
            }
        }
    }
}
