// The time base: the timer thread's tick handler and the game's wait for the next tick.
#include "base/ticks.h"

#include <allegro.h>

std::atomic<int32_t> tick_counter{0};

namespace {

// After a slow pass (the X server stalled, the machine was busy) at most this many passes run
// back to back: 6 ticks, 1/20 s. That covers the ordinary lateness of a loaded machine, so the
// game keeps real time, and stays far below a player's reaction time, so no ball is decided in
// frames that flash by unseen; a longer stall only makes the game that much later.
constexpr int32_t MOST_TICKS_BEHIND = 6;

}  // namespace

void tick_handler() { tick_counter++; }
END_OF_FUNCTION(tick_handler)

namespace {
int ticks_per_second_now = TICKS_PER_SECOND;
}

void run_clock_at(int ticks_per_second) {
    if (ticks_per_second == ticks_per_second_now) return;
    ticks_per_second_now = ticks_per_second;
    install_int_ex(tick_handler, BPS_TO_TIMER(ticks_per_second));
}

int clock_rate() { return ticks_per_second_now; }

WaitListener wait_listener = nullptr;

void listen_while_waiting() {
    if (wait_listener) wait_listener();
}

void wait_for_tick() {
    listen_while_waiting();
    while (tick_counter.load() <= 0) rest(1);
    int32_t pending = tick_counter.load();
    while (pending > MOST_TICKS_BEHIND &&
           !tick_counter.compare_exchange_weak(pending, MOST_TICKS_BEHIND)) {
    }
    tick_counter--;
}

void discard_waiting_ticks() { tick_counter = 0; }
