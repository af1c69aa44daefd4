// The controls of this run and the keys the game keeps for itself.
#include "display/controls.h"

Controls controls = DEFAULT_CONTROLS;

bool reserved_key(int scancode) {
    switch (scancode) {
    case KEY_P: case KEY_ESC: case KEY_F11: case KEY_F1: case KEY_F2: case KEY_M:
    case KEY_PLUS_PAD: case KEY_MINUS_PAD: case KEY_EQUALS: case KEY_MINUS: case KEY_ENTER:
        return true;
    default:
        return scancode <= NO_KEY || scancode >= KEY_MAX;
    }
}

int role_of_key(const Controls& c, int scancode) {
    for (int role = 0; role < KEY_ROLES; role++)
        if (c.keys[role] == scancode) return role;
    return KEY_ROLES;
}
