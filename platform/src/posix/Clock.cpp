#include "plat/Clock.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>

namespace plat {

namespace {
std::atomic<ClockSource> g_source{nullptr};
std::atomic<ClockSource> g_millisecondSource{nullptr};
std::atomic<bool> g_fixedStep{false};
std::atomic<int64_t> g_fixedStepNs{0};

int64_t monotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
} // namespace

void sleepMs(uint32_t milliseconds) {
  if (g_fixedStep.load()) {
    advanceFixedStepClock(int64_t(milliseconds) * 1000000);
    return;
  }
  timespec ts{time_t(milliseconds / 1000), long(milliseconds % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

int64_t performanceCounterNs() {
  if (g_fixedStep.load()) return g_fixedStepNs.load();
  ClockSource source = g_source.load();
  return source ? source() : monotonicNs();
}

uint32_t timeMs() {
  ClockSource source = g_fixedStep.load() ? nullptr : g_millisecondSource.load();
  const int64_t ns = source ? source() : performanceCounterNs();
  return uint32_t(uint64_t(ns / 1000000));
}

void setClockSource(ClockSource source) { g_source.store(source); }

void setMillisecondClockSource(ClockSource source) { g_millisecondSource.store(source); }

void setFixedStepClock(bool on) {
  // Switching it on starts it again from 0; staying on keeps its time, so that
  // it never runs backwards.
  if (on && !g_fixedStep.load()) g_fixedStepNs.store(0);
  g_fixedStep.store(on);
}

bool fixedStepClock() { return g_fixedStep.load(); }

void advanceFixedStepClock(int64_t nanoseconds) {
  if (g_fixedStep.load() && nanoseconds > 0) g_fixedStepNs.fetch_add(nanoseconds);
}

void timerPeriodRange(uint32_t& minMs, uint32_t& maxMs) {
  timespec resolution{};
  int64_t ns = 1;
  if (clock_getres(CLOCK_MONOTONIC, &resolution) == 0)
    ns = int64_t(resolution.tv_sec) * 1000000000 + resolution.tv_nsec;
  minMs = uint32_t(std::max<int64_t>(1, (ns + 999999) / 1000000));
  // A one-shot timer accepts any 32-bit delay; a thousand seconds bounds what a
  // frame period can sensibly ask for.
  maxMs = 1000000;
}

} // namespace plat
