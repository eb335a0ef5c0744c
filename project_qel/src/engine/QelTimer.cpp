/*
 * Sleeps out what is left of the frame period on a one-shot timer, or with a plain sleep where
 * that timer is not used, then shifts the two clock stamps.
 */
#include "engine/QelTimer.h"

#include <cmath>
#include <cstdint>

#include "base/Logger.h"
#include "base/SystemUtils.h"
#include "engine/Qel.h"

void QelTimer::wait() {
  const double now = qel->getTime();
  const double remaining = currentTime + period - now;
  // On the fixed-step clock nothing waits: the loop step alone moves the time.
  if (remaining > 0.0 && !plat::fixedStepClock()) {
    // Truncates: 0.0167 s left gives 16 ms.
    const uint32_t ms = uint32_t(remaining * 1000.0);
    if (qel->osName == u"Windows95" || !hEvent.setAfter(ms)) {
      sleepMs(ms);
    } else if (!hEvent.wait(1000)) {
      QEL_LOG(u"Warning: WaitForSingleObject timed out!");
    }
  }
  const double end = qel->getTime();
  // Must be computed before currentTime moves on.
  const double deadline = currentTime + period;
  previousTime = currentTime;
  currentTime = end;
  accuracy = end - deadline;
}

void QelTimer::reset(double newPeriod) {
  period = newPeriod;
  currentTime = previousTime = qel->getTime();
}
