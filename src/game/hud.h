// The heads-up display in the top and bottom strips.
#pragma once

// The row of spare-life icons: the first at (LIFE_X, LIFE_Y), each next LIFE_SPACING further.
constexpr int LIFE_X = 16, LIFE_Y = 18;
constexpr int LIFE_SPACING = 5;  // icons overlap when they are wider than this

void draw_hud();
