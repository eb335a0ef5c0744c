#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "plat/App.h"
#include "plat/Clock.h"
#include "plat/System.h"
#include "support/ScopedEnv.h"

namespace FixedStepClockTest {

namespace {

// Leaves the clocks real whatever the test switched.
struct FixedStepClockOff {
  ~FixedStepClockOff() {
    plat::setFixedStep(0.0);
    plat::setClockSource(nullptr);
  }
};

int64_t replacedClock() { return 777000000; }

TEST(FixedStepClock, MovesOnlyByItsStepsAndNothingWaits) {
  FixedStepClockOff off;
  plat::setFixedStep(0.02);
  // It comes before a replaced clock source.
  plat::setClockSource(&replacedClock);
  EXPECT_TRUE(plat::fixedStepClock());
  EXPECT_EQ(plat::fixedStep(), 0.02);
  EXPECT_EQ(plat::performanceCounterNs(), 0);
  EXPECT_EQ(plat::timeMs(), 0u);
  EXPECT_EQ(plat::wallClockSeconds(), plat::FIXED_STEP_EPOCH);

  // A sleep returns at once and moves no clock.
  const auto start = std::chrono::steady_clock::now();
  plat::sleepMs(750);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(plat::performanceCounterNs(), 0);

  // Each loop step moves every clock by exactly the step.
  for (int k = 1; k <= 51; ++k) {
    plat::beginAppFrame();
    ASSERT_EQ(plat::performanceCounterNs(), int64_t(k) * 20000000) << k;
  }
  EXPECT_EQ(plat::timeMs(), 1020u);
  EXPECT_EQ(plat::wallClockSeconds(), plat::FIXED_STEP_EPOCH + 1);

  plat::advanceFixedStepClock(-5000000);
  plat::advanceFixedStepClock(0);
  EXPECT_EQ(plat::performanceCounterNs(), 1020000000) << "it never runs backwards";
  // Switched on again it keeps its time, with the new step.
  plat::setFixedStep(0.5);
  plat::stepFixedStepClock();
  EXPECT_EQ(plat::performanceCounterNs(), 1520000000);

  // Off, the clocks are the replaced source again and a step moves nothing;
  // on once more, it starts again from 0.
  plat::setFixedStep(0.0);
  EXPECT_FALSE(plat::fixedStepClock());
  EXPECT_EQ(plat::fixedStep(), 0.0);
  EXPECT_EQ(plat::performanceCounterNs(), 777000000);
  plat::stepFixedStepClock();
  plat::setClockSource(nullptr);
  plat::setFixedStep(0.02);
  EXPECT_EQ(plat::performanceCounterNs(), 0);
}

TEST(FixedStepClock, ParsesAStepInSecondsOnly) {
  const struct {
    const char* text;
    bool ok;
    double seconds;
  } cases[] = {
      {"0.02", true, 0.02}, {"1", true, 1.0},     {"0", true, 0.0},     {"", true, 0.0},    {nullptr, true, 0.0},
      {".5", true, 0.5},    {"yes", false, 0.0},  {"-1", false, 0.0},   {"0.02s", false, 0.0}, {" 1", false, 0.0},
      {"1e-3", false, 0.0}, {"inf", false, 0.0},  {"nan", false, 0.0},  {"1.2.3", false, 0.0}, {".", false, 0.0},
      {"0.0000000001", false, 0.0}, {"7200", false, 0.0},
  };
  for (const auto& c : cases) {
    double seconds = -1.0;
    EXPECT_EQ(plat::parseFixedStep(c.text, seconds), c.ok) << (c.text ? c.text : "(unset)");
    if (c.ok) {
      EXPECT_EQ(seconds, c.seconds) << c.text;
    }
  }
}

class FixedStepWindow : public ::testing::Test {
 protected:
  void TearDown() override { plat::destroyAppWindow(); }
  FixedStepClockOff off;
  ScopedEnv headless{"ZK5_HEADLESS", "1"};
  ScopedEnv noScript{"ZK5_SCRIPT", nullptr};
  ScopedEnv noLimit{"ZK5_MAX_FRAMES", nullptr};
};

TEST_F(FixedStepWindow, TheStepIsReadWhenTheWindowIsCreated) {
  const struct {
    const char* value;
    double step;
  } cases[] = {{"0.25", 0.25}, {"0", 0.0}, {"", 0.0}, {nullptr, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    // Each case starts from the other state, so that the window must set it.
    plat::setFixedStep(c.step > 0.0 ? 0.0 : 1.0);
    ScopedEnv fixed("ZK5_FIXED_STEP", c.value);
    ASSERT_TRUE(plat::createAppWindow("Test", 0, 0, 10, 10)) << plat::appWindowError();
    EXPECT_EQ(plat::fixedStep(), c.step);
    if (c.step > 0.0) {
      const int64_t before = plat::performanceCounterNs();
      plat::beginAppFrame();
      plat::beginAppFrame();
      EXPECT_EQ(plat::performanceCounterNs() - before, 500000000);
    }
    plat::destroyAppWindow();
  }
}

using FixedStepWindowDeathTest = FixedStepWindow;

TEST_F(FixedStepWindowDeathTest, ABadStepEndsTheRunWithStatus2) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const char* value : {"yes", "-0.02", "1 ", "0,02"}) {
    ScopedEnv fixed("ZK5_FIXED_STEP", value);
    EXPECT_EXIT(plat::createAppWindow("Test", 0, 0, 10, 10), ::testing::ExitedWithCode(2),
                std::string("ZK5_FIXED_STEP: bad step \"") + value + "\"")
        << value;
  }
}

} // namespace

}  // namespace FixedStepClockTest
