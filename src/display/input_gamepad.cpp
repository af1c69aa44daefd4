// The gamepad: its stick and buttons for play, its presses as keys for the screens, and the
// look for pads plugged in or pulled out.
#include "display/input_gamepad.h"

#include <allegro.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "base/clock.h"
#include "base/state.h"
#include "display/input_events.h"

namespace {

constexpr int STICK_FULL = 128;    // the library's reading at the stick's end
constexpr int SUBPIXELS = 256;     // the steered height is kept in 1/256 pixel
constexpr int LINUX_PADS = 8;      // /dev/input/js0 ... js7, as the library opens them

enum PadKey { PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT, PAD_A, PAD_B, PAD_BACK, PAD_START, PAD_KEYS };
struct PadKeyAnswer {
    int scancode, character;
};
constexpr PadKeyAnswer PAD_KEY_ANSWERS[PAD_KEYS] = {
    {KEY_UP, 0}, {KEY_DOWN, 0},         {KEY_LEFT, 0}, {KEY_RIGHT, 0},
    {KEY_ENTER, '\r'}, {KEY_ESC, 27}, {KEY_ESC, 27}, {KEY_ENTER, '\r'},
};
constexpr int PAD_KEY_BUTTONS[PAD_KEYS] = {-1, -1, -1, -1, PAD_BUTTON_A, PAD_BUTTON_B, PAD_BUTTON_BACK, PAD_BUTTON_START};
// A direction held on the stick or the cross is pressed again and again, as a held arrow key
// types again, so a long list is gone through without a press for each row; buttons once.
constexpr std::chrono::milliseconds REPEAT_DELAY{400}, REPEAT_EVERY{80};
bool repeats(int k) { return PAD_KEY_BUTTONS[k] < 0; }

bool installed;          // install_joystick succeeded
bool present;            // a pad answers
bool used;               // the pad present has been pressed or moved
bool lost;               // the pad in use went away, not yet asked about
int hat_stick = -1;      // a second stick that rested centred when the pad was found: the pad's cross
int linux_nodes = -1;    // pads the system showed at the last look
ClockTime next_look;
bool held_before[PAD_KEYS];  // at the last poll
bool pressed[PAD_KEYS];      // went down since it was last taken
bool swallowed[PAD_KEYS];    // a press that answered a screen, until let go
ClockTime next_repeat[PAD_KEYS];  // a held direction's next press
int steered = -1;          // 1/256 pixel; -1 while the pointer leads
int pointer_before = -1;

int linux_pad_nodes() {
    int nodes = 0;
    for (int n = 0; n < LINUX_PADS; n++) {
        char path[32];
        std::snprintf(path, sizeof path, "/dev/input/js%d", n);
        struct stat info;
        if (stat(path, &info) == 0) nodes++;
    }
    return nodes;
}

bool centred(const JOYSTICK_STICK_INFO& stick) {
    for (int a = 0; a < stick.num_axis; a++)
        if (std::abs(stick.axis[a].pos) > PAD_DEAD_ZONE) return false;
    return stick.num_axis == 2;
}

void find_pad() {
    present = installed && num_joysticks > 0 && poll_joystick() == 0;
    used = false;
    hat_stick = -1;
    if (present)
        for (int s = joy[0].num_sticks - 1; s > 0 && hat_stick < 0; s--)
            if (centred(joy[0].stick[s])) hat_stick = s;
    for (int k = 0; k < PAD_KEYS; k++) held_before[k] = pressed[k] = swallowed[k] = false;
}

void let_pad_go() {
    if (present && used) lost = true;
    present = false;
}

void install_pad() {
    if (installed) remove_joystick();
    installed = install_joystick(JOY_TYPE_AUTODETECT) == 0;
    find_pad();
}

bool linux_driver() { return joystick_driver && joystick_driver->id == JOY_TYPE_LINUX_ANALOGUE; }

// The library on Linux says nothing when a pad is pulled out: its readings stand still. The
// system's device files say it, and a new one says a pad came.
void look_for_change() {
    if (!present) {
        install_pad();
        linux_nodes = linux_driver() ? linux_pad_nodes() : -1;
        return;
    }
    if (!linux_driver()) return;
    const int nodes = linux_pad_nodes();
    if (nodes == linux_nodes) return;
    if (nodes < num_joysticks) let_pad_go();
    const bool was_used = used;
    install_pad();
    used = was_used && present;
    linux_nodes = linux_driver() ? linux_pad_nodes() : -1;
}

int vertical(const JOYSTICK_STICK_INFO& stick) { return stick.num_axis > 1 ? stick.axis[1].pos : 0; }

// The stick's tilt past the dead zone, scaled so the end gives PAD_TOP_STEP, in 1/256 pixel.
int paddle_speed() {
    if (!present) return 0;
    int pos = vertical(joy[0].stick[0]);
    if (hat_stick > 0 && std::abs(vertical(joy[0].stick[hat_stick])) > std::abs(pos))
        pos = vertical(joy[0].stick[hat_stick]);
    const int over = std::abs(pos) - PAD_DEAD_ZONE;
    if (over <= 0) return 0;
    const int speed = std::min(over, STICK_FULL - PAD_DEAD_ZONE) * PAD_TOP_STEP * SUBPIXELS /
                      (STICK_FULL - PAD_DEAD_ZONE);
    return pos < 0 ? -speed : speed;
}

bool toward(int stick_axis_pos, bool low_end) {
    return low_end ? stick_axis_pos < -STICK_FULL / 2 : stick_axis_pos > STICK_FULL / 2;
}

bool key_held(int k) {
    if (!present) return false;
    const JOYSTICK_INFO& pad = joy[0];
    const int b = PAD_KEY_BUTTONS[k];
    if (b >= 0) return b < pad.num_buttons && pad.button[b].b;
    const int axis = (k == PAD_UP || k == PAD_DOWN) ? 1 : 0;
    const bool low_end = k == PAD_UP || k == PAD_LEFT;
    for (int s : {0, hat_stick})
        if (s >= 0 && axis < pad.stick[s].num_axis && toward(pad.stick[s].axis[axis].pos, low_end)) return true;
    return false;
}

void note_use() {
    if (paddle_speed() != 0) used = true;
    const ClockTime now = clock_now();
    for (int k = 0; k < PAD_KEYS; k++) {
        const bool held = key_held(k);
        if (held) used = true;
        if (held && !held_before[k]) {
            pressed[k] = true;
            next_repeat[k] = now + REPEAT_DELAY;
        } else if (held && repeats(k) && now >= next_repeat[k]) {
            pressed[k] = true;
            next_repeat[k] = now + REPEAT_EVERY;
        }
        if (!held) swallowed[k] = false;
        held_before[k] = held;
    }
}

}  // namespace

