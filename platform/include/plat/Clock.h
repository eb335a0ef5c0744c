#pragma once
// Clocks, sleeping and the one-shot timer event.

#include <cstdint>
#include <memory>

namespace plat {

// Suspends the calling thread for at least that many milliseconds; on the
// fixed-step clock it moves that clock on by as much and returns at once.
void sleepMs(uint32_t milliseconds);
// Milliseconds since an arbitrary start, wrapping at 2^32.
uint32_t timeMs();
// Nanoseconds of a monotonic performance counter.
int64_t performanceCounterNs();

// Tests may replace the monotonic clock (nanoseconds); nullptr restores the real one.
using ClockSource = int64_t (*)();
void setClockSource(ClockSource source);
// Tests may also give the millisecond clock of timeMs a source of its own
// (nanoseconds), so that the two clocks can disagree; without one, timeMs
// follows performanceCounterNs.
void setMillisecondClockSource(ClockSource source);

// The fixed-step clock of test runs (the test control ZK5_FIXED_STEP=1, read
// when the window is created, see plat/App.h): while it is on,
// performanceCounterNs and timeMs read a clock that starts at 0 when it is
// switched on and moves only through advanceFixedStepClock and sleepMs, never
// by itself, so that every run reads the same times. Nothing moves it but the
// thread that runs the frames. It comes before a replaced clock source.
void setFixedStepClock(bool on);
bool fixedStepClock();
// Moves the fixed-step clock on by that many nanoseconds (none when off or
// not positive).
void advanceFixedStepClock(int64_t nanoseconds);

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
