// The mouse's sideways motion for headless play. A program that plays the game without a mouse
// links with -Wl,--wrap=get_mouse_mickeys and this file; the scripted hand's flicks go here.
#pragma once

namespace quelb_tools {

// What the game's next get_mouse_mickeys reports as sideways motion (then 0 again).
void set_headless_flick(int flick_x);

}  // namespace quelb_tools
