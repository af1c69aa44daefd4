// Bringing the program up and taking it down.
#pragma once

#include "shell/command_line.h"

void start_up(const CommandLine& line);
void shut_down();

// Every text is 8-bit ASCII. Names in the score file are raw bytes: read as UTF-8, a stray
// lead byte sends the library's text formatting past the name and the title screen hangs.
// Must come before the library is initialised.
void choose_text_format();

// The pieces of start-up that need no devices, shared with the headless tests.
void create_play_bitmaps();
void build_barrier_strip();
void fill_points_table();
void destroy_play_bitmaps();
