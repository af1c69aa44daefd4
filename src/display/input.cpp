// The player's input during a game: the devices' values composed into the mouse's fields and
// noted for the recorder, or the recorded values of the frame being played back.
#include "display/input.h"

#include <allegro.h>

#include <algorithm>

#include "base/play_constants.h"
#include "base/state.h"
#include "display/controls.h"
#include "display/display.h"
#include "display/enlarge.h"
#include "display/input_gamepad.h"
#include "display/window_events.h"

InputSource input_source = INPUT_LIVE;
FrameInput frame_input;

namespace {

// A device's say in the frame's input. Each device has one row of DEVICES; the mouse comes first
// and each after it adds to what the rows before gave, or steers the paddle on from there.
struct InputDevice {
    int (*paddle_y)(int y);   // the paddle's height after this device, from the height before it
    int (*buttons)(int b);    // the button bits (MOUSE_BUTTON_1 ...) with this device's added
    int (*push)(int mickeys); // the rightward count toward the push meter, raised by this device
};

// The mouse. Its counts move the paddle: 100 % is one a picture pixel, at every scale and in
// full screen. Where a picture pixel is a screen pixel, at the first sensitivity and upright,
// that is the pointer's height, and the paddle is put there, as it always was. The counts of the
// frame are read here when they move it, and the push takes their rightward part. Heights in
// hundredths of a pixel.
int mouse_steered = -1;
bool counts_taken = false;
int counts_x = 0;
int mouse_mickey_y = 0;

bool pointer_is_paddle() {
    return controls.sensitivity == DEFAULT_SENSITIVITY && !controls.inverted && picture_frame.height <= SCREEN_H_PX;
}

int mouse_paddle_y(int) {
    if (pointer_is_paddle() || mouse_steered < 0) {
        mouse_steered = picture_mouse_y() * DEFAULT_SENSITIVITY;
        return picture_mouse_y();
    }
    get_mouse_mickeys(&counts_x, &mouse_mickey_y);
    counts_taken = true;
    const int motion = mouse_mickey_y * (controls.inverted ? -1 : 1);
    mouse_steered = std::max(0, std::min(mouse_steered + motion * controls.sensitivity,
                                         (SCREEN_H_PX - 1) * DEFAULT_SENSITIVITY));
    return mouse_steered / DEFAULT_SENSITIVITY;
}

int mouse_buttons(int) { return mouse_b; }

int mouse_push(int) {
    if (counts_taken) {
        counts_taken = false;
        return counts_x;
    }
    get_mouse_mickeys(&counts_x, &mouse_mickey_y);
    return counts_x;
}

// The keyboard: keys the player chose, read from the key state (the buffer is the pause's).
bool role_down(int first) {
    return (controls.keys[first] != NO_KEY && key[controls.keys[first]]) ||
           (controls.keys[first + 1] != NO_KEY && key[controls.keys[first + 1]]);
}

// The keys steer the paddle from the height before them until that height moves (the mouse
// leads again); let go, the paddle stays where they left it. Heights and speeds in eighths of
// a pixel.
constexpr int KEY_STEP_PARTS = 8;
int key_height_seen = -1;
int key_steered = -1;  // -1: not steering
int key_speed_parts = 0;
int key_way = 0;  // 1 down, -1 up, 0 neither

int keyboard_paddle_y(int y) {
    if (y != key_height_seen) key_steered = -1;
    key_height_seen = y;
    const int way = (role_down(ROLE_DOWN) ? 1 : 0) - (role_down(ROLE_UP) ? 1 : 0);
    if (way != key_way) key_speed_parts = 0;  // let go, or the other way: from rest again
    key_way = way;
    if (way != 0) {
        key_speed_parts = key_speed_parts == 0 ? KEY_STEP_PARTS : key_speed_parts + KEY_STEP_PARTS / KEY_SPEED_FRAMES;
        key_speed_parts = std::min(key_speed_parts, controls.key_speed * KEY_STEP_PARTS);
        if (key_steered < 0) key_steered = y * KEY_STEP_PARTS;
        key_steered = std::max(0, std::min(key_steered + way * key_speed_parts, (SCREEN_H_PX - 1) * KEY_STEP_PARTS));
    }
    return key_steered < 0 ? y : key_steered / KEY_STEP_PARTS;
}

int keyboard_buttons(int b) { return role_down(ROLE_LAUNCH) ? b | MOUSE_BUTTON_1 : b; }

int keyboard_push(int mickeys) { return role_down(ROLE_PUSH) ? std::max(mickeys, FULL_FLICK_MICKEYS) : mickeys; }

// The gamepad: its stick steers on from where the others left the paddle; A and B as Space and
// Right. Its buttons are the frame's first look at it.
int pad_paddle_y(int y) { return pad_steered_y(y, FIELD_BOTTOM - paddle_height); }

int pad_buttons(int b) {
    look_at_pad();
    return pad_button_held(PAD_BUTTON_A) ? b | MOUSE_BUTTON_1 : b;
}

int pad_push(int mickeys) { return pad_button_held(PAD_BUTTON_B) ? std::max(mickeys, PAD_PUSH_MICKEYS) : mickeys; }

constexpr InputDevice DEVICES[] = {
    {mouse_paddle_y, mouse_buttons, mouse_push},
    {keyboard_paddle_y, keyboard_buttons, keyboard_push},
    {pad_paddle_y, pad_buttons, pad_push},
};

}  // namespace

