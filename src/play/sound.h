// The one way the game plays a sound.
#pragma once

#include "base/play_constants.h"

// Plays the sample at `object` of the resource file once, at `volume` (0 to 255, scaled by the
// player's volume setting), `frequency` and `pan`.
void play_sample_at(int object, int volume, int frequency, int pan);

// The pan of screen x 0..639: 0 at the left edge, 255 at the right.
int pan_at(int x);
