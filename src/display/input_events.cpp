// The input event queue and its one filler, which alone reads the library's keyboard buffer,
// mouse buttons and window news for the screens.
#include "display/input_events.h"

#include <allegro.h>

#include <atomic>

#include "base/play_constants.h"

#include "display/display.h"
#include "display/input_gamepad.h"
#include "display/input.h"
#include "display/window_events.h"

namespace {

InputEvent queue[EVENT_QUEUE_SIZE];
int head, count;

int buttons_before;   // mouse_b at the last look
int wheel_before;     // mouse_z at the last look
int swallowed_key;    // a scancode dropped until its key is up, 0 for none
bool buttons_swallowed;
// Presses and releases seen by the library's mouse callback on its own thread since the last
// look: a click quicker than the gap between two looks still counts, press and release.
std::atomic<int> presses{0}, releases{0};

constexpr int BUTTONS[] = {MOUSE_BUTTON_1, MOUSE_BUTTON_2, MOUSE_BUTTON_3};

void on_mouse_event(int flags) {
    if (flags & MOUSE_FLAG_LEFT_DOWN) presses |= MOUSE_BUTTON_1;
    if (flags & MOUSE_FLAG_RIGHT_DOWN) presses |= MOUSE_BUTTON_2;
    if (flags & MOUSE_FLAG_MIDDLE_DOWN) presses |= MOUSE_BUTTON_3;
    if (flags & MOUSE_FLAG_LEFT_UP) releases |= MOUSE_BUTTON_1;
    if (flags & MOUSE_FLAG_RIGHT_UP) releases |= MOUSE_BUTTON_2;
    if (flags & MOUSE_FLAG_MIDDLE_UP) releases |= MOUSE_BUTTON_3;
}
END_OF_FUNCTION(on_mouse_event)

// The screens read the player even while a recorded game plays back into the rules.
bool key_held(int scancode) { return input_source == INPUT_LIVE ? input_key_down(scancode) : key[scancode] != 0; }

InputEvent pointer_event(EventKind kind) {
    InputEvent event{};
    event.kind = kind;
    event.x = picture_mouse_x();
    event.y = picture_mouse_y();
    return event;
}

void gather_keys() {
    while (count < EVENT_QUEUE_SIZE && keypressed()) {
        InputEvent event = pointer_event(EVENT_KEY);
        event.character = ureadkey(&event.scancode);
        if (event.scancode == swallowed_key) continue;
        post_event(event);
    }
}

void gather_buttons() {
    const int buttons = mouse_b;
    const int caught_down = presses.exchange(0), caught_up = releases.exchange(0);
    const int pressed = (buttons & ~buttons_before) | caught_down;
    // A press and release both caught since the last look: a whole click, even if the button
    // reads up again now.
    const int released = (buttons_before & ~buttons) | (caught_up & (pressed | buttons_before));
    buttons_before = buttons;
    if (buttons_swallowed) {
        if (buttons == 0) buttons_swallowed = false;
        return;
    }
    for (int button : BUTTONS) {
        InputEvent event = pointer_event(EVENT_BUTTON);
        event.button = button;
        if (pressed & button) post_event(event);
        event.kind = EVENT_BUTTON_UP;
        if (released & button) post_event(event);
    }
}

}  // namespace

void post_event(const InputEvent& event) {
    if (count == EVENT_QUEUE_SIZE) return;
    queue[(head + count) % EVENT_QUEUE_SIZE] = event;
    count++;
}

bool take_event(InputEvent* event) {
    if (!peek_event(event)) return false;
    head = (head + 1) % EVENT_QUEUE_SIZE;
    count--;
    return true;
}

bool peek_event(InputEvent* event) {
    if (count == 0) return false;
    *event = queue[head];
    return true;
}

void forget_events() { head = count = 0; }

void gather_events(int what) {
    if (swallowed_key && !key_held(swallowed_key)) swallowed_key = 0;
    if (what & GATHER_KEYS) gather_keys();
    if (what & GATHER_MOUSE) gather_buttons();
    if ((what & GATHER_MOUSE) && mouse_z != wheel_before) {
        InputEvent event = pointer_event(EVENT_WHEEL);
        event.steps = mouse_z - wheel_before;
        wheel_before = mouse_z;
        post_event(event);
    }
    post_pad_events();
    if (!(what & GATHER_WINDOW)) return;
    if (take_close_request()) post_event(pointer_event(EVENT_CLOSE));
    if (take_focus_loss()) post_event(pointer_event(EVENT_FOCUS_LOST));
}

void start_events(int what) {
    watch_mouse_buttons();
    forget_events();
    forget_pad_presses();
    if (what & GATHER_KEYS) clear_keybuf();
    presses = 0;
    releases = 0;
    // A button still held from before must be let go first, or it counts as pressed now.
    buttons_before = (what & GATHER_MOUSE) ? mouse_b : 0;
    buttons_swallowed = buttons_before != 0;
    wheel_before = mouse_z;
}

void watch_mouse_buttons() { mouse_callback = on_mouse_event; }

void swallow_key_until_up(int scancode) { swallowed_key = scancode; }

void swallow_buttons_until_up() { buttons_swallowed = true; }

bool swallowing() { return swallowed_key != 0 || buttons_swallowed; }

bool take_left_click() {
    gather_events(GATHER_MOUSE);
    bool clicked = false;
    for (InputEvent event; take_event(&event);)
        clicked = clicked || (event.kind == EVENT_BUTTON && event.button == MOUSE_BUTTON_1) ||
                  (event.kind == EVENT_KEY && event.scancode == KEY_ENTER);  // the gamepad's A
    return clicked;
}
