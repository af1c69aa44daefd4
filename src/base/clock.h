// The game's one clock for waits measured in real time (not in timer ticks).
#pragma once

#include <chrono>

using ClockTime = std::chrono::steady_clock::time_point;

ClockTime clock_now();
