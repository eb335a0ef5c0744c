// The thread's processor clock counts the thread's own work only: not its
// sleeps, not another thread's work, and not the fixed-step clock of test runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <chrono>
#include <thread>

#include "plat/Clock.h"

namespace ThreadCpuClockTest {

namespace {

// Spins until the calling thread has worked that many nanoseconds, or two
// seconds have passed on the wall; the work done.
int64_t spinFor(int64_t nanoseconds) {
  const int64_t start = plat::threadCpuTimeNs();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  volatile uint64_t sink = 0;
  while (plat::threadCpuTimeNs() - start < nanoseconds && std::chrono::steady_clock::now() < deadline)
    for (int k = 0; k < 1000; ++k) sink = sink + uint64_t(k);
  return plat::threadCpuTimeNs() - start;
}

TEST(ThreadCpuClock, CountsTheThreadsOwnWorkAlone) {
  plat::setFixedStep(0.02);
  const int64_t beforeSleep = plat::threadCpuTimeNs();
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  const int64_t slept = plat::threadCpuTimeNs() - beforeSleep;
  EXPECT_GE(spinFor(5000000), 5000000) << "work moves it, the fixed-step clock notwithstanding";
  plat::setFixedStep(0.0);
  EXPECT_LT(slept, 10000000) << "a sleep is not work";

  // Another thread's work does not count here.
  const int64_t beforeOther = plat::threadCpuTimeNs();
  int64_t otherWork = 0;
  std::thread other([&otherWork] { otherWork = spinFor(20000000); });
  other.join();
  EXPECT_GE(otherWork, 20000000);
  EXPECT_LT(plat::threadCpuTimeNs() - beforeOther, 10000000);
}

} // namespace

} // namespace ThreadCpuClockTest
