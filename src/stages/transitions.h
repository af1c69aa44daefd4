// Moving between stages, and completing the game after the 32nd.
#pragma once

// To the next stage played (see played_stages.h), or the completion after the last.
void advance_stage();
// Back to the stage played before this one; the caller makes sure there is one.
void retreat_stage(int slot);
void complete_game();
