// Fingerprints of what decides a game: the level set it is played on and the play state.
#pragma once

#include <cstdint>

struct StageSet;

// The 32 stage grids as the level file gave them; call right after load_levels.
uint64_t level_set_hash();
// The same fingerprint of a set's grids, before any game is set up on it.
uint64_t stage_set_hash(const StageSet& set);
// Everything the rules carry from frame to frame. Free slots count only as free: what an
// earlier game left in them plays no part.
uint64_t play_state_hash();
