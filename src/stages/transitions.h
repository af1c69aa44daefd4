// Moving between stages, and completing the game after the 32nd.
#pragma once

void advance_stage();
void retreat_stage(int slot);
void complete_game();

// Barrier strengths and wall tiles of all 32 stages: the barrier of stage s takes
// 10 + s / stages_per_step hits (4 at a new game, 1 after a completion).
void prepare_stage_records(int stages_per_step);
