#include "engine/TimeKeeper.h"

#include <algorithm>
#include <cmath>

#include "base/Logger.h"
#include "base/SystemUtils.h"
#include "engine/Qel.h"
#include "plat/Clock.h"

namespace {
// The performance counter counts nanoseconds.
constexpr int64_t kCounterFrequency = 1000000000;

// The counter is checked against the millisecond clock once this much time has passed.
constexpr double kCalibrationDelay = 5.0;
// Larger drift than this is corrected.
constexpr double kMaxDrift = 0.02;
} // namespace

QEL_REGISTER_CLASS(TimeKeeper, TimeKeeper, QEL_NO_FACTORY);

TimeKeeper::TimeKeeper() {
  QEL_LOG(u"Starting...");
  uint32_t periodMin = 1, periodMax = 1;
  plat::timerPeriodRange(periodMin, periodMax);
  QEL_LOG(u"Multimedia timer granularity: wPeriodMin=%d", periodMin);
  QEL_LOG(u"Multimedia timer granularity: wPeriodMax=%d", periodMax);
  timerGranularity = std::min(std::max<uint32_t>(1, periodMin), periodMax);
  QEL_LOG(u"Using a timer granularity of %d ms.", timerGranularity);

  counterFrequency = kCounterFrequency;
  QEL_LOG(u"Created high performance counter, %I64d Hz.", counterFrequency);
  timerPeriod = 1.0 / double(counterFrequency);
  counterOrigin = plat::performanceCounterNs();

  sleepMs(1);
  const double a = getTime() + 0.001;
  sleepMs(1);
  const double b = getTime();
  QEL_LOG(u"sleep() accuracy: %.3lf ms.", (b - a) * 1000.0);

  absoluteTimeOrigin = getAbsoluteTime();
  QEL_LOG(u"absoluteTimeOrigin: %.6lf.", absoluteTimeOrigin);
  QEL_LOG(u"Started.");
}

TimeKeeper::~TimeKeeper() = default;

double TimeKeeper::getAbsoluteTime() { return double(plat::timeMs()) / 1000.0; }

double TimeKeeper::getPhysicalTime() {
  const int64_t counter = plat::performanceCounterNs();
  double t = double(counter - counterOrigin) * timerPeriod;
  if (t > kCalibrationDelay && !bCalibrated) {
    QEL_LOG(u"Calibrating timerPeriod...");
    const double a = getAbsoluteTime() - absoluteTimeOrigin;
    QEL_LOG(u"getAbsoluteTime() delta: %.9lf", a);
    QEL_LOG(u"QueryPerformanceCounter() delta: %.9lf", t);
    // A millisecond clock that has not moved gives no measure to correct by.
    const double drift = a > 0.0 ? (t - a) / a : 0.0;
    QEL_LOG(u"QueryPerformanceCounter() drift: %.9lf%%", drift * 100.0);
    if (std::fabs(drift) > kMaxDrift) {
      QEL_LOG(u"WARNING: Skew is too great. Calibrating...");
      // Moving the origin by the drifted counts keeps this reading where it
      // was, and the rescaled period lets the clock run at the millisecond
      // clock's rate from now on.
      const int64_t HPCdrift = int64_t(drift * t * double(counterFrequency));
      QEL_LOG(u"HPCdrift: %I64d", HPCdrift);
      const double factor = a / t;
      QEL_LOG(u"Period scaling factor: %.6lf", factor);
      counterOrigin -= HPCdrift;
      timerPeriod *= factor;
      QEL_LOG(u"QueryPerformanceCounter() delta (after adjustment): %.9lf",
              double(counter - counterOrigin) * timerPeriod);
    }
    bCalibrated = true;
  }
  if (t < lastPhysicalTime) t = lastPhysicalTime;
  lastPhysicalTime = t;
  return t;
}

double TimeKeeper::getTime() { return getPhysicalTime() - discardedTime; }

void TimeKeeper::onQELmodeChange(QelMode, QelMode newMode) {
  // Frames tick in MODE_OK, and in MODE_PAUSED while paused frames tick. The
  // decision rests on the mode reached and on whether a discarding is under
  // way, so that a change of bTickWhilePaused between two steps can neither
  // end a discarding that never began (the clock would run backwards) nor
  // leave one running while the engine runs.
  const bool bTickWhilePaused = qel && qel->bTickWhilePaused;
  const bool bTicks = newMode == MODE_OK || (newMode == MODE_PAUSED && bTickWhilePaused);
  if (!bTicks && !bDiscarding) {
    bDiscarding = true;
    discardStartTime = getPhysicalTime();
    QEL_LOG(u"Starting to discard time at %.3lf.", discardStartTime);
  } else if (bTicks && bDiscarding) {
    bDiscarding = false;
    discardedTime += getPhysicalTime() - discardStartTime;
    QEL_LOG(u"Discarded time is now %.3lf.", discardedTime);
  }
}
