#pragma once
// The static configuration beside the program: the keys the engine requires,
// in the order it reads them, and their values. The engine reads it at
// start-up; the data generator checks the file it writes against the same keys.

#include <span>

#include "base/UString.h"

class MemoryIniFile;

class StaticConfiguration {
 public:
  struct Key {
    const char16_t* section;
    const char16_t* name;
  };

  // Every required key, in reading order.
  static std::span<const Key> requiredKeys();
  // The first required key that the configuration lacks; nullptr when it has all.
  static const Key* firstMissingKey(const MemoryIniFile& config);

  // Reads every key in order; the first missing one is fatal with the
  // configuration's own message, which names it.
  explicit StaticConfiguration(MemoryIniFile& config);

  int singleLanguage = 0;
  bool bHoliday = false;
  int ditherDepth = 0;
  int hq2x = 0;
  UString languageMask;
};
