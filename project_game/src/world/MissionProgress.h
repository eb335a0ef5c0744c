#pragma once
// The progress tallies of a mission (medals, weapons, satellites and bonuses
// received): 176 bytes that a saved game and the progress calls carry as they
// are. Kept zeroed until the tallies are counted.

#include <cstdint>

struct MissionProgress {
  uint8_t bytes[176] = {};
};
static_assert(sizeof(MissionProgress) == 176);
