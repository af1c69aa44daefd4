// Playing a recorded game back: the same seed and start, then each frame with its recorded input.
#pragma once

#include "replay/replay_file.h"

// Sets a game up as the replay's header says: its seed, the push meter and paddle it began
// with, then the game's own new-game set-up.
void start_game_as(const Replay& replay);
// Sets the game up as it was recorded and turns the input to playback. REPLAY_OTHER_LEVELS when the level file now gives
// other stages; the input stays live then.
ReplayProblem start_playback(const Replay& replay);
// Plays frame `index` (0 = the first) of the replay: the field, then the frame's rules. The
// field is only drawn, so a check of the rules alone may leave it out (`with_field` false).
void play_back_frame(const Replay& replay, uint32_t index, bool with_field = true);
// What the game has reached after `frames` frames.
ReplayResult reached_result(uint32_t frames);
// Input is live again.
void stop_playback();
