// Wrapped Allegro calls for the headless test binary.
#include "support/fakes.h"

#include <allegro.h>

#include <utility>

#include "base/clock.h"
#include "base/state.h"
#include "base/ticks.h"

namespace fake {

std::vector<SoundCall> sounds;
std::deque<int> keys;
std::deque<int> keys_after_clear;
int mickey_x;
int mickey_y;
int rest_calls;
std::vector<unsigned> rest_ms;
int readkey_on_empty;
std::function<void()> on_rest;
std::function<void()> on_keypressed;
std::function<void()> on_readkey;
std::vector<BrickHit> brick_hits;
std::vector<EffectAdded> effects_added;
int advance_calls;
std::vector<int> retreat_calls;
void (*switch_out)() = nullptr;
void (*switch_in)() = nullptr;
void (*close_button)() = nullptr;
bool displays_faked;
std::vector<DisplayChoice> displays_opened;
int largest_scale;
std::chrono::steady_clock::duration clock_ahead{};

namespace {

struct Hold {
    bool is_key;  // a key of key[], else a bit of mouse_b
    int which;
    int polls_left;
    std::function<void()> meanwhile;
};
std::vector<Hold> holds;

}  // namespace

void hold_key(int scancode, int polls, std::function<void()> meanwhile) {
    key[scancode] = 1;
    holds.push_back({true, scancode, polls, std::move(meanwhile)});
}

void hold_button(int button, int polls, std::function<void()> meanwhile) {
    mouse_b |= button;
    holds.push_back({false, button, polls, std::move(meanwhile)});
}

// The game has looked at a key or button: a hold on it counts down, and at its last poll
// the hand comes off.
void polled(bool is_key, int which) {
    for (size_t i = 0; i < holds.size(); i++) {
        if (holds[i].is_key != is_key || holds[i].which != which || --holds[i].polls_left > 0) continue;
        std::function<void()> meanwhile = std::move(holds[i].meanwhile);
        holds.erase(holds.begin() + static_cast<long>(i));
        if (meanwhile) meanwhile();  // may hold the next key already
        if (is_key)
            key[which] = 0;
        else
            mouse_b &= ~which;
        return;
    }
}

int pads_plugged;
bool poll_fails;
int joystick_installs;

void plug_pad(int buttons) {
    joy[0] = JOYSTICK_INFO{};
    joy[0].flags = JOYFLAG_ANALOGUE | JOYFLAG_SIGNED;
    joy[0].num_sticks = 2;
    for (int s = 0; s < 2; s++) joy[0].stick[s].num_axis = 2;
    joy[0].num_buttons = buttons;
    pads_plugged = 1;
    poll_fails = false;
}

void pull_pad() {
    pads_plugged = 0;
    poll_fails = true;  // the library keeps num_joysticks: only its reads fail
}

void reset() {
    pads_plugged = 0;
    poll_fails = false;
    joystick_installs = 0;
    joy[0] = JOYSTICK_INFO{};
    holds.clear();
    sounds.clear();
    keys.clear();
    keys_after_clear.clear();
    mickey_x = mickey_y = 0;
    rest_calls = 0;
    rest_ms.clear();
    readkey_on_empty = 0;
    on_rest = nullptr;
    on_keypressed = nullptr;
    on_readkey = nullptr;
    brick_hits.clear();
    effects_added.clear();
    advance_calls = 0;
    retreat_calls.clear();
    displays_faked = false;
    displays_opened.clear();
    largest_scale = 0;
}

}  // namespace fake

