// PLACEHOLDER: replaced by the real implementation.
#include "stages/effects.h"

bool add_effect(int, int, int, int) { return false; }
void clear_effects() {}
void update_effects() {}
