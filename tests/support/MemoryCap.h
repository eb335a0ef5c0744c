#pragma once
// A cap on what a test may add to its process's memory: the resident pages
// it may add to those it held when the cap was made (check() says whether
// they stay within it), and, outside the sanitizer's build, a limit of the
// address space that much above the reserved one, so that a single run-away
// step fails its allocation (std::bad_alloc) instead of taking the machine's
// memory before the next check. The limit goes back as the cap goes.

#include <sys/resource.h>

#include <cstdint>
#include <string>

class MemoryCap {
 public:
  explicit MemoryCap(uint64_t budgetBytes);
  ~MemoryCap();
  MemoryCap(const MemoryCap&) = delete;
  MemoryCap& operator=(const MemoryCap&) = delete;

  // The process's resident and reserved bytes, from /proc/self/statm (0 when
  // it cannot be read).
  static uint64_t residentBytes();
  static uint64_t reservedBytes();

  // Empty while the resident pages stay within the budget; else what they came to.
  std::string check() const;

  uint64_t budget() const { return budget_; }
  uint64_t baseline() const { return baseline_; }

 private:
  uint64_t budget_;
  uint64_t baseline_;
  bool bLimited_ = false;
  rlimit previous_{};
};
