/*
 * Drives the time keeper with a fake clock whose millisecond time and performance counter can be
 * moved apart, and checks both its readings and its log lines. The first fixture builds lone
 * keepers to test the calibration, the guard against falling readings and the start-up log. The
 * second builds a whole engine, because time spent paused or frozen is discarded through
 * changeQELmode. Time stands still unless a test advances it, so each expected value is the sum of
 * the steps before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/Logger.h"
#include "engine/Qel.h"
#include "engine/TimeKeeper.h"
#include "support/EngineTestSupport.h"

namespace TimeKeeperTest {

namespace {

int countLines(const std::vector<std::string>& lines, const std::string& line) {
  return int(std::count(lines.begin(), lines.end(), line));
}

// The number that a log line ends with, after the prefix.
double numberAfter(const std::vector<std::string>& lines, const std::string& prefix) {
  // The first line with the prefix counts, and strtod stops at the first character that is not
  // part of the number, such as a unit.
  for (const std::string& line : lines)
    if (line.rfind(prefix, 0) == 0) return std::strtod(line.c_str() + prefix.size(), nullptr);
  ADD_FAILURE() << "no line " << prefix;
  return 0.0;
}

class TimeKeeperTest : public ::testing::Test {
 protected:
  TestDataFolder data;
  FakeClock clock;
  // Declared last, so it is destroyed first, while the folder and the clock still exist.
  Logger logger;
};

// The counter runs `rate` times as fast as the millisecond clock.
void advanceDrifting(double seconds, double rate) {
  // With 4 seconds and a rate of 1.03 the millisecond clock moves by 4,000,000,000 ns and the
  // counter by 4,120,000,000 ns.
  FakeClock::millisecondNs += int64_t(seconds * 1e9);
  FakeClock::counterNs += int64_t(seconds * rate * 1e9);
}

TEST_F(TimeKeeperTest, CalibratesOnceAfterFiveSecondsAndCorrectsOnlyLargeDrift) {
  struct Case {
    double rate;
    // One percent of drift is tolerated, three percent is not, whether the counter runs fast or
    // slow.
    bool bAdjusted;
  } const cases[] = {{1.01, false}, {1.03, true}, {0.97, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    TimeKeeper keeper;
    advanceDrifting(4.0, c.rate);
    // Before the calibration the reading is the counter's own time, 4.12 s at a rate of 1.03.
    EXPECT_DOUBLE_EQ(keeper.getPhysicalTime(), 4.0 * c.rate);
    EXPECT_FALSE(keeper.bCalibrated);

    // Now 6 s have passed on the millisecond clock, so the next reading is the first beyond the
    // five-second limit.
    advanceDrifting(2.0, c.rate);
    const double reading = keeper.getPhysicalTime();
    EXPECT_NEAR(reading, 6.0 * c.rate, 1e-9) << "the reading that calibrates is the one before it";
    EXPECT_TRUE(keeper.bCalibrated);

    // After a correction the clock runs at the millisecond clock's rate.
    advanceDrifting(1.0, c.rate);
    EXPECT_NEAR(keeper.getPhysicalTime() - reading, c.bAdjusted ? 1.0 : c.rate, 1e-6);
    // A further reading long after the limit must not calibrate again; the count of 1 below checks
    // that.
    advanceDrifting(10.0, c.rate);
    keeper.getPhysicalTime();

    const std::vector<std::string> lines = data.logLinesFrom("TimeKeeper::getPhysicalTime(): Calibrating");
    EXPECT_EQ(countLines(lines, "TimeKeeper::getPhysicalTime(): Calibrating timerPeriod..."), 1);
    // The drift is logged in percent: 3.0 for a rate of 1.03, -3.0 for 0.97.
    EXPECT_NEAR(numberAfter(lines, "TimeKeeper::getPhysicalTime(): QueryPerformanceCounter() drift: "),
                (c.rate - 1.0) * 100.0, 1e-6);
    EXPECT_EQ(countLines(lines, "TimeKeeper::getPhysicalTime(): WARNING: Skew is too great. Calibrating..."),
              c.bAdjusted ? 1 : 0);
    if (c.bAdjusted) {
      // Both deltas must agree: the correction changes the pace from here on but does not make the
      // time jump. The colon in the shorter prefix keeps it from matching the adjusted line.
      EXPECT_NEAR(numberAfter(lines, "TimeKeeper::getPhysicalTime(): QueryPerformanceCounter() delta (after adjustment): "),
                  numberAfter(lines, "TimeKeeper::getPhysicalTime(): QueryPerformanceCounter() delta: "), 2e-9);
      // For a rate of 1.03 the factor is about 0.970874, which shortens the period of a counter
      // that runs fast.
      EXPECT_NEAR(numberAfter(lines, "TimeKeeper::getPhysicalTime(): Period scaling factor: "), 1.0 / c.rate, 1e-6);
    }
  }
}

TEST_F(TimeKeeperTest, ReadingsNeverDecreaseAndTheConstructionIsLogged) {
  TimeKeeper keeper;
  FakeClock::advance(1.5);
  EXPECT_DOUBLE_EQ(keeper.getPhysicalTime(), 1.5);
  // The counter alone falls back to 0.5 s, and the reading stays at the highest value returned so
  // far.
  FakeClock::counterNs -= 1'000'000'000;
  EXPECT_DOUBLE_EQ(keeper.getPhysicalTime(), 1.5);
  // 0.5 + 1.2 = 1.7 s is past the held 1.5, so the reading follows the counter again with no
  // lasting offset.
  FakeClock::counterNs += 1'200'000'000;
  EXPECT_DOUBLE_EQ(keeper.getPhysicalTime(), 1.7);

  const std::vector<std::string> lines = data.logLinesFrom("TimeKeeper::TimeKeeper(): Starting...");
  // Must stop the test if it fails, because the checks below index up to lines[7].
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[1], "TimeKeeper::TimeKeeper(): Multimedia timer granularity: wPeriodMin=1");
  EXPECT_EQ(lines[3], "TimeKeeper::TimeKeeper(): Using a timer granularity of 1 ms.");
  EXPECT_EQ(lines[4], "TimeKeeper::TimeKeeper(): Created high performance counter, 1000000000 Hz.");
  // The clock stood still while the constructor slept.
  EXPECT_EQ(lines[5], "TimeKeeper::TimeKeeper(): sleep() accuracy: -1.000 ms.");
  EXPECT_EQ(lines[6], "TimeKeeper::TimeKeeper(): absoluteTimeOrigin: 100.000000.");
  EXPECT_EQ(lines[7], "TimeKeeper::TimeKeeper(): Started.");
}

// The engine, so that the mode changes reach the time keeper with the engine's bTickWhilePaused.
class DiscardTest : public ::testing::Test {
 protected:
  void SetUp() override { engine = std::make_unique<Qel>(); }
  void TearDown() override { engine.reset(); }
  TestDataFolder data;
  FakeClock clock;
  std::unique_ptr<Qel> engine;
};

TEST_F(DiscardTest, PausedOrFrozenTimeIsLeftOutOfTheEngineTime) {
  struct Case {
    bool bTickWhilePaused;
    QelMode stop;        // the mode the engine goes to
    double discarded;    // of the 10 s spent there
  } const cases[] = {
      {false, MODE_PAUSED, 10.0},
      {true, MODE_PAUSED, 0.0},
      {false, MODE_FROZEN, 10.0},
      {true, MODE_FROZEN, 10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bTickWhilePaused << " " << c.stop);
    engine->bTickWhilePaused = c.bTickWhilePaused;
    // One engine serves all cases and its discarded total keeps growing, so each case compares
    // differences.
    const double discardedBefore = engine->pTimeKeeper->discardedTime;
    const double before = engine->getTime();
    FakeClock::advance(2.0);
    engine->changeQELmode(c.stop);
    FakeClock::advance(10.0);
    engine->changeQELmode(MODE_OK);
    FakeClock::advance(3.0);
    EXPECT_NEAR(engine->pTimeKeeper->discardedTime - discardedBefore, c.discarded, 1e-9);
    // Of the 2 + 10 + 3 = 15 s that pass, 5 remain when the stop is discarded and all 15 when it
    // is not.
    EXPECT_NEAR(engine->getTime() - before, 15.0 - c.discarded, 1e-9);
  }
}

TEST_F(DiscardTest, ChangingTickWhilePausedDuringAPauseNeverTurnsTheClockBack) {
  struct Case {
    bool flagAtPause;
    bool flagAtResume;
    double discarded;  // of the 10 s paused
  } const cases[] = {
      {false, true, 10.0},  // the discarding begun at the pause still ends
      {true, false, 0.0},   // nothing was begun, so nothing is taken off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flagAtPause << " " << c.flagAtResume);
    engine->bTickWhilePaused = c.flagAtPause;
    const double discardedBefore = engine->pTimeKeeper->discardedTime;
    FakeClock::advance(1.0);
    const double atPause = engine->getTime();
    engine->changeQELmode(MODE_PAUSED);
    FakeClock::advance(10.0);
    // The flag flips in mid-pause. What counts is its value when the pause began, since that
    // decided whether discarding started.
    engine->bTickWhilePaused = c.flagAtResume;
    engine->changeQELmode(MODE_OK);
    const double atResume = engine->getTime();
    EXPECT_GE(atResume, atPause);
    // In the first case the engine time stands still over the pause, in the second it moves on by
    // the full 10 s.
    EXPECT_NEAR(atResume - atPause, 10.0 - c.discarded, 1e-9);
    EXPECT_NEAR(engine->pTimeKeeper->discardedTime - discardedBefore, c.discarded, 1e-9);
    EXPECT_FALSE(engine->pTimeKeeper->bDiscarding);
    // Running again, the clock moves with physical time.
    FakeClock::advance(2.0);
    EXPECT_NEAR(engine->getTime() - atResume, 2.0, 1e-9);
  }
}

TEST_F(DiscardTest, TheDiscardingIsLogged) {
  FakeClock::advance(2.0);
  engine->changeQELmode(MODE_PAUSED);
  FakeClock::advance(4.25);
  engine->changeQELmode(MODE_OK);
  const std::vector<std::string> lines = data.logLinesFrom("Qel::changeQELmode(): Change request from 3 to 2");
  // The engine time at the pause, after the 2 s advanced above.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "TimeKeeper::onQELmodeChange(): Starting to discard time at 2.000."),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "TimeKeeper::onQELmodeChange(): Discarded time is now 4.250."),
            lines.end());
}

} // namespace

}  // namespace TimeKeeperTest
