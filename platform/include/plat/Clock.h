#pragma once
// Clocks, sleeping and the one-shot timer event.

#include <cstdint>
#include <memory>

namespace plat {

// Suspends the calling thread for at least that many milliseconds; on the
// fixed-step clock it returns at once and moves no clock.
void sleepMs(uint32_t milliseconds);
// Milliseconds since an arbitrary start, wrapping at 2^32.
uint32_t timeMs();
// Nanoseconds of a monotonic performance counter.
int64_t performanceCounterNs();
// Nanoseconds of processor time the calling thread has used: work, not
// waiting, and never a replaced or fixed-step clock.
int64_t threadCpuTimeNs();

// Tests may replace the monotonic clock (nanoseconds); nullptr restores the real one.
using ClockSource = int64_t (*)();
void setClockSource(ClockSource source);
// Tests may also give the millisecond clock of timeMs a source of its own
// (nanoseconds), so that the two clocks can disagree; without one, timeMs
// follows performanceCounterNs.
void setMillisecondClockSource(ClockSource source);

// The fixed-step clock of test runs (the test control ZK5_FIXED_STEP, a step
// in seconds such as "0.02"; see plat/App.h). While it is on,
// performanceCounterNs, timeMs and wallClockSeconds (plat/System.h) read a
// clock that starts at 0 when it is switched on (the wall clock at
// FIXED_STEP_EPOCH) and moves by exactly one step per loop step
// (beginAppFrame), never by itself, and sleeps do not wait: every run of the
// same script reads the same times, seeds taken from the clocks included.
// The control is read at the first reading of a clock, so that the clocks
// are fixed from the start of the process, and again when the window is
// created. It comes before a replaced clock source. Nothing moves it but the
// thread that runs the frames.
constexpr int64_t FIXED_STEP_EPOCH = 946684800;  // 2000-01-01 00:00 UTC
// On with that step in seconds (positive and finite), off with 0 or less.
// Switching it on starts it again from 0; staying on keeps its time, so that
// it never runs backwards.
void setFixedStep(double seconds);
bool fixedStepClock();
// The step in seconds; 0 while off.
double fixedStep();
// One loop step: the clock moves on by the step (nothing while off).
void stepFixedStepClock();
// Moves the fixed-step clock on by that many nanoseconds (none when off or
// not positive).
void advanceFixedStepClock(int64_t nanoseconds);
// Parses a ZK5_FIXED_STEP value: "" and "0" are off (0), a positive finite
// decimal number of seconds is the step; false for anything else.
bool parseFixedStep(const char* text, double& seconds);

// The finest and the coarsest period in milliseconds that the one-shot timer
// and sleeps keep to.
void timerPeriodRange(uint32_t& minMs, uint32_t& maxMs);

// An auto-reset event that a one-shot timer sets from a timer thread of its
// own, so that the waiting thread stays idle until a deadline. The timer runs
// on the real monotonic clock, never on a replaced clock source.
class TimerEvent {
 public:
  TimerEvent();
  ~TimerEvent();
  TimerEvent(const TimerEvent&) = delete;
  TimerEvent& operator=(const TimerEvent&) = delete;

  // Starts a one-shot timer that sets the event after that many milliseconds;
  // it replaces a timer that has not fired yet. False when the timer thread
  // cannot be started.
  bool setAfter(uint32_t milliseconds);
  // Sets the event now.
  void set();
  // Waits until the event is set, for at most timeoutMs milliseconds. True when
  // it was set (the event is then cleared again), false when the wait timed out.
  bool wait(uint32_t timeoutMs);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

} // namespace plat
