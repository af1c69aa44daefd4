// The heads-up display in the top and bottom strips.
#pragma once

void draw_hud();
