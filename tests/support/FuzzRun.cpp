#include "support/FuzzRun.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// The variable's value as a number in [low, high], or the fallback when it is
// not set; a value that is no such number is a failure of the test.
uint64_t fromEnvironment(const char* name, uint64_t fallback, uint64_t low, uint64_t high) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, 0);
  if (*text == '-' || *end != 0 || errno != 0 || value < low || value > high) {
    ADD_FAILURE() << name << "=\"" << text << "\" is no number in " << low << ".." << high;
    return fallback;
  }
  return value;
}

std::string describeRun(uint32_t seed, int rounds) {
  return "fuzz seed " + std::to_string(seed) + ", " + std::to_string(rounds) + " rounds (repeat with ZK5_FUZZ_SEED=" +
         std::to_string(seed) + " ZK5_FUZZ_ROUNDS=" + std::to_string(rounds) + ")";
}

} // namespace

FuzzRun::FuzzRun(uint32_t defaultSeed, int defaultRounds)
    : seed_(uint32_t(fromEnvironment("ZK5_FUZZ_SEED", defaultSeed, 0, UINT32_MAX))),
      rounds_(int(fromEnvironment("ZK5_FUZZ_ROUNDS", uint64_t(defaultRounds), 1, 100000000))),
      defaultRounds_(defaultRounds),
      trace_(__FILE__, __LINE__, describeRun(seed_, rounds_)) {
  std::fprintf(stderr, "%s\n", describeRun(seed_, rounds_).c_str());
  std::fflush(stderr);
}

int FuzzRun::scaled(int n) const { return int(int64_t(n) * rounds_ / defaultRounds_); }
