// The player's input during a game: the library's values, passed on unchanged and noted for
// the recorder, or the recorded values of the frame being played back.
#include "display/input.h"

#include <allegro.h>

#include <algorithm>

#include "base/play_constants.h"
#include "base/state.h"
#include "display/display.h"
#include "display/gamepad.h"
#include "display/window_events.h"

InputSource input_source = INPUT_LIVE;
FrameInput frame_input;

int input_mouse_y() {
    if (input_source == INPUT_LIVE) frame_input.mouse_y = pad_steered_y(picture_mouse_y(), FIELD_BOTTOM - paddle_height);
    return frame_input.mouse_y;
}

int input_mouse_b() {
    if (input_source == INPUT_LIVE) {
        look_at_pad();  // the frame's first read of the player
        frame_input.mouse_b = mouse_b | (pad_button_held(PAD_BUTTON_A) ? MOUSE_BUTTON_1 : 0);
    }
    return frame_input.mouse_b;
}

void input_mouse_mickeys(int* mx, int* my) {
    if (input_source == INPUT_LIVE) {
        int x = 0;
        int y = 0;
        get_mouse_mickeys(&x, &y);
        if (pad_button_held(PAD_BUTTON_B)) x = std::max(x, PAD_PUSH_MICKEYS);
        frame_input.mickey_x = x;
        frame_input.mickey_y = y;
    }
    *mx = frame_input.mickey_x;
    *my = frame_input.mickey_y;
}

// Pauses and the quit prompt change nothing in play, so a recording keeps only where the game
// ended; the keys themselves are not played back.
bool input_key_down(int scancode) {
    if (input_source == INPUT_PLAYBACK) return false;
    return key[scancode] != 0;
}

bool input_button_down(int button) {
    if (input_source == INPUT_PLAYBACK) return false;
    return (mouse_b & button) != 0;
}

bool input_close_requested() { return input_source == INPUT_LIVE && take_close_request(); }

bool input_focus_lost() { return input_source == INPUT_LIVE && take_focus_loss(); }

bool input_pad_lost() { return input_source == INPUT_LIVE && take_pad_loss(); }

bool input_pad_pressed(int button) { return input_source == INPUT_LIVE && take_pad_press(button); }

bool input_keypressed() {
    if (input_source == INPUT_PLAYBACK) return false;
    return keypressed() != 0;
}

int input_readkey() {
    if (input_source == INPUT_PLAYBACK) return 0;
    return readkey();
}

int input_ureadkey(int* scancode) {
    if (input_source == INPUT_PLAYBACK) return *scancode = 0;
    return ureadkey(scancode);
}

bool input_key_typed(int scancode) {
    if (input_source == INPUT_PLAYBACK) return false;
    // No more than the buffer holds: a headless player's buffer never runs dry.
    constexpr int KEY_BUFFER_KEYS = 64;
    bool typed = false;
    for (int n = 0; n < KEY_BUFFER_KEYS && keypressed(); n++) typed = (readkey() >> 8) == scancode || typed;
    return typed;
}
