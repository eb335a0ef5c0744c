#pragma once
// The statistics record of a wave, a planet, a mission or a career, 272 bytes.
// It is stored raw inside profiles and saved games: the first 25 fields each
// take an 8-byte slot (an int in its first 4 bytes, 4 reserved bytes after it;
// flightTime fills its slot), the rest are packed.

#include <cstddef>
#include <cstdint>

class Stats {
 public:
  static constexpr int kWeaponTypes = 13;

  Stats() { clear(); }
  // Every field 0.
  void clear();
  // Adds the other record into this one: sums saturate at the int32 range,
  // score carries whole thousands of millions into scoreBillions (once per
  // addition), the enemy health and damage are halved together when the
  // health goes above 1,000,000,000, and largestMultikill keeps the larger value.
  void add(const Stats& other);
  // Brings counters below 0 (from a file) up to 0, and times and sums that
  // are below 0 or no finite number to 0; returns how many changed.
  int clampCounters();

  int32_t score;
  int32_t reserved0;
  int32_t scoreBillions;
  int32_t reserved1;
  int32_t missionsFlown;
  int32_t reserved2;
  int32_t missionsCompleted;
  int32_t reserved3;
  int32_t wavesFlown;
  int32_t reserved4;
  double flightTime;
  int32_t shotsFired;
  int32_t reserved6;
  int32_t shotsImpacted;
  int32_t reserved7;
  int32_t satelliteShotsFired;
  int32_t reserved8;
  int32_t missilesUsed;
  int32_t reserved9;
  int32_t livesLost;
  int32_t reserved10;
  int32_t powerupsSpawned;
  int32_t reserved11;
  int32_t powerupsCollected;
  int32_t reserved12;
  int32_t foodSpawned;
  int32_t reserved13;
  int32_t foodCollected;
  int32_t reserved14;
  int32_t coinsSpawned;
  int32_t reserved15;
  int32_t coinsCollected;
  int32_t reserved16;
  int32_t keysAvailable;
  int32_t reserved17;
  int32_t keysSpawned;
  int32_t reserved18;
  int32_t keysCollected;
  int32_t reserved19;
  int32_t enemiesSpawned;
  int32_t reserved20;
  int32_t enemiesKilled;
  int32_t reserved21;
  int32_t enemyHealthSpawned;
  int32_t reserved22;
  int32_t enemyDamageDealt;
  int32_t reserved23;
  int32_t largestMultikill;
  int32_t reserved24;
  int32_t weaponSeconds[kWeaponTypes];
  int32_t weaponSecondsTotal;
  double frameRateSum;
  double powerLevelSum;
};

static_assert(sizeof(Stats) == 272);
static_assert(offsetof(Stats, scoreBillions) == 8 && offsetof(Stats, flightTime) == 40);
static_assert(offsetof(Stats, shotsFired) == 48 && offsetof(Stats, enemyHealthSpawned) == 176);
static_assert(offsetof(Stats, largestMultikill) == 192 && offsetof(Stats, weaponSeconds) == 200);
static_assert(offsetof(Stats, weaponSecondsTotal) == 252 && offsetof(Stats, frameRateSum) == 256);
static_assert(offsetof(Stats, powerLevelSum) == 264);
