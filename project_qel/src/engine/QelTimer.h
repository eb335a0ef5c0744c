#pragma once
// Paces the ticking frames: at the end of each one it waits until a frame period
// has passed since the end of the previous wait. The ends of the last two waits
// are the engine clock and the time step that every object ticks with.

#include "plat/Clock.h"

class QelTimer {
 public:
  QelTimer() = default;
  QelTimer(const QelTimer&) = delete;
  QelTimer& operator=(const QelTimer&) = delete;

  // Waits until currentTime + period (whole milliseconds, so it may end up to
  // 1 ms early), then moves currentTime to previousTime and the end of the wait
  // to currentTime. A frame that is already late does not wait, and the next
  // deadline counts from the actual end: lateness is never made up for. On the
  // fixed-step clock (plat/Clock.h) it moves that clock to the deadline
  // instead of waiting.
  void wait();
  // Restarts the clock at the engine time with a new period.
  void reset(double newPeriod);

  // End of the last wait minus its deadline; negative when it ended early.
  double accuracy = 0.0;
  // End of the last wait: the engine clock.
  double currentTime = 0.0;
  // End of the wait before it.
  double previousTime = 0.0;
  // Target seconds per frame.
  double period = 0.0;
  // Set by the one-shot timer at the deadline.
  plat::TimerEvent hEvent;
};
