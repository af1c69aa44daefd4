// The level file: 220 blocks of 32 bytes, one byte per stage, two cells per byte.
#include "stages/levels.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "base/file_places.h"
#include "base/regular_file.h"
#include "base/state.h"
#include "stages/chosen_set.h"
#include "stages/played_stages.h"
#include "stages/stage_set_file.h"

namespace {

// With 20 column pairs by 11 rows there are 220 blocks, and 220 * 32 gives the 7040 bytes of
// LEVEL_FILE_BYTES.
constexpr int BLOCK_BYTES = STAGE_COUNT;  // one byte per stage in every block
constexpr int NIBBLE = 0x0F;

// grid_index counts column by column, so pair 2, row 3 is block 2 * 11 + 3 = 25, and stage 5 has
// its byte there at 25 * 32 + 5 = 805.
int byte_index(int stage, int pair, int row) { return grid_index(pair, row) * BLOCK_BYTES + stage; }

// Kept outside the stack: load_levels runs inside the game loop.
StageSet loaded_set;

}  // namespace

// Only a pointer: the set must stay alive while load_levels or stage_name may still use it. Null
// selects the level file.
const StageSet* levels_in_memory;

void pack_levels(const StageSet& set, unsigned char bytes[LEVEL_FILE_BYTES]) {
    for (int s = 0; s < STAGE_COUNT; s++)
        for (int p = 0; p < GRID_COLS / 2; p++)
            for (int r = 0; r < GRID_ROWS; r++) {
                const int8_t* grid = set.stages[s].grid;
                // The mask keeps a value outside 0..15 from spilling into its neighbour's nibble.
                // Cells 3 and 10 pack as 3 | 10 << 4 = 0xA3.
                int low = grid[grid_index(2 * p, r)] & NIBBLE;
                int high = grid[grid_index(2 * p + 1, r)] & NIBBLE;
                bytes[byte_index(s, p, r)] = static_cast<unsigned char>(low | high << 4);
            }
}

void unpack_levels(const unsigned char bytes[LEVEL_FILE_BYTES], StageSet& set) {
    for (int s = 0; s < STAGE_COUNT; s++)
        for (int p = 0; p < GRID_COLS / 2; p++)
            for (int r = 0; r < GRID_ROWS; r++) {
                unsigned char b = bytes[byte_index(s, p, r)];
                set.stages[s].grid[grid_index(2 * p, r)] = b & NIBBLE;
                set.stages[s].grid[grid_index(2 * p + 1, r)] = (b >> 4) & NIBBLE;
            }
}

bool check_level_file(char* message, size_t message_size) {
    char path[FILE_PATH_BYTES];
    if (!data_file_path(LEVEL_FILE_NAME, path, sizeof path)) {
        std::snprintf(message, message_size, "%s: its path is too long; the game's own stages are empty", LEVEL_FILE_NAME);
        return false;
    }
    // Set apart from errno, so that a path that opens onto something other than a regular file
    // gets its own message.
    bool not_regular = false;
    const int fd = open_regular_file(path, O_RDONLY, &not_regular);
    if (fd < 0) {
        std::snprintf(message, message_size, "%s %s; the game's own stages are empty", path,
                      not_regular       ? "is not a regular file"
                      : errno == ENOENT ? "is missing"
                                        : "cannot be read");
        return false;
    }
    struct stat info;
    // A longer file passes, because load_levels reads no more than the first 7040 bytes. The size
    // in the message below is read only when fstat has filled it in.
    const bool short_file = fstat(fd, &info) == 0 && info.st_size < LEVEL_FILE_BYTES;
    close(fd);
    if (short_file)
        std::snprintf(message, message_size, "%s has only %ld of %d bytes; the stages beyond are empty", path,
                      static_cast<long>(info.st_size), LEVEL_FILE_BYTES);
    return !short_file;
}

void load_levels() {
    const StageSet* source = levels_in_memory;
    if (!source) {
        // Cells for which no byte arrives (missing or short file) stay empty.
        unsigned char buffer[LEVEL_FILE_BYTES] = {};
        char path[FILE_PATH_BYTES];
        int fd = data_file_path(LEVEL_FILE_NAME, path, sizeof path)
                     ? open_regular_file(path, O_RDONLY)
                     : -1;
        if (fd >= 0) {
            // One read may deliver less than asked, so the loop goes on until the buffer is full,
            // the file ends or a read fails; the bytes after `got` keep their zeros.
            size_t got = 0;
            ssize_t n;
            while (got < sizeof buffer && (n = read(fd, buffer + got, sizeof buffer - got)) > 0)
                got += static_cast<size_t>(n);
            close(fd);
        }
        // Runs even when no file was opened, so that the grids of an earlier load are replaced by
        // empty ones.
        unpack_levels(buffer, loaded_set);
        // Unpacking leaves names alone, so without this the names of an earlier load would survive
        // when the text form gives none.
        for (StageLayout& stage : loaded_set.stages) stage.name[0] = 0;
        // Must follow the unpacking: names are taken only when all 32 grids of the text equal
        // those in loaded_set. An open file also means that `path` was filled.
        if (fd >= 0) take_names_from_text_beside(path, loaded_set);
        source = &loaded_set;
    }
    // The editor's test play shows every stage as drawn; a game on a chosen set passes over.
    choose_played_stages(*source, source == chosen_stage_set());
    // Only the grids are copied into the run's records; the names stay in the source set, where
    // stage_name looks them up.
    for (int s = 0; s < STAGE_COUNT; s++)
        for (int i = 0; i < GRID_CELLS; i++) stages[s].grid[i] = source->stages[s].grid[i];
}

const char* stage_name(int stage) {
    return (levels_in_memory ? levels_in_memory : &loaded_set)->stages[stage].name;
}
