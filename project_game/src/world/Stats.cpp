/*
 * Clears, sums and repairs statistics records. One table of member pointers drives both the
 * summing and the clamping, so a counter left out of it needs its own line in each, as
 * largestMultikill has.
 */
#include "world/Stats.h"

#include <cstring>
#include <initializer_list>
#include <limits>

namespace {

constexpr int32_t kBillion = 1000000000;

void addSaturating(int32_t& into, int32_t value) {
  // Summed in 64 bits, since overflow of a signed 32-bit int is undefined: 2,147,483,647 plus 1
  // stays 2,147,483,647.
  const int64_t sum = int64_t(into) + value;
  if (sum > std::numeric_limits<int32_t>::max()) into = std::numeric_limits<int32_t>::max();
  else if (sum < std::numeric_limits<int32_t>::min()) into = std::numeric_limits<int32_t>::min();
  else into = int32_t(sum);
}

// The int fields that are summed, in record order (largestMultikill is not).
constexpr int32_t Stats::* kSummed[] = {
    &Stats::score,           &Stats::scoreBillions,     &Stats::missionsFlown,       &Stats::missionsCompleted,
    &Stats::wavesFlown,      &Stats::shotsFired,        &Stats::shotsImpacted,       &Stats::satelliteShotsFired,
    &Stats::missilesUsed,    &Stats::livesLost,         &Stats::powerupsSpawned,     &Stats::powerupsCollected,
    &Stats::foodSpawned,     &Stats::foodCollected,     &Stats::coinsSpawned,        &Stats::coinsCollected,
    &Stats::keysAvailable,   &Stats::keysSpawned,       &Stats::keysCollected,       &Stats::enemiesSpawned,
    &Stats::enemiesKilled,   &Stats::enemyHealthSpawned, &Stats::enemyDamageDealt,   &Stats::weaponSecondsTotal};

} // namespace

// The memset zeroes the reserved words too, which are stored along with the fields.
void Stats::clear() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }

void Stats::add(const Stats& other) {
  for (int32_t Stats::*field : kSummed) addSaturating(this->*field, other.*field);
  for (int i = 0; i < kWeaponTypes; ++i) addSaturating(weaponSeconds[i], other.weaponSeconds[i]);
  flightTime += other.flightTime;
  frameRateSum += other.frameRateSum;
  powerLevelSum += other.powerLevelSum;
  // Runs after scoreBillions was summed: 900,000,000 plus 300,000,000 leaves 200,000,000 and one
  // billion more. Exactly 1,000,000,000 is not carried.
  if (score > kBillion) {
    score -= kBillion;
    addSaturating(scoreBillions, 1);
  }
  if (enemyHealthSpawned > kBillion) {
    // Halving both keeps the ratio of damage to health, apart from integer rounding.
    enemyHealthSpawned /= 2;
    enemyDamageDealt /= 2;
  }
  if (other.largestMultikill > largestMultikill) largestMultikill = other.largestMultikill;
}

int Stats::clampCounters() {
  int n = 0;
  const auto fix = [&n](int32_t& v) {
    if (v < 0) {
      v = 0;
      ++n;
    }
  };
  for (int32_t Stats::*field : kSummed) fix(this->*field);
  fix(largestMultikill);
  for (int32_t& v : weaponSeconds) fix(v);
  for (double* v : {&flightTime, &frameRateSum, &powerLevelSum}) {
    // The negated range test also catches NaN, which fails both comparisons; infinity fails the
    // upper one.
    if (!(*v >= 0.0 && *v <= std::numeric_limits<double>::max())) {
      *v = 0.0;
      ++n;
    }
  }
  return n;
}
