// The processor count follows the affinity mask, as under taskset.

#include <gtest/gtest.h>

#include <sched.h>

#include <thread>

#include "plat/System.h"

namespace UsableProcessorsTest {

TEST(UsableProcessors, FollowTheAffinityMask) {
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
  EXPECT_EQ(plat::usableProcessorCount(), unsigned(CPU_COUNT(&all)));

  // A thread of its own narrows its mask to one processor, as taskset -c N would.
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  unsigned narrowed = 0;
  std::thread([&] {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    if (sched_setaffinity(0, sizeof(one), &one) == 0) narrowed = plat::usableProcessorCount();
  }).join();
  EXPECT_EQ(narrowed, 1u);
}

}  // namespace UsableProcessorsTest
