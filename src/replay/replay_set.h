// Finding the stage set a replay was played on, so it can be verified or watched.
#pragma once

#include <cstddef>

#include "replay/replay_file.h"

// Makes the replay's stages the ones played: the set given with --stages (`stages`, or
// nullptr); else for a replay of the game's own stages, qlev.bof; else the first set of the
// replay's set name whose grids are the replay's, looked for beside the replay file, with the
// set's replays, in the player's sets folder ($XDG_DATA_HOME/quelb/sets) and in the working
// folder. False with the reason in `message` when none is found.
bool use_replay_set(const char* replay_file, const Replay& replay, const char* stages, char* message,
                    size_t message_size);
