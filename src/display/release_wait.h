// Waiting for the player's hand to come off a key or button.
#pragma once

// Waits until the key or every mouse button is up, looking again every fraction of a
// millisecond: no tick is taken (a hand on a key is no play time) and no core is spun.
void wait_until_key_up(int scancode);
void wait_until_buttons_up();