extern "C" {

int __wrap_play_sample(const SAMPLE* sample, int volume, int pan, int frequency, int loop) {
    fake::sounds.push_back({sample, volume, pan, frequency, loop});
    return 0;
}

void __wrap_get_mouse_mickeys(int* mx, int* my) {
    *mx = fake::mickey_x;
    *my = fake::mickey_y;
    fake::mickey_x = fake::mickey_y = 0;
}

// The pointer put where the game asks, as the X server does it.
void __wrap_position_mouse(int x, int y) {
    mouse_x = x;
    mouse_y = y;
}

int __wrap_keypressed(void) {
    if (fake::on_keypressed) fake::on_keypressed();
    return fake::keys.empty() ? 0 : 1;
}

static int next_key() {
    if (fake::on_readkey) fake::on_readkey();
    if (fake::keys.empty()) {
        fake::readkey_on_empty++;
        return 0;
    }
    int k = fake::keys.front();
    fake::keys.pop_front();
    return k;
}

// As the library does: a character beyond Latin-1 comes back from readkey as '^'.
int __wrap_readkey(void) { return next_key() & 0xFFFF; }

int __wrap_ureadkey(int* scancode) {
    int k = next_key();
    if (scancode) *scancode = (k >> 8) & 0xFF;
    return k >> 16 ? k >> 16 : k & 0xFF;
}

void __wrap_clear_keybuf(void) {
    fake::keys.clear();
    fake::keys.swap(fake::keys_after_clear);
}

int __wrap_set_display_switch_callback(int dir, void (*cb)()) {
    (dir == SWITCH_OUT ? fake::switch_out : fake::switch_in) = cb;
    return 0;
}

int __wrap_set_close_button_callback(void (*cb)()) {
    fake::close_button = cb;
    return 0;
}

int __wrap_install_joystick(int) {
    fake::joystick_installs++;
    num_joysticks = fake::pads_plugged;
    return 0;
}

void __wrap_remove_joystick(void) { num_joysticks = 0; }

int __wrap_poll_joystick(void) { return fake::poll_fails ? -1 : 0; }

void __wrap_rest(unsigned int ms) {
    fake::rest_calls++;
    fake::rest_ms.push_back(ms);
    if (fake::on_rest)
        fake::on_rest();
    else
        tick_counter++;
}

}  // extern "C"

// The game's clock, clock_now(), by its C++ symbol.
extern "C" {
ClockTime __real__Z9clock_nowv();
ClockTime __wrap__Z9clock_nowv() { return __real__Z9clock_nowv() + fake::clock_ahead; }
}

// The display's open_display(const DisplayChoice&) and largest_window_scale(), by their C++
// symbols.
extern "C" {
bool __real__Z12open_displayRK13DisplayChoice(const DisplayChoice& choice);
int __real__Z20largest_window_scalev();
bool __wrap__Z12open_displayRK13DisplayChoice(const DisplayChoice& choice) {
    if (!fake::displays_faked) return __real__Z12open_displayRK13DisplayChoice(choice);
    fake::displays_opened.push_back(choice);
    display_shown = choice;
    return true;
}
int __wrap__Z20largest_window_scalev() {
    return fake::largest_scale > 0 ? fake::largest_scale : __real__Z20largest_window_scalev();
}
}

// The stages calls by their C++ symbols: hit_brick(int, int), add_effect(int, int, int, int),
// advance_stage(), retreat_stage(int); and the input layer's input_key_down(int) and
// input_button_down(int), where the held keys and buttons of fake::hold_* come up.
extern "C" {

void __real__Z9hit_brickii(int col, int row);
bool __real__Z10add_effectiiii(int col, int row, int counter, int kind);
void __real__Z13advance_stagev();
void __real__Z13retreat_stagei(int slot);
bool __real__Z14input_key_downi(int scancode);
bool __real__Z17input_button_downi(int button);

void __wrap__Z9hit_brickii(int col, int row) {
    fake::brick_hits.push_back({col, row, fake::sounds.size()});
    __real__Z9hit_brickii(col, row);
}

bool __wrap__Z10add_effectiiii(int col, int row, int counter, int kind) {
    fake::effects_added.push_back({col, row, counter, kind, fake::brick_hits.size()});
    return __real__Z10add_effectiiii(col, row, counter, kind);
}

void __wrap__Z13advance_stagev() {
    fake::advance_calls++;
    __real__Z13advance_stagev();
}

void __wrap__Z13retreat_stagei(int slot) {
    fake::retreat_calls.push_back(slot);
    __real__Z13retreat_stagei(slot);
}

bool __wrap__Z14input_key_downi(int scancode) {
    fake::polled(true, scancode);
    return __real__Z14input_key_downi(scancode);
}

bool __wrap__Z17input_button_downi(int button) {
    fake::polled(false, button);
    return __real__Z17input_button_downi(button);
}

}  // extern "C"
