// Watching a replay in the window at real speed, the HUD as it was. Space pauses, the right
// arrow held runs at four times the speed, Escape or the right button stops.
#pragma once

#include "replay/replay_file.h"

// Plays the replay on the screen; REPLAY_OTHER_LEVELS when it cannot be played here.
ReplayProblem watch_replay(const Replay& replay);
