#pragma once
// The statistics record of a wave, a chapter or a mission: 272 bytes that a
// saved game carries as they are. Only the two counters that the progress
// indicator reads are named so far; the rest is kept zeroed.

#include <cstdint>

struct Stats {
  uint8_t leading[176] = {};
  // Health given to the enemies that appeared.
  int32_t enemyHealthSpawned = 0;
  uint8_t spawnedPad[4] = {};
  // Damage dealt to enemies.
  int32_t enemyDamageDealt = 0;
  uint8_t dealtPad[4] = {};
  uint8_t trailing[80] = {};
};
static_assert(sizeof(Stats) == 272);