void start_frame_input() {
    mouse_steered = -1;
    counts_taken = false;
    key_height_seen = -1;
    key_steered = -1;
    key_speed_parts = 0;
    key_way = 0;
}

int input_mouse_y() {
    if (input_source == INPUT_LIVE) {
        frame_input.mouse_y = 0;
        for (const InputDevice& device : DEVICES) frame_input.mouse_y = device.paddle_y(frame_input.mouse_y);
    }
    return frame_input.mouse_y;
}

int input_mouse_b() {
    if (input_source == INPUT_LIVE) {
        frame_input.mouse_b = 0;
        for (const InputDevice& device : DEVICES) frame_input.mouse_b = device.buttons(frame_input.mouse_b);
    }
    return frame_input.mouse_b;
}

void input_mouse_mickeys(int* mx, int* my) {
    if (input_source == INPUT_LIVE) {
        frame_input.mickey_x = 0;
        for (const InputDevice& device : DEVICES) frame_input.mickey_x = device.push(frame_input.mickey_x);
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

bool input_ctrl_held() { return input_source == INPUT_LIVE && (key_shifts & KB_CTRL_FLAG) != 0; }

int input_ureadkey(int* scancode) {
    if (input_source == INPUT_PLAYBACK) return *scancode = 0;
    return ureadkey(scancode);
}

int picture_mouse_y() {
    const int y = picture_coordinate(mouse_y - picture_frame.top, picture_frame.height, SCREEN_H_PX);
    return std::max(0, std::min(y, SCREEN_H_PX - 1));
}

int picture_mouse_x() {
    const int x = picture_coordinate(mouse_x - picture_frame.left, picture_frame.width, SCREEN_W_PX);
    return std::max(0, std::min(x, SCREEN_W_PX - 1));
}

void input_forget_typed_keys() {
    if (input_source != INPUT_PLAYBACK) clear_keybuf();
}

bool input_key_typed(int scancode) {
    if (input_source == INPUT_PLAYBACK) return false;
    // No more than the buffer holds: a headless player's buffer never runs dry.
    constexpr int KEY_BUFFER_KEYS = 64;
    bool typed = false;
    for (int n = 0; n < KEY_BUFFER_KEYS && keypressed(); n++) typed = (readkey() >> 8) == scancode || typed;
    return typed;
}
