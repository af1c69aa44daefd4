// Recording the game being played: its seed, how it started, every frame's input and its end.
#pragma once

#include "replay/replay_file.h"

// Chooses and sets the game's seed, sets the game up with start_new_game and starts recording:
// from now on every frame's input is kept, through the loop's frame_listener.
void start_recorded_game();
// The recorded game has ended: notes what it reached and saves it as the last game.
void finish_recording();

// True from start_recorded_game until finish_recording.
bool recording_game();

// The game finished last, once, for the top ten to keep; nullptr when there is none new.
const Replay* take_finished_recording();
