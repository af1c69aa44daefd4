// The queue of the player's input events: every screen takes its keys, clicks and the
// window's news from here, never from the devices. The input layer fills it once a pass.
#pragma once

#include <cstdint>

enum EventKind : uint8_t {
    EVENT_KEY = 0,      // a key entered the keyboard buffer: scancode and character
    EVENT_BUTTON,       // a mouse button went down at (x, y)
    EVENT_BUTTON_UP,    // a mouse button came up at (x, y)
    EVENT_WHEEL,        // the wheel turned `steps` notches, positive away from the player
    EVENT_CLOSE,        // the window's close button
    EVENT_FOCUS_LOST,   // the player switched to another window
};

struct InputEvent {
    EventKind kind;
    int scancode;   // EVENT_KEY: the library's KEY_... code
    int character;  // EVENT_KEY: the typed character (Unicode), 0 for none
    int button;     // EVENT_BUTTON(_UP): MOUSE_BUTTON_1, _2 or _3
    int x, y;       // the pointer over the 640 x 480 picture when the event was gathered
    int steps;      // EVENT_WHEEL
};

constexpr int EVENT_QUEUE_SIZE = 64;  // a pass never gathers more; the rest waits a pass

// D_PostEvent: puts an event at the end of the queue; dropped when the queue is full.
void post_event(const InputEvent& event);
// The oldest event waiting, taken off the queue; false when none waits.
bool take_event(InputEvent* event);
// The oldest event waiting, left on the queue.
bool peek_event(InputEvent* event);
void forget_events();

// What a look gathers: the keyboard buffer, the mouse (buttons and wheel), the window's news.
enum Gather { GATHER_KEYS = 1, GATHER_MOUSE = 2, GATHER_WINDOW = 4, GATHER_ALL = 7 };
// One look at the library: the keyboard buffer (every key in it), the mouse buttons (their
// state and every press and release since the last look, however short), the wheel, the close
// button and the focus; and the gamepad's presses, as keys, whatever `what` says. Leaving a
// part out leaves it to the design's own readers.
void gather_events(int what = GATHER_ALL);
// A screen opens: the queue is emptied, and of what came before, keys typed (GATHER_KEYS in
// `what`) and buttons held (GATHER_MOUSE) count for nothing; a held button left out of `what`
// counts as pressed now.
void start_events(int what = GATHER_ALL);
// Installs the mouse callback that catches presses and releases between two looks.
void watch_mouse_buttons();

// For a screen that answers only a click: gathers the mouse, true when the left button went
// down since the last look, or the gamepad's A. The mouse's events are used up.
bool take_left_click();

// A key or button that closed something is swallowed until it is up again, so it never acts
// on what lies under it. Releases are looked at once a gather.
void swallow_key_until_up(int scancode);
void swallow_buttons_until_up();
bool swallowing();
