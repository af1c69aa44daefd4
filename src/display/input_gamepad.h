// The gamepad, through the library's joystick: the input layer alone looks at it. A pad
// plugged in later is found, one pulled out is let go; without a pad nothing changes.
#pragma once

#include "base/play_constants.h"

constexpr int PAD_DEAD_ZONE = 24;        // of the stick's 128 either way: a stick at rest
constexpr int PAD_TOP_STEP = 6;          // paddle pixels a frame with the stick full over
constexpr int PAD_PUSH_MICKEYS = FULL_FLICK_MICKEYS;  // B charges the push as the fullest flick
// The buttons in the order Linux gives a common pad's: A, B, X, Y, the shoulders, Back, Start.
constexpr int PAD_BUTTON_A = 0, PAD_BUTTON_B = 1, PAD_BUTTON_BACK = 6, PAD_BUTTON_START = 7;
constexpr int PAD_LOOK_EVERY_MS = 1000;  // how often a pad plugged in or pulled out is looked for

// At start-up: silent, and nothing changes, without a pad or without joystick support.
void start_gamepad();
// One poll of the pad, and once in PAD_LOOK_EVERY_MS a look for a pad come or gone. Never waits.
void look_at_pad();
bool pad_present();
// The paddle's height: the pointer's, until the stick moves it; the pointer takes it back
// once the mouse moves. The result stays in FIELD_TOP..lowest.
int pad_steered_y(int pointer_y, int lowest);
// A button held for play. A press that answered a screen counts only once it is let go.
bool pad_button_held(int button);
// In play: Start went down since last asked (the pause), or Back (the quit prompt).
bool take_pad_press(int button);
// The pad's news for the screens, as keys, once a press: its directions as the arrows, A and
// Start as Enter, B and Back as Escape.
void post_pad_events();
// A screen opens: the presses from before count for nothing.
void forget_pad_presses();
// True once after the pad the player was using went away.
bool take_pad_loss();
