// The time base: the timer counts ticks, the game consumes one per pass.
#pragma once

#include <atomic>
#include <cstdint>

constexpr int TICKS_PER_SECOND = 120;

extern std::atomic<int32_t> tick_counter;  // ticks not yet consumed; shared with the timer thread

void tick_handler();
// The timer gives `ticks_per_second` from now on (the library's timer is asked only for a
// rate other than the one it runs at). The clock starts at TICKS_PER_SECOND.
void run_clock_at(int ticks_per_second);
int clock_rate();
// Called at the start of every wait_for_tick, and by a loop that waits on the player without
// it; the shell listens here for a signal to leave on. nullptr for none.
using WaitListener = void (*)();
extern WaitListener wait_listener;
void listen_while_waiting();
void wait_for_tick();  // one tick per call; a backlog of a slow pass is cut to a few ticks
// Forgets the ticks that came while the game waited for the player, so none of that wait is
// played back as frames nobody saw.
void discard_waiting_ticks();
