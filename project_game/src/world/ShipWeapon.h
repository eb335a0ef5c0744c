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

  virtual int32_t getType() const = 0;
  // -1 before the first level is set.
  virtual int32_t getPowerLevel() const = 0;
  // The sender: each side runs it.
  virtual void setPowerLevel(int32_t level) = 0;

  // The class of the weapons of a type number 0 .. 12; any other number is
  // fatal ("Unknown weapon type.").
  static const GameClass::Id& classOfType(int32_t type);
};
