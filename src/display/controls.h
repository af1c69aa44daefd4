// The player's controls: the keys of the keyboard paddle, its top speed, and the mouse's feel.
#pragma once

#include <allegro.h>

// What a key can do in play. Each has two keys, the second one of the left hand.
enum KeyRole {
    ROLE_UP = 0,
    ROLE_UP_TOO,
    ROLE_DOWN,
    ROLE_DOWN_TOO,
    ROLE_LAUNCH,
    ROLE_LAUNCH_TOO,
    ROLE_PUSH,
    ROLE_PUSH_TOO,
    KEY_ROLES,
};

constexpr int NO_KEY = 0;  // a role left without its second key

// The keyboard paddle's top speed, in pixels a frame; it starts at one and grows while held.
constexpr int SLOWEST_KEY_SPEED = 2;
constexpr int DEFAULT_KEY_SPEED = 6;
constexpr int FASTEST_KEY_SPEED = 12;
// Frames a held key takes to add one pixel a frame to the paddle's speed.
constexpr int KEY_SPEED_FRAMES = 8;

// The mouse: the share of a window's 1x feel (one count a pixel of the picture), in percent.
constexpr int LEAST_SENSITIVITY = 25;
constexpr int DEFAULT_SENSITIVITY = 100;
constexpr int MOST_SENSITIVITY = 400;
constexpr int SENSITIVITY_STEP = 25;

struct Controls {
    int keys[KEY_ROLES];  // scancodes, NO_KEY for none
    int key_speed;        // SLOWEST..FASTEST_KEY_SPEED
    int sensitivity;      // LEAST..MOST_SENSITIVITY
    bool inverted;        // the paddle moves against the mouse
};

constexpr Controls DEFAULT_CONTROLS{
    {KEY_UP, KEY_W, KEY_DOWN, KEY_S, KEY_SPACE, NO_KEY, KEY_RIGHT, KEY_D},
    DEFAULT_KEY_SPEED,
    DEFAULT_SENSITIVITY,
    false,
};

// The controls of this run, as the settings give them.
extern Controls controls;

// A key that the game keeps for itself (P, Escape, F11, + and -, the menu and help keys), never
// one of the paddle's.
bool reserved_key(int scancode);
// The role whose key `scancode` is, or KEY_ROLES.
int role_of_key(const Controls& c, int scancode);
