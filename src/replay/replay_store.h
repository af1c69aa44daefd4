// Replay files on disk: saved whole or not at all, read with every check.
#pragma once

#include "replay/replay_file.h"

// Writes the replay in full beside `path` and renames it over `path`, creating the folders on
// the way; a failure leaves any earlier file as it was.
bool save_replay(const char* path, const Replay& replay);
ReplayProblem load_replay(const char* path, Replay& out);
