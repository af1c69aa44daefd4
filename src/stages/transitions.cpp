// PLACEHOLDER: replaced by the real implementation.
#include "stages/transitions.h"

void advance_stage() {}
void retreat_stage(int) {}
void complete_game() {}
