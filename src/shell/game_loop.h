// The time base, the new-game set-up and the frame loop.
#pragma once

void tick_handler();
void wait_for_tick();
void start_new_game();
// A frame's play after the field is drawn: the HUD, then the paddle, capsules, balls and
// effects moved and drawn into back_buffer, in this order, and the pause key.
void update_frame();
bool run_frame();  // one pass of the frame loop; false when the game has ended
void play_game();  // runs the frame loop until the game ends
