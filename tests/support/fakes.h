// Recorded sounds and scripted input for headless tests, through the linker's --wrap.
#pragma once

#include <allegro.h>

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

#include "display/display.h"

struct SoundCall {
    const SAMPLE* sample;
    int volume;
    int pan;
    int frequency;
    int loop;
};

// Calls into the stages code, recorded and then passed on to the real functions.
struct BrickHit {
    int col, row;
    size_t sounds_before;  // fake::sounds.size() when the call was made
};
struct EffectAdded {
    int col, row, counter, kind;
    size_t hits_before;    // fake::brick_hits.size() when the call was made
};

namespace fake {

// A key whose character lies beyond Latin-1: readkey gives '^' for it, ureadkey the character.
inline int wide_key(int character, int scancode) { return character << 16 | scancode << 8 | '^'; }

extern std::vector<SoundCall> sounds;   // every play_sample call, in order
// What readkey (and ureadkey) return next; keypressed sees them. A key is scancode << 8 | the
// Latin-1 character, or wide_key(...) for a character beyond Latin-1.
extern std::deque<int> keys;
// Keys "pressed after" the next clear_keybuf: it empties `keys`, then moves these into it.
extern std::deque<int> keys_after_clear;
extern int mickey_x;                    // what the next get_mouse_mickeys reports, then 0
extern int mickey_y;
extern int rest_calls;                  // rest() calls since the last reset
extern std::vector<unsigned> rest_ms;   // the length each of those asked for, in ms
extern int readkey_on_empty;            // readkey and ureadkey calls that found no key queued
// Runs at every rest(); by default rest() adds one timer tick so waiting loops go on.
extern std::function<void()> on_rest;
// Runs at every keypressed() before it answers: a look at the keyboard buffer.
extern std::function<void()> on_keypressed;
// Runs at every readkey() and ureadkey() before it answers: the time the player takes to press the key.
extern std::function<void()> on_readkey;
extern std::vector<BrickHit> brick_hits;        // every hit_brick call
extern std::vector<EffectAdded> effects_added;  // every add_effect call
extern int advance_calls;                       // advance_stage calls
extern std::vector<int> retreat_calls;          // retreat_stage calls, with their slot
// The callbacks last given to set_display_switch_callback (the headless library keeps none):
// calling them is the window losing or getting the focus.
extern void (*switch_out)();
extern void (*switch_in)();
// The callback last given to set_close_button_callback: calling it is the close button.
extern void (*close_button)();
// While true, open_display opens nothing: it records the choice and shows it as set, so a mode
// change (F11, + and -) can be seen headless. largest_scale, when above 0, is the largest
// window scale the desktop has room for.
extern bool displays_faked;
extern std::vector<DisplayChoice> displays_opened;
extern int largest_scale;
// How far the game's clock (clock_now) runs ahead of the real one. It only grows: the clock is
// a steady one.
extern std::chrono::steady_clock::duration clock_ahead;
inline void let_time_pass(std::chrono::steady_clock::duration how_long) { clock_ahead += how_long; }

// A key or mouse button the player holds: down now, and up again once the game has polled it
// `polls` times through the input layer (input_key_down, input_button_down); `meanwhile` runs
// just before it comes up, as what happens while the player's hand is on it.
void hold_key(int scancode, int polls, std::function<void()> meanwhile = nullptr);
void hold_button(int button, int polls, std::function<void()> meanwhile = nullptr);

// The gamepad: install_joystick finds `pads_plugged` pads (num_joysticks), remove_joystick
// none; poll_joystick fails while `poll_fails`. A test sets joy[0] as it sets key[].
extern int pads_plugged;
extern bool poll_fails;
extern int joystick_installs;  // install_joystick calls since the last reset
// A pad of two sticks (the left one, then the cross) and `buttons` buttons, all at rest.
void plug_pad(int buttons = 8);
void pull_pad();

void reset();

}  // namespace fake
