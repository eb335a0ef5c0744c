#pragma once
// What the player's ship and the game rules need of the ship's weapon, which
// the weapons area builds: its type number and power level, the attach and
// power-level calls, and a new weapon by type number (installed by the
// weapons area).

#include <cstdint>

#include "world/GameObject.h"

class ShipWeapon : public GameObject {
 public:
  // Type 13 is none.
  static constexpr int32_t kTypes = 13;
  // The game controller's unlockable switch that raises the least power
  // level in games on one machine, and that level.
  static constexpr int32_t kMinimumPowerUnlockable = 29;
  static constexpr int32_t kMinimumPowerLevel = 5;

  // The senders: each runs its call on every side.
  virtual void attach(QelBase* owner) = 0;
  virtual void setPowerLevel(int32_t level) = 0;

  // A new weapon of the type's class (fatal for a number outside 0 .. 12);
  // none while the weapons area has installed nothing.
  static ShipWeapon* (*create)(int32_t type);

  int32_t type = kTypes;
  int32_t powerLevel = -1;
};
