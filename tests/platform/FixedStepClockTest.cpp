#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "plat/App.h"
#include "plat/Clock.h"
#include "support/ScopedEnv.h"

namespace {

// Leaves the clocks real whatever the test switched.
struct FixedStepClockOff {
  ~FixedStepClockOff() {
    plat::setFixedStepClock(false);
    plat::setClockSource(nullptr);
  }
};

int64_t replacedClock() { return 777000000; }

TEST(FixedStepClock, StandsStillAndMovesOnlyByItsStepsAndSleeps) {
  FixedStepClockOff off;
  plat::setFixedStepClock(true);
  // It comes before a replaced clock source.
  plat::setClockSource(&replacedClock);
  EXPECT_TRUE(plat::fixedStepClock());
  EXPECT_EQ(plat::performanceCounterNs(), 0);
  EXPECT_EQ(plat::timeMs(), 0u);

  // Real time passing does not move it; a sleep moves it without sleeping.
  const auto start = std::chrono::steady_clock::now();
  plat::sleepMs(750);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(plat::performanceCounterNs(), 750000000);
  EXPECT_EQ(plat::timeMs(), 750u);

  plat::advanceFixedStepClock(1999999);
  EXPECT_EQ(plat::performanceCounterNs(), 751999999);
  EXPECT_EQ(plat::timeMs(), 751u) << "the millisecond clock truncates";
  plat::advanceFixedStepClock(-5000000);
  plat::advanceFixedStepClock(0);
  EXPECT_EQ(plat::performanceCounterNs(), 751999999) << "it never runs backwards";

  // Switched on again it keeps its time.
  plat::setFixedStepClock(true);
  EXPECT_EQ(plat::performanceCounterNs(), 751999999);

  // Off, the clocks are the replaced source (or the real one) again, and a
  // step moves nothing; on once more, it starts again from 0.
  plat::setFixedStepClock(false);
  EXPECT_FALSE(plat::fixedStepClock());
  EXPECT_EQ(plat::performanceCounterNs(), 777000000);
  plat::advanceFixedStepClock(1000000);
  plat::setClockSource(nullptr);
  plat::setFixedStepClock(true);
  EXPECT_EQ(plat::performanceCounterNs(), 0);
}

class FixedStepWindow : public ::testing::Test {
 protected:
  void TearDown() override { plat::destroyAppWindow(); }
  FixedStepClockOff off;
  ScopedEnv headless{"ZK5_HEADLESS", "1"};
  ScopedEnv noScript{"ZK5_SCRIPT", nullptr};
  ScopedEnv noLimit{"ZK5_MAX_FRAMES", nullptr};
};

TEST_F(FixedStepWindow, TheSwitchIsReadWhenTheWindowIsCreated) {
  const struct {
    const char* value;
    bool on;
  } cases[] = {{"1", true}, {"0", false}, {"", false}, {nullptr, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    // Each case starts from the other state, so that the window must set it.
    plat::setFixedStepClock(!c.on);
    ScopedEnv fixed("ZK5_FIXED_STEP", c.value);
    ASSERT_TRUE(plat::createAppWindow("Test", 0, 0, 10, 10)) << plat::appWindowError();
    EXPECT_EQ(plat::fixedStepClock(), c.on);
    plat::destroyAppWindow();
  }
}

using FixedStepWindowDeathTest = FixedStepWindow;

TEST_F(FixedStepWindowDeathTest, ABadSwitchEndsTheRunWithStatus2) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const char* value : {"yes", "2", "1 ", "01"}) {
    ScopedEnv fixed("ZK5_FIXED_STEP", value);
    EXPECT_EXIT(plat::createAppWindow("Test", 0, 0, 10, 10), ::testing::ExitedWithCode(2),
                std::string("ZK5_FIXED_STEP: bad switch \"") + value + "\"")
        << value;
  }
}

} // namespace
