// The stage set played instead of qlev.bof.
#include "stages/chosen_set.h"

#include <cstdio>
#include <cstring>

#include "base/file_places.h"
#include "base/regular_file.h"
#include "stages/levels.h"

// Switches play between the game's own stages and one set held in memory. A successful choice
// fills chosen_set, records its path and points levels_in_memory at it; going back empties the
// path and nulls the pointer. The two change together, because chosen_stage_set judges by the path
// alone.
char chosen_set_path[FILE_PATH_BYTES];

namespace {

StageSet chosen_set;

}  // namespace

bool is_game_level_file(const char* path) {
    char own[FILE_PATH_BYTES];
    return data_file_path(LEVEL_FILE_NAME, own, sizeof own) && same_file(path, own);
}

bool choose_stage_set(const char* path, char* message, size_t message_size) {
    if (is_game_level_file(path)) {
        choose_shipped_set();
        return true;
    }
    SetFileResult result = read_stage_set_file(path, chosen_set, message, message_size);
    if (result == SET_MISSING) std::snprintf(message, message_size, "%s: no such stage set", path);
    if (result != SET_READ) return false;
    std::snprintf(chosen_set_path, sizeof chosen_set_path, "%s", path);
    levels_in_memory = &chosen_set;
    return true;
}

const StageSet* chosen_stage_set() { return chosen_set_path[0] ? &chosen_set : nullptr; }

void choose_shipped_set() {
    chosen_set_path[0] = 0;
    levels_in_memory = nullptr;
}

void set_score_path(const char* set_path, char* out, size_t size) {
    with_extension(set_path, SCORE_FILE_EXTENSION, out, size);
    // An unchanged result means the set itself ends in the score extension; without the second
    // one, saving scores would write over the set.
    if (std::strcmp(out, set_path) == 0) std::snprintf(out, size, "%s%s", set_path, SCORE_FILE_EXTENSION);
}
