// The runs that show or check recorded games instead of playing: each starts the program as it
// needs, then hands over to the replay code.
#pragma once

#include "shell/command_line.h"

// quelb --replay FILE: reads the file, starts the game's window as `line` asks, watches, and
// shuts down. The exit code: 0 when the replay was shown, 1 when it could not be.
int watch_replay_file(const char* path, const CommandLine& line);
// quelb [--stages SET] --verify FILE...: starts headless and verifies every file, on SET when
// given, else each on the stages it names (see use_replay_set). The exit code: 0 when all
// are ok, 1 when any is not, 2 when none is named or the game's files cannot be loaded.
int verify_replays(const char* const* files, int count, const char* stages);