void start_gamepad() {
    steered = pointer_before = -1;
    install_pad();
    linux_nodes = linux_driver() ? linux_pad_nodes() : -1;
    next_look = clock_now() + std::chrono::milliseconds(PAD_LOOK_EVERY_MS);
}

void look_at_pad() {
    if (clock_now() >= next_look) {
        next_look = clock_now() + std::chrono::milliseconds(PAD_LOOK_EVERY_MS);
        look_for_change();
    }
    if (!present) return;
    if (num_joysticks == 0 || poll_joystick() != 0) {
        let_pad_go();
        return;
    }
    note_use();
}

bool pad_present() { return present; }

int pad_steered_y(int pointer_y, int lowest) {
    if (pointer_y != pointer_before) steered = -1;  // the mouse moved: it leads again
    pointer_before = pointer_y;
    const int speed = paddle_speed();
    if (speed == 0 && steered < 0) return pointer_y;
    if (steered < 0) steered = std::max(FIELD_TOP, std::min(pointer_y, lowest)) * SUBPIXELS;
    steered = std::max(FIELD_TOP * SUBPIXELS, std::min(steered + speed, lowest * SUBPIXELS));
    return steered / SUBPIXELS;
}

bool pad_button_held(int button) {
    const int k = button == PAD_BUTTON_A ? PAD_A : PAD_B;
    return key_held(k) && !swallowed[k];
}

bool take_pad_press(int button) {
    const int k = button == PAD_BUTTON_START ? PAD_START : PAD_BACK;
    const bool was = pressed[k];
    pressed[k] = false;
    return was;
}

void forget_pad_presses() {
    for (bool& p : pressed) p = false;
}

void post_pad_events() {
    look_at_pad();
    for (int k = 0; k < PAD_KEYS; k++) {
        if (pressed[k]) {
            pressed[k] = false;
            InputEvent event{};
            event.kind = EVENT_KEY;
            event.scancode = PAD_KEY_ANSWERS[k].scancode;
            event.character = PAD_KEY_ANSWERS[k].character;
            post_event(event);
            swallowed[k] = true;
        }
    }
}

bool take_pad_loss() {
    const bool was = lost;
    lost = false;
    return was;
}
