#include "plat/Clock.h"

#include <atomic>
#include <cerrno>
#include <ctime>

namespace plat {

namespace {
std::atomic<ClockSource> g_source{nullptr};

int64_t monotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
} // namespace

void sleepMs(uint32_t milliseconds) {
  timespec ts{time_t(milliseconds / 1000), long(milliseconds % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

int64_t performanceCounterNs() {
  ClockSource source = g_source.load();
  return source ? source() : monotonicNs();
}

uint32_t timeMs() { return uint32_t(uint64_t(performanceCounterNs() / 1000000)); }

void setClockSource(ClockSource source) { g_source.store(source); }

} // namespace plat
