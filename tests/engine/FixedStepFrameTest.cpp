#include <gtest/gtest.h>

#include <chrono>

#include "engine/Qel.h"
#include "plat/Clock.h"
#include "support/EngineTestSupport.h"

namespace {

struct FixedStepClockOn {
  FixedStepClockOn() { plat::setFixedStepClock(true); }
  ~FixedStepClockOn() { plat::setFixedStepClock(false); }
};

// On the fixed-step clock the pacing wait moves the clock to the deadline:
// each frame's step is the period, and the frames take none of it in real time.
TEST(FixedStepFrames, EveryFrameStepsByThePeriodWithoutWaiting) {
  TestDataFolder data;
  FixedStepClockOn fixed;
  Qel engine;
  constexpr double kPeriod = 0.25;
  constexpr int kFrames = 8;
  engine.frameTimer.reset(kPeriod);
  const double start = engine.getTime();
  const auto wallStart = std::chrono::steady_clock::now();
  for (int k = 0; k < kFrames; ++k) {
    engine.frame(nullptr);
    EXPECT_NEAR(engine.getTimeStep(), kPeriod, 1e-9) << k;
    EXPECT_GE(engine.frameTimer.accuracy, 0.0) << "the clock reached the deadline";
  }
  EXPECT_EQ(engine.frameNumber, kFrames);
  EXPECT_NEAR(engine.getTime() - start, kPeriod * kFrames, 1e-8);
  // Two seconds of engine time; paced on the real clock they would take as long.
  EXPECT_LT(std::chrono::steady_clock::now() - wallStart, std::chrono::milliseconds(1500));
}

} // namespace
