#include "support/MemoryCap.h"

#include <fstream>

namespace {

// Field n (0: the address space, 1: the resident set) of /proc/self/statm, in bytes.
uint64_t statmBytes(int n) {
  std::ifstream in("/proc/self/statm");
  uint64_t pages[2] = {0, 0};
  in >> pages[0] >> pages[1];
  return in ? pages[n] * 4096u : 0;
}

} // namespace

MemoryCap::MemoryCap(uint64_t budgetBytes) : budget_(budgetBytes), baseline_(residentBytes()) {
#if !defined(__SANITIZE_ADDRESS__)
  // The sanitizer reserves its shadow and its heap as it starts and maps
  // parts of them later: an address-space limit would fail its own mappings.
  const uint64_t reserved = reservedBytes();
  if (reserved > 0 && getrlimit(RLIMIT_AS, &previous_) == 0) {
    rlimit capped = previous_;
    const rlim_t wanted = rlim_t(reserved + budget_);
    if (capped.rlim_max == RLIM_INFINITY || wanted < capped.rlim_max) {
      capped.rlim_cur = wanted;
      bLimited_ = setrlimit(RLIMIT_AS, &capped) == 0;
    }
  }
#endif
}

MemoryCap::~MemoryCap() {
  if (bLimited_) setrlimit(RLIMIT_AS, &previous_);
}

uint64_t MemoryCap::residentBytes() { return statmBytes(1); }
uint64_t MemoryCap::reservedBytes() { return statmBytes(0); }

std::string MemoryCap::check() const {
  const uint64_t now = residentBytes();
  if (now <= baseline_ + budget_) return {};
  return "the process holds " + std::to_string(now >> 20) + " MB, " + std::to_string((now - baseline_) >> 20) +
         " MB more than at the start, over the budget of " + std::to_string(budget_ >> 20) + " MB";
}
