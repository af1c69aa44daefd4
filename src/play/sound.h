// The one way the game plays a sound, and its form for a sound placed at a screen x.
#pragma once

#include "base/play_constants.h"

// Plays the sample at `object` of the resource file once, at `volume` (0 to 255, scaled by the
// player's volume setting), `pan` (0 left to 255 right) and `frequency`.
void play_sound(int object, int volume, int pan, int frequency);

// Plays it panned to where screen x `x` (0..639) lies: pan trunc(x / 2.5), 0 at the left edge
// and 255 at the right.
void play_sample_at(int object, int volume, int frequency, int x);
