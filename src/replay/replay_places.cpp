// Replay paths: the game's own stages where they always were, every other set in a folder of
// its own named by the fingerprint of its grids.
#include "replay/replay_places.h"

#include <sys/stat.h>

#include <cinttypes>
#include <cstdio>

#include "base/file_places.h"
#include "base/save_failure.h"
#include "base/state.h"
#include "base/user_folders.h"
#include "base/whole_file_save.h"
#include "replay/state_hash.h"
#include "settings/settings.h"
#include "stages/levels.h"
#include "stages/stage_set_file.h"

namespace {

// Builds the paths under the player's data folder where replays and copies of stage sets are kept,
// and saves such a copy. Replay paths and copy paths take their folder for a set from the same
// fingerprint, so a set's copy lands among its replays. Replay file names depend on
// assisted_play() at the moment of the call.
constexpr size_t NAME_BYTES_MOST = 64;

// `folder` must have room for NAME_BYTES_MOST bytes, since the array's size is lost here.
void set_folder(uint64_t set_hash, char* folder) {
    std::snprintf(folder, NAME_BYTES_MOST, "replays/sets/%016" PRIx64, set_hash);
}

}  // namespace

bool replay_path(const StageSet* set, int which, char* out, size_t size) {
    if (which != LAST_GAME_REPLAY && (which < 0 || which >= SCORE_ENTRIES)) return false;
    char folder[NAME_BYTES_MOST] = "replays";
    if (set) set_folder(stage_set_hash(*set), folder);
    char name[NAME_BYTES_MOST * 2];
    // `which` counts from 0 and the file name from 1: place 0 gives top-01.qrp, or
    // assisted-top-01.qrp in assisted play. The last game has one name for both.
    if (which == LAST_GAME_REPLAY)
        std::snprintf(name, sizeof name, "%s/last.qrp", folder);
    else
        std::snprintf(name, sizeof name, "%s/%stop-%02d.qrp", folder, assisted_play() ? "assisted-" : "", which + 1);
    return user_data_path(name, out, size);
}

bool set_copy_path(uint64_t set_hash, const char* name, char* out, size_t size) {
    char folder[NAME_BYTES_MOST];
    set_folder(set_hash, folder);
    char binary_name[FILE_PATH_BYTES];
    binary_path_of(name, binary_name, sizeof binary_name);
    char relative[FILE_PATH_BYTES + NAME_BYTES_MOST];
    // snprintf returns the length the whole text needs, so a result of the buffer's size or more
    // means a cut name, which would point at another file.
    if (std::snprintf(relative, sizeof relative, "%s/%s", folder, binary_name) >= static_cast<int>(sizeof relative))
        return false;
    return user_data_path(relative, out, size);
}

void keep_set_with_its_replays(const StageSet& set, const char* name) {
    char path[FILE_PATH_BYTES];
    struct stat st;
    // The order matters: lstat needs the finished path, and folders are made only when a copy is
    // to be written. lstat does not follow links, so even a dangling link counts as a copy already
    // there.
    if (!set_copy_path(stage_set_hash(set), name, path, sizeof path) || lstat(path, &st) == 0 ||
        !make_folders_for(path))
        return;
    unsigned char bytes[LEVEL_FILE_BYTES];
    pack_levels(set, bytes);
    if (!save_file_whole(path, bytes, sizeof bytes)) report_failed_save("the stage set", path, nullptr);
}
