// Watching a replay in the window at real speed, the HUD as it was. Space pauses, the right
// arrow held runs at four times the speed, Escape stops.
#pragma once

#include "replay/replay_file.h"
#include "shell/command_line.h"

// Plays the replay on the screen; REPLAY_OTHER_LEVELS when it cannot be played here.
ReplayProblem watch_replay(const Replay& replay);
// quelb --replay FILE: reads the file, starts the game's window as `line` asks, watches, and
// shuts down.
// The exit code: 0 when the replay was shown, 1 when it could not be.
int watch_replay_file(const char* path, const CommandLine& line);
