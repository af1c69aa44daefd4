// Where replays are kept. The game's own stages keep theirs in the player's replays/ folder
// (last.qrp, top-01.qrp to top-10.qrp); a stage set of the player's own keeps its own in
// replays/sets/ under the set's fingerprint, so no set's games overwrite another's.
#pragma once

#include <cstddef>
#include <cstdint>

struct StageSet;

constexpr int LAST_GAME_REPLAY = -1;  // `which`: the last game; 0..9 is a top-ten place

// The path of `set`'s replay `which` (nullptr: the game's own stages). False when no home
// folder can be found or the path does not fit.
bool replay_path(const StageSet* set, int which, char* out, size_t size);

// Where a copy of a set is kept with its replays, so they can be verified and watched wherever
// the set itself went: `name` (its binary form's name) in the folder of the replays of the set
// whose fingerprint is `set_hash`.
bool set_copy_path(uint64_t set_hash, const char* name, char* out, size_t size);
// Saves that copy of `set` unless one is there.
void keep_set_with_its_replays(const StageSet& set, const char* name);
