// Replay paths: the game's own stages where they always were, every other set in a folder of
// its own named by the fingerprint of its grids.
#include "replay/replay_places.h"

#include <cinttypes>
#include <cstdio>

#include "replay/state_hash.h"
#include "base/state.h"
#include "base/user_folders.h"

namespace {

constexpr size_t NAME_BYTES_MOST = 64;

}  // namespace

bool replay_path(const StageSet* set, int which, char* out, size_t size) {
    if (which != LAST_GAME_REPLAY && (which < 0 || which >= SCORE_ENTRIES)) return false;
    char folder[NAME_BYTES_MOST] = "replays";
    if (set) std::snprintf(folder, sizeof folder, "replays/sets/%016" PRIx64, stage_set_hash(*set));
    char name[NAME_BYTES_MOST * 2];
    if (which == LAST_GAME_REPLAY)
        std::snprintf(name, sizeof name, "%s/last.qrp", folder);
    else
        std::snprintf(name, sizeof name, "%s/top-%02d.qrp", folder, which + 1);
    return user_data_path(name, out, size);
}
