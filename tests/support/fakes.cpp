// Wrapped Allegro calls for the headless test binary.
#include "support/fakes.h"

#include "base/state.h"
#include "base/ticks.h"

namespace fake {

std::vector<SoundCall> sounds;
std::deque<int> keys;
std::deque<int> keys_after_clear;
int mickey_x;
int mickey_y;
int rest_calls;
int readkey_on_empty;
std::function<void()> on_rest;
std::function<void()> on_readkey;
std::vector<BrickHit> brick_hits;
std::vector<EffectAdded> effects_added;
int advance_calls;
std::vector<int> retreat_calls;

void reset() {
    sounds.clear();
    keys.clear();
    keys_after_clear.clear();
    mickey_x = mickey_y = 0;
    rest_calls = 0;
    readkey_on_empty = 0;
    on_rest = nullptr;
    on_readkey = nullptr;
    brick_hits.clear();
    effects_added.clear();
    advance_calls = 0;
    retreat_calls.clear();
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

int __wrap_keypressed(void) { return fake::keys.empty() ? 0 : 1; }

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

void __wrap_rest(unsigned int) {
    fake::rest_calls++;
    if (fake::on_rest)
        fake::on_rest();
    else
        tick_counter++;
}

}  // extern "C"

// The stages calls by their C++ symbols: hit_brick(int, int), add_effect(int, int, int, int),
// advance_stage(), retreat_stage(int).
extern "C" {

void __real__Z9hit_brickii(int col, int row);
bool __real__Z10add_effectiiii(int col, int row, int counter, int kind);
void __real__Z13advance_stagev();
void __real__Z13retreat_stagei(int slot);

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

}  // extern "C"
