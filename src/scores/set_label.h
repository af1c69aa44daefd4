// The name of the stage set being played, on the title screen, when it is not the game's own.
#pragma once

void draw_set_label();
