#include <gtest/gtest.h>

#include <chrono>

#include "engine/Qel.h"
#include "plat/App.h"
#include "plat/Clock.h"
#include "support/EngineTestSupport.h"

namespace FixedStepFrameTest {

namespace {

struct FixedStepClockOn {
  explicit FixedStepClockOn(double step) { plat::setFixedStep(step); }
  ~FixedStepClockOn() { plat::setFixedStep(0.0); }
};

// On the fixed-step clock each loop step moves the time by the step and the
// pacing wait waits for nothing: every frame's time step is the clock's step,
// whatever the frame timer's period, and the frames take no real time.
TEST(FixedStepFrames, EveryFrameStepsByTheClocksStepWithoutWaiting) {
  TestDataFolder data;
  constexpr double kStep = 0.25;
  FixedStepClockOn fixed(kStep);
  Qel engine;
  constexpr int kFrames = 8;
  engine.frameTimer.reset(1.0);
  const double start = engine.getTime();
  const auto wallStart = std::chrono::steady_clock::now();
  for (int k = 0; k < kFrames; ++k) {
    plat::beginAppFrame();
    engine.frame(nullptr);
    EXPECT_NEAR(engine.getTimeStep(), kStep, 1e-9) << k;
  }
  EXPECT_EQ(engine.frameNumber, kFrames);
  EXPECT_NEAR(engine.getTime() - start, kStep * kFrames, 1e-8);
  // Eight seconds of frame-timer periods; paced on the real clock they would take as long.
  EXPECT_LT(std::chrono::steady_clock::now() - wallStart, std::chrono::milliseconds(1500));
}

} // namespace

}  // namespace FixedStepFrameTest
