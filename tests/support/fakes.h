// Recorded sounds and scripted input for headless tests, through the linker's --wrap.
#pragma once

#include <allegro.h>

#include <deque>
#include <functional>
#include <vector>

struct SoundCall {
    const SAMPLE* sample;
    int volume;
    int pan;
    int frequency;
    int loop;
};

namespace fake {

extern std::vector<SoundCall> sounds;   // every play_sample call, in order
extern std::deque<int> keys;            // what readkey returns next (keypressed sees them)
// Keys "pressed after" the next clear_keybuf: it empties `keys`, then moves these into it.
extern std::deque<int> keys_after_clear;
extern int mickey_x;                    // what the next get_mouse_mickeys reports, then 0
extern int mickey_y;
extern int rest_calls;                  // rest() calls since the last reset
extern int readkey_on_empty;            // readkey calls that found no key queued
// Runs at every rest(); by default rest() adds one timer tick so waiting loops go on.
extern std::function<void()> on_rest;

void reset();

}  // namespace fake
