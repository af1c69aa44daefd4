// The game's clock: the system's steady clock.
#include "base/clock.h"

ClockTime clock_now() { return std::chrono::steady_clock::now(); }
