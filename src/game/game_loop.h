// The new-game set-up and the frame loop.
#pragma once

void start_new_game();
// A frame's play after the field is drawn: the HUD, then the paddle, capsules, balls and
// effects moved and drawn into back_buffer, in this order, and the pause key.
void update_frame();
// Called once a frame, after the frame's rules and before the show step; nullptr for none.
// The recorder listens here while it records a game.
using FrameListener = void (*)();
extern FrameListener frame_listener;
bool run_frame();  // one pass of the frame loop; false when the game has ended
void play_game();  // runs the frame loop until the game ends
