// PLACEHOLDER: replaced by the real implementation.
#include "scores/hud.h"

void draw_hud() {}
