#pragma once
// The engine clock: physical time in seconds since construction from the
// nanosecond performance counter, checked once against the millisecond clock
// and corrected when the two disagree by more than 2 %. The engine time is the
// physical time minus the time discarded while the engine did not run (paused,
// or frozen when paused frames tick), so that the clock never jumps when the
// game resumes.

#include <cstdint>

#include "object/QelBase.h"

class TimeKeeper : public QelBase {
  QEL_DECLARE_CLASS(TimeKeeper)

 public:
  TimeKeeper();
  ~TimeKeeper() override;

  // Seconds since construction; never less than an earlier result.
  double getPhysicalTime();
  // getPhysicalTime() - discardedTime.
  double getTime();
  // The millisecond clock in seconds.
  static double getAbsoluteTime();

  // Starts discarding on a step into a mode in which frames do not tick and
  // ends it on a step into one in which they do.
  void onQELmodeChange(QelMode oldMode, QelMode newMode) override;

  int64_t counterOrigin = 0;
  int64_t counterFrequency = 0;
  double timerPeriod = 0.0;
  uint32_t timerGranularity = 1;
  double discardStartTime = 0.0;
  double discardedTime = 0.0;
  // True from the start of a discarding to its end.
  bool bDiscarding = false;
  double lastPhysicalTime = 0.0;
  double absoluteTimeOrigin = 0.0;
  bool bCalibrated = false;
};
