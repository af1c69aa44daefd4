// The one place where the player's input enters a game: read live from the library, or
// played back from a recorded game.
#pragma once

#include <cstdint>

// What the rules read from the mouse in one frame. The paddle reads each once per frame.
// The gamepad plays into the same fields: its stick steers mouse_y, A is the left button and
// B a rightward flick.
struct FrameInput {
    int32_t mouse_y;   // pointer height in screen pixels, as the library reported it
    int32_t mouse_b;   // button bits, bit 0 the left button
    int32_t mickey_x;  // horizontal motion since the previous read, mickeys; right is positive
    int32_t mickey_y;  // vertical motion since the previous read; read but not used by the rules
};

enum InputSource {
    INPUT_LIVE = 0,      // the library: mouse, keyboard state and keyboard buffer
    INPUT_PLAYBACK = 1,  // frame_input as a recording set it; no key is ever down or waiting
};

extern InputSource input_source;
// Live: what the reads of this frame returned, for the recorder to keep. Playback: what they
// return, set by the player of the recording before each frame.
extern FrameInput frame_input;

// A game begins: the devices start again from where the pointer is, the keys from rest.
void start_frame_input();
// The frame's input, each field composed from every device (mouse, keyboard) when live: the
// paddle's height, the buttons held, and the rightward count of the push meter.
int input_mouse_y();
int input_mouse_b();
void input_mouse_mickeys(int* mx, int* my);
// The key state array: key P and Escape during a game, and the keys a screen waits to see
// released.
bool input_key_down(int scancode);
// A mouse button (MOUSE_BUTTON_1 ...) held down; never in playback. For the screens that wait
// for a click's release.
bool input_button_down(int button);
// The window: its close button asks for the quit prompt, losing the focus pauses. In playback
// neither happens.
bool input_close_requested();
bool input_focus_lost();
// The gamepad the player was using went away: the game pauses. Never in playback.
bool input_pad_lost();
// The gamepad's Start (the pause) or Back (the quit prompt) went down. Never in playback.
bool input_pad_pressed(int button);
// The keyboard buffer. In playback nothing waits and readkey answers 0 at once, so a wait for
// a key (the completion box) never blocks a recorded game.
bool input_keypressed();
int input_readkey();
// Ctrl held now (the editor's Ctrl+S, Ctrl+Z ...); never in playback.
bool input_ctrl_held();
// The whole character of the next key (readkey folds one beyond Latin-1 into '^'), and its
// scancode; 0 in playback.
int input_ureadkey(int* scancode);
// Empties the keyboard buffer; true when a press of `scancode` was in it. A key pressed and let
// go between two looks at its state is still seen this way. Never in playback.
bool input_key_typed(int scancode);
// The mouse's height over the picture, 0 to 479, whatever the scale and borders.
int picture_mouse_y();
// The mouse's place across the picture, 0 to 639, likewise (the stage editor points with it).
int picture_mouse_x();
// Empties the keyboard buffer, so that a key typed before counts for nothing: after each frame,
// and as a screen opens or closes. In playback it leaves the buffer alone: the keys in it are
// the watching player's (Space, F11 ...) and belong to the screen that shows the recording.
void input_forget_typed_keys();
