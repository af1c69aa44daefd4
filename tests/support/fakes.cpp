// Wrapped Allegro calls for the headless test binary.
#include "support/fakes.h"

#include "shell/state.h"

namespace fake {

std::vector<SoundCall> sounds;
std::deque<int> keys;
std::deque<int> keys_after_clear;
int mickey_x;
int mickey_y;
int rest_calls;
int readkey_on_empty;
std::function<void()> on_rest;

void reset() {
    sounds.clear();
    keys.clear();
    keys_after_clear.clear();
    mickey_x = mickey_y = 0;
    rest_calls = 0;
    readkey_on_empty = 0;
    on_rest = nullptr;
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

int __wrap_readkey(void) {
    if (fake::keys.empty()) {
        fake::readkey_on_empty++;
        return 0;
    }
    int k = fake::keys.front();
    fake::keys.pop_front();
    return k;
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
