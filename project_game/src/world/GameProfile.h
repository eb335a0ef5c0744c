#pragma once
// What a new mission takes from the current player profile: the difficulty,
// the switched-on unlockables and the chapter to start at (counted from 1).
// One record for the whole program until the profile store keeps profiles.

#include <cstdint>

struct GameProfile {
  static constexpr int32_t UNLOCKABLE_COUNT = 31;

  int32_t difficulty = 0;
  int32_t unlockableEnabled[UNLOCKABLE_COUNT] = {};
  int32_t startChapter = 1;

  // The current profile.
  static GameProfile& current();
};
