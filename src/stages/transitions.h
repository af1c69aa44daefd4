// Moving between stages, and completing the game after the 32nd.
#pragma once

#include <cstdint>

constexpr uint32_t COMPLETION_BONUS = 10000;  // points for completing the set

// To the next stage played (see played_stages.h), or the completion after the last.
void advance_stage();
// Back to the stage played before this one; the caller makes sure there is one.
void retreat_stage(int slot);
void complete_game();
