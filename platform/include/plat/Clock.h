#pragma once
// Clocks and sleeping.

#include <cstdint>

namespace plat {

// Suspends the calling thread for at least that many milliseconds.
void sleepMs(uint32_t milliseconds);
// Milliseconds since an arbitrary start, wrapping at 2^32.
uint32_t timeMs();
// Nanoseconds of a monotonic performance counter.
int64_t performanceCounterNs();

// Tests may replace the monotonic clock (nanoseconds); nullptr restores the real one.
using ClockSource = int64_t (*)();
void setClockSource(ClockSource source);

} // namespace plat
