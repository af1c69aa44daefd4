// The X pointer held inside the game's window while a ball is in play: the paddle follows the
// mouse's motion, and a pointer that wandered off would click on the desktop.
#pragma once

// Held: the pointer cannot leave the window (nothing in full screen, where the library keeps
// it already). Free: as the player's desktop has it. Cheap to call every pass.
void hold_pointer(bool held);
