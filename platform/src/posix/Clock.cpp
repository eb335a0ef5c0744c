#include "plat/Clock.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace plat {

namespace {
std::atomic<ClockSource> g_source{nullptr};
std::atomic<ClockSource> g_millisecondSource{nullptr};
// The step in nanoseconds; 0 while the fixed-step clock is off.
std::atomic<int64_t> g_stepNs{0};
std::atomic<int64_t> g_fixedStepNs{0};

int64_t monotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The test control, once, before the first reading of a clock. A bad value
// leaves the clock real here; the window reports it when it is created.
void readControlOnce() {
  static const bool once = [] {
    double seconds = 0.0;
    if (parseFixedStep(std::getenv("ZK5_FIXED_STEP"), seconds) && seconds > 0.0) setFixedStep(seconds);
    return true;
  }();
  (void)once;
}

bool fixedOn() {
  readControlOnce();
  return g_stepNs.load() > 0;
}
} // namespace

void sleepMs(uint32_t milliseconds) {
  if (fixedOn()) return;
  timespec ts{time_t(milliseconds / 1000), long(milliseconds % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

int64_t performanceCounterNs() {
  if (fixedOn()) return g_fixedStepNs.load();
  ClockSource source = g_source.load();
  return source ? source() : monotonicNs();
}

int64_t threadCpuTimeNs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

uint32_t timeMs() {
  ClockSource source = fixedOn() ? nullptr : g_millisecondSource.load();
  const int64_t ns = source ? source() : performanceCounterNs();
  return uint32_t(uint64_t(ns / 1000000));
}

void setClockSource(ClockSource source) { g_source.store(source); }

void setMillisecondClockSource(ClockSource source) { g_millisecondSource.store(source); }

bool parseFixedStep(const char* text, double& seconds) {
  seconds = 0.0;
  if (!text || !*text) return true;
  // Digits and one point only: no sign, exponent, spaces, "inf" or "nan".
  bool digit = false, point = false;
  for (const char* c = text; *c; ++c) {
    if (*c >= '0' && *c <= '9') digit = true;
    else if (*c == '.' && !point) point = true;
    else return false;
  }
  if (!digit) return false;
  const double value = std::strtod(text, nullptr);
  // A step too short for the nanosecond clock would never move it.
  if (!std::isfinite(value) || (value != 0.0 && value < 1e-9) || value > 3600.0) return false;
  seconds = value;
  return true;
}

void setFixedStep(double seconds) {
  const int64_t stepNs = std::isfinite(seconds) && seconds > 0.0 ? std::max<int64_t>(1, std::llround(seconds * 1e9)) : 0;
  if (stepNs > 0 && g_stepNs.load() == 0) g_fixedStepNs.store(0);
  g_stepNs.store(stepNs);
}

bool fixedStepClock() { return fixedOn(); }

double fixedStep() { return fixedOn() ? double(g_stepNs.load()) / 1e9 : 0.0; }

void stepFixedStepClock() { advanceFixedStepClock(g_stepNs.load()); }

void advanceFixedStepClock(int64_t nanoseconds) {
  if (fixedOn() && nanoseconds > 0) g_fixedStepNs.fetch_add(nanoseconds);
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
