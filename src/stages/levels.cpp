// The level file: 220 blocks of 32 bytes, one byte per stage, two cells per byte.
#include "stages/levels.h"

#include <fcntl.h>
#include <unistd.h>

#include "shell/regular_file.h"
#include "shell/state.h"

namespace {

constexpr int BLOCK_BYTES = STAGE_COUNT;  // one byte per stage in every block

}  // namespace

void load_levels() {
    // Cells for which no byte arrives (missing or short file) stay empty.
    unsigned char buffer[LEVEL_FILE_BYTES] = {};
    int fd = open_regular_file("qlev.bof", O_RDONLY);
    if (fd >= 0) {
        size_t got = 0;
        ssize_t n;
        while (got < sizeof buffer && (n = read(fd, buffer + got, sizeof buffer - got)) > 0)
            got += static_cast<size_t>(n);
        close(fd);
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
