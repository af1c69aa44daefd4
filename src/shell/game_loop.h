// The time base, the new-game set-up and the frame loop.
#pragma once

void tick_handler();
void wait_for_tick();  // one tick per call; a backlog of a slow pass is cut to a few ticks
// Forgets the ticks that came while the game waited for the player, so none of that wait is
// played back as frames nobody saw.
void discard_waiting_ticks();
void start_new_game();
// A frame's play after the field is drawn: the HUD, then the paddle, capsules, balls and
// effects moved and drawn into back_buffer, in this order, and the pause key.
void update_frame();
bool run_frame();  // one pass of the frame loop; false when the game has ended
void play_game();  // runs the frame loop until the game ends
