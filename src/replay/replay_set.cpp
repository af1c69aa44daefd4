// The places a replay's stage set is looked for, in order, each taken only when its grids are
// the ones the replay was played on.
#include "replay/replay_set.h"

#include <cstdio>
#include <cstring>

#include "base/file_places.h"
#include "base/user_folders.h"
#include "replay/replay_places.h"
#include "replay/state_hash.h"
#include "stages/chosen_set.h"

namespace {

// Chooses the stages for playing back a replay. An explicit set wins, a replay without a set name
// stays on the shipped stages, and otherwise candidate paths are tried in order until one holds
// grids with the replay's hash. Only then is that path handed to choose_stage_set, whose answer is
// final.
constexpr int PLACES = 4;

// Scratch space that each try overwrites; it is never the set being played.
StageSet candidate;

// The hash is taken only after a successful read, so leftovers of an earlier try are not compared.
// The reader's message is dropped, as a failed try just leads to the next place.
bool is_the_replays_set(const char* path, const Replay& replay) {
    char ignored[FILE_PATH_BYTES];
    return read_stage_set_file(path, candidate, ignored, sizeof ignored) == SET_READ &&
           stage_set_hash(candidate) == replay.level_hash;
}

}  // namespace

bool use_replay_set(const char* replay_file, const Replay& replay, const char* stages, char* message,
                    size_t message_size) {
    // Comes first so that the returns below that choose nothing else leave the shipped stages in
    // use, not a set chosen earlier.
    choose_shipped_set();
    if (stages) return choose_stage_set(stages, message, message_size);
    if (!replay.set_name[0]) return true;
    char places[PLACES][FILE_PATH_BYTES] = {};
    // The folder part keeps its slash: for "games/a.qrp" the slash is at 5, so 6 characters,
    // "games/", go before the set name. Without a slash, 0 characters are taken and the bare name
    // is left.
    const char* slash = std::strrchr(replay_file, '/');
    std::snprintf(places[0], FILE_PATH_BYTES, "%.*s%s", slash ? static_cast<int>(slash - replay_file + 1) : 0,
                  replay_file, replay.set_name);
    set_copy_path(replay.level_hash, replay.set_name, places[1], FILE_PATH_BYTES);
    char in_sets[FILE_PATH_BYTES];
    std::snprintf(in_sets, sizeof in_sets, "%s/%s", SETS_FOLDER_NAME, replay.set_name);
    user_data_path(in_sets, places[2], FILE_PATH_BYTES);
    std::snprintf(places[3], FILE_PATH_BYTES, "%s", replay.set_name);
    // The array starts zeroed, so a place that was never filled in is an empty string and is
    // skipped.
    for (const char* place : places)
        if (place[0] && is_the_replays_set(place, replay)) return choose_stage_set(place, message, message_size);
    char folder[FILE_PATH_BYTES];
    if (!sets_folder(folder, sizeof folder)) std::snprintf(folder, sizeof folder, "?");
    std::snprintf(message, message_size,
                  "recorded on the stage set %s, which is not beside it, in %s or in the working folder "
                  "(give it with --stages)",
                  replay.set_name, folder);
    return false;
}
