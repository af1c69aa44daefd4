// Bringing the program up and taking it down.
#pragma once

#include <cstddef>

#include "shell/command_line.h"

void start_up(const CommandLine& line);
void shut_down();

// Start-up without a display or devices, for playing recorded games back: the resource file,
// the play bitmaps and a memory bitmap for the screen; no timer, sound, keyboard or mouse.
// False, with the reason in `message`, when that fails.
bool start_up_headless(char* message, size_t size);
// The same with the resource file found as load_resources_from finds it beside `installed`.
bool start_up_headless_from(const char* installed, char* message, size_t size);

// The resource file found (see load_resources_from, with this program's installed data
// folder), read and checked; false with the reason in `message`.
bool load_resources(char* message, size_t size);
// The palette, the play bitmaps, the barrier strip, the font and the points table.
bool set_up_play_bitmaps();

// Every text is 8-bit ASCII. Names in the score file are raw bytes: read as UTF-8, a stray
// lead byte sends the library's text formatting past the name and the title screen hangs.
// Must come before the library is initialised.
void choose_text_format();

// The pieces of start-up that need no devices, shared with the headless tests.

// Finds the data (the working folder when it holds quelbstuff.dat, else the folder `installed`)
// and loads the resource file into `resources`. False, with a message naming the file as it
// was looked for, when it is missing, damaged or incomplete.
bool load_resources_from(const char* installed, char* message, size_t message_size);
void create_play_bitmaps();
void build_barrier_strip();
void destroy_play_bitmaps();
