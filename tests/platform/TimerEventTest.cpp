/*
 * Measures TimerEvent against the steady clock: whether a wait ends through a timer, through set()
 * or at its own cap, and after how long. Each test has its own event, so no firing carries over.
 * Upper bounds are loose for busy machines but stay below the cap of the wait they check.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "plat/Clock.h"

namespace TimerEventTest {

using plat::TimerEvent;

namespace {

// The cast cuts off fractions, so 29.9 ms counts as 29 and fails a check for 30.
int64_t elapsedMs(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since)
      .count();
}

TEST(TimerEvent, OneShotTimerSetsTheEventAfterItsDelay) {
  TimerEvent event;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(event.setAfter(30));
  EXPECT_TRUE(event.wait(1000));
  const int64_t ms = elapsedMs(start);
  EXPECT_GE(ms, 30);
  EXPECT_LT(ms, 900);
  // Auto-reset: the same firing does not end a second wait.
  EXPECT_FALSE(event.wait(20));
}

TEST(TimerEvent, WaitTimesOutAtItsCapWithoutATimer) {
  TimerEvent event;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(event.wait(40));
  EXPECT_GE(elapsedMs(start), 40);
}

TEST(TimerEvent, ATimerLaterThanTheCapDoesNotEndTheWait) {
  TimerEvent event;
  ASSERT_TRUE(event.setAfter(400));
  EXPECT_FALSE(event.wait(30));
  // A new timer replaces the pending one.
  ASSERT_TRUE(event.setAfter(10));
  EXPECT_TRUE(event.wait(1000));
  // The first timer had less than 400 ms left, so this wait would see it fire.
  EXPECT_FALSE(event.wait(500)) << "the replaced timer must not fire any more";
}

TEST(TimerEvent, SetBeforeTheWaitEndsItAtOnce) {
  TimerEvent event;
  event.set();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(event.wait(1000));
  EXPECT_LT(elapsedMs(start), 500);
  // The wait above used up set(), so only the zero-delay timer can end the next one.
  ASSERT_TRUE(event.setAfter(0));
  EXPECT_TRUE(event.wait(1000));
}

TEST(TimerEvent, DestroyedWithAPendingTimer) {
  auto start = std::chrono::steady_clock::now();
  {
    TimerEvent event;
    ASSERT_TRUE(event.setAfter(5000));
  }
  EXPECT_LT(elapsedMs(start), 1000) << "destruction must not wait for the timer";
}

} // namespace

}  // namespace TimerEventTest
