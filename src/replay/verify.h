// Verifying replays without a display: each is played back as fast as the machine allows and
// what it reaches is compared with what was recorded.
#pragma once

#include <cstdio>

#include "replay/replay_file.h"

// Plays the replay back to its end, or until the game ends early. `reached` gets the result.
ReplayProblem play_back_whole(const Replay& replay, ReplayResult& reached);
bool same_result(const ReplayResult& a, const ReplayResult& b);

// Verifies one file and prints one line for it on `out`; true when it is ok. The stages are
// the set `stages` when given, else the replay's own (see use_replay_set).
bool verify_replay_file(const char* path, FILE* out, const char* stages = nullptr);
