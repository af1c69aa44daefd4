// Moving between stages, and completing the game after the 32nd.
#pragma once

void advance_stage();
void retreat_stage(int slot);
void complete_game();
