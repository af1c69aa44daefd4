// The replays of the top-ten places of the stages being played (see replay_places.h).
#pragma once

// After insert_score: when the game just finished took place `place` (0 = the best), the places
// below move down one file each and the game is kept at `place`. -1: nothing to keep.
void keep_top_ten_replay(int place);
// On the title: keys 1 to 9 and 0 (the tenth) play back the game of that place, when kept.
void watch_top_ten_replay_on_key();
