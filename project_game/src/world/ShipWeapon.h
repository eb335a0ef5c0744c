#pragma once
// What the player's ship and the game rules need of the ship's gun, which the
// weapons area builds: its type number and power level, the power-level call,
// and the registered class of each weapon type, by which the ship makes its
// gun.

#include <cstdint>

#include "world/CarriedWeapon.h"

namespace GameClass {
struct Id;
}

class ShipWeapon : public CarriedWeapon {
 public:
  // Type 13 is none.
  static constexpr int32_t kTypes = 13;
  // The game controller's unlockable switch that raises the least power
  // level in games on one machine, and that level.
  static constexpr int32_t kMinimumPowerUnlockable = 29;
  static constexpr int32_t kMinimumPowerLevel = 5;
  // The power levels a weapon takes: -1, the level of a new weapon before
  // its first (it fires nothing, as every level below 0 would), up to the
  // highest: every type's shots and intervals stop changing at level 20, and
  // a game gives no ship anywhere near as many power-ups. A level from a peer
  // or a saved game outside this range is refused; the game's own senders
  // keep theirs inside.
  static constexpr int32_t kNoPowerLevel = -1;
  static constexpr int32_t kMaxPowerLevel = 999;
  static bool isPowerLevelInRange(int32_t level) { return level >= kNoPowerLevel && level <= kMaxPowerLevel; }
  static int32_t clampPowerLevel(int32_t level) {
    return level < kNoPowerLevel ? kNoPowerLevel : level > kMaxPowerLevel ? kMaxPowerLevel : level;
  }
  // What is wrong with a saved weapon (type kTypes is none, any level), or none.
  static const char16_t* savedWeaponFault(int32_t type, int32_t level) {
    if (type < 0 || type > kTypes) return u"a saved weapon type out of range";
    if (type < kTypes && !isPowerLevelInRange(level)) return u"a saved weapon level out of range";
    return nullptr;
  }

  virtual int32_t getType() const = 0;
  // kNoPowerLevel before the first level is set.
  virtual int32_t getPowerLevel() const = 0;
  // The sender: each side runs it.
  virtual void setPowerLevel(int32_t level) = 0;

  // The class of the weapons of a type number 0 .. 12; any other number is
  // fatal ("Unknown weapon type.").
  static const GameClass::Id& classOfType(int32_t type);
};
