// Bringing the program up and taking it down.
#pragma once

void start_up(bool windowed);
void shut_down();

// The pieces of start-up that need no devices, shared with the headless tests.
void create_play_bitmaps();
bool play_bitmaps_ready();
void build_barrier_strip();
void fill_points_table();
void destroy_play_bitmaps();
