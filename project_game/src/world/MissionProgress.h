#pragma once
// The progress tallies of a mission: the medals awarded, the weapons picked
// up, the satellites installed and the bonuses given, each counted by its
// number. 176 bytes of little-endian 32-bit ints without gaps, which a saved
// game and the two progress calls carry as they are: the layout is a file
// and a wire format.

#include <cstddef>
#include <cstdint>

struct MissionProgress {
  static constexpr int32_t MEDALS = 13;
  static constexpr int32_t WEAPONS = 13;
  static constexpr int32_t SATELLITES = 4;
  static constexpr int32_t BONUSES = 14;

  // By medal number (the medal texts' order).
  int32_t medals[MEDALS] = {};
  // By weapon type.
  int32_t weapons[WEAPONS] = {};
  // By satellite type.
  int32_t satellites[SATELLITES] = {};
  // By bonus kind.
  int32_t bonuses[BONUSES] = {};

  // One more of a tally; a tally at the top of the int range stays there.
  static void countOne(int32_t& tally) {
    if (tally < INT32_MAX) ++tally;
  }
};
static_assert(sizeof(MissionProgress) == 176);
static_assert(offsetof(MissionProgress, medals) == 0);
static_assert(offsetof(MissionProgress, weapons) == 52);
static_assert(offsetof(MissionProgress, satellites) == 104);
static_assert(offsetof(MissionProgress, bonuses) == 120);
