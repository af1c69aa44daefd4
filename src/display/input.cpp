// The player's input during a game: the devices' values composed into the mouse's fields and
// noted for the recorder, or the recorded values of the frame being played back.
#include "display/input.h"

#include <allegro.h>

#include <algorithm>

#include "base/play_constants.h"
#include "base/state.h"
#include "display/controls.h"
#include "display/display.h"
#include "display/window_events.h"

InputSource input_source = INPUT_LIVE;
FrameInput frame_input;

namespace {

// A device's say in the frame's input. Each device has one row of DEVICES; the mouse comes first
// and the others add to it or move the paddle on from where it is.
struct InputDevice {
    int (*paddle_y)(int y);  // the paddle's height after this device, from the height before it
    int (*buttons)();        // MOUSE_BUTTON_1 ... bits the device holds down
    int (*push)();           // its rightward count toward the push meter, in mickeys
};

// The height the devices left the paddle at in the last frame, in the picture's pixels.
int paddle_aim = -1;

// The mouse: the pointer's height as the library reports it, whenever the pointer has moved.
int mouse_pointer_seen = -1;

int mouse_paddle_y(int y) {
    const int pointer = picture_mouse_y();
    if (pointer != mouse_pointer_seen) y = pointer;
    mouse_pointer_seen = pointer;
    return y;
}

int mouse_buttons() { return mouse_b; }

int mouse_mickey_y = 0;

int mouse_push() {
    int x = 0;
    get_mouse_mickeys(&x, &mouse_mickey_y);
    return x;
}

// The keyboard: keys the player chose, read from the key state (the buffer is the pause's).
bool role_down(int first) {
    return (controls.keys[first] != NO_KEY && key[controls.keys[first]]) ||
           (controls.keys[first + 1] != NO_KEY && key[controls.keys[first + 1]]);
}

// Eighths of a pixel the paddle has gone beyond whole pixels, and its speed in eighths a frame.
constexpr int KEY_STEP_PARTS = 8;
int key_speed_parts = 0;
int key_parts = 0;
int key_way = 0;  // 1 down, -1 up, 0 neither

int keyboard_paddle_y(int y) {
    const int way = (role_down(ROLE_DOWN) ? 1 : 0) - (role_down(ROLE_UP) ? 1 : 0);
    if (way != key_way) {  // let go, or the other way: from rest again
        key_way = way;
        key_speed_parts = 0;
        key_parts = 0;
    }
    if (way == 0) return y;
    key_speed_parts = key_speed_parts == 0 ? KEY_STEP_PARTS : key_speed_parts + KEY_STEP_PARTS / KEY_SPEED_FRAMES;
    key_speed_parts = std::min(key_speed_parts, controls.key_speed * KEY_STEP_PARTS);
    const int lowest = (SCREEN_H_PX - 1) * KEY_STEP_PARTS;
    const int parts = std::max(0, std::min(y * KEY_STEP_PARTS + key_parts + way * key_speed_parts, lowest));
    key_parts = parts % KEY_STEP_PARTS;
    return parts / KEY_STEP_PARTS;
}

int keyboard_buttons() { return role_down(ROLE_LAUNCH) ? MOUSE_BUTTON_1 : 0; }

int keyboard_push() { return role_down(ROLE_PUSH) ? FULL_FLICK_MICKEYS : 0; }

constexpr InputDevice DEVICES[] = {
    {mouse_paddle_y, mouse_buttons, mouse_push},
    {keyboard_paddle_y, keyboard_buttons, keyboard_push},
};

}  // namespace

void start_frame_input() {
    paddle_aim = -1;
    mouse_pointer_seen = -1;
    key_speed_parts = 0;
    key_parts = 0;
    key_way = 0;
}

int input_mouse_y() {
    if (input_source == INPUT_LIVE) {
        for (const InputDevice& device : DEVICES) paddle_aim = device.paddle_y(paddle_aim);
        frame_input.mouse_y = paddle_aim;
    }
    return frame_input.mouse_y;
}

int input_mouse_b() {
    if (input_source == INPUT_LIVE) {
        frame_input.mouse_b = 0;
        for (const InputDevice& device : DEVICES) frame_input.mouse_b |= device.buttons();
    }
    return frame_input.mouse_b;
}

void input_mouse_mickeys(int* mx, int* my) {
    if (input_source == INPUT_LIVE) {
        frame_input.mickey_x = 0;
        for (const InputDevice& device : DEVICES) frame_input.mickey_x += device.push();
        frame_input.mickey_y = mouse_mickey_y;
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

bool input_keypressed() {
    if (input_source == INPUT_PLAYBACK) return false;
    return keypressed() != 0;
}

int input_readkey() {
    if (input_source == INPUT_PLAYBACK) return 0;
    return readkey();
}

bool input_key_typed(int scancode) {
    if (input_source == INPUT_PLAYBACK) return false;
    // No more than the buffer holds: a headless player's buffer never runs dry.
    constexpr int KEY_BUFFER_KEYS = 64;
    bool typed = false;
    for (int n = 0; n < KEY_BUFFER_KEYS && keypressed(); n++) typed = (readkey() >> 8) == scancode || typed;
    return typed;
}
