#pragma once
// The seed and the round count of a fuzz test: the test's own defaults, or
// ZK5_FUZZ_SEED and ZK5_FUZZ_ROUNDS from the environment, so that CI can run a
// test with further seeds and a failure seen with one seed can be repeated.
// While the object lives every failure names the seed; the seed is also
// printed on standard error at the start, for a run that a sanitizer report or
// a fatal error ends.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

class FuzzRun {
 public:
  FuzzRun(uint32_t defaultSeed, int defaultRounds);
  FuzzRun(const FuzzRun&) = delete;
  FuzzRun& operator=(const FuzzRun&) = delete;

  uint32_t seed() const { return seed_; }
  int rounds() const { return rounds_; }
  // A count that goes with the rounds: n at the default round count, in
  // proportion otherwise (rounded down). For further loops of the test and
  // for its expectations on how often something was seen.
  int scaled(int n) const;

 private:
  uint32_t seed_;
  int rounds_;
  int defaultRounds_;
  ::testing::ScopedTrace trace_;
};
