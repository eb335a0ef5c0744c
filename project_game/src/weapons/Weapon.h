#pragma once
// The base of the thirteen weapon types a player's ship carries one at a
// time. It owns the trigger: each tick on the server it decides from the
// player's fire button, the ship's state and heat and two intervals whether a
// shot goes now, charges the ship's heat for it and has the type build the
// shots (local_fire, through the fire call, on every machine). It carries the
// power level, keeps the solo player's usage statistics and creates weapons
// by type number.

#include <cstdint>

#include "world/GameObject.h"

class PlayerObject;

class Weapon : public GameObject {
  QEL_DECLARE_CLASS(Weapon)

 public:
  static constexpr int32_t kTypes = 13;
  // The game controller's unlockable switch that raises the least power level.
  static constexpr int32_t kRaisedMinimumUnlockable = 29;
  static constexpr int32_t kRaisedMinimumLevel = 5;

  // The trigger on the server (below); a pure client only ticks its children.
  void tick(double time, double delta) override;
  // GameObject's, then powerLevel as a signed varint and heatPerShot as a
  // 16-bit float.
  void netSerializeState(Packet& packet) override;

  // Fires from the ship's position along its heading.
  virtual void fire();
  // The hooks of a new press and of its end; empty here.
  virtual void startContinuousFire();
  virtual void stopContinuousFire();
  // Links the weapon to its owner and resets the power level to 0.
  virtual void local_attach(QelBase* owner);
  // Builds the shots; nothing here.
  virtual void local_fire(V3 at, float angle);
  // Stores the level; unless this is a pure client, in a solo game a level
  // above the floor (5 with the raised minimum, else 0) becomes the
  // profile's saved power level.
  virtual void local_setPowerLevel(int32_t level);

  // The senders: each runs its call on every side. z is not sent: 0 everywhere.
  void attach(QelBase* owner);
  void fireAt(V3 at, float angle);
  void setPowerLevel(int32_t level);

  // A new weapon of the type's class; any other number is fatal.
  static Weapon* createByType(int32_t type);

  // The ship of the owning player, or none.
  PlayerObject* getShip() const;

  int32_t type = kTypes;
  double autoFireInterval = 1.0;
  double minTapInterval = 0.15;
  double lastFireTime = 0.0;
  double holdTime = 0.0;
  float heatPerShot = 0.0f;
  bool bTriggerHeld = false;
  int32_t powerLevel = -1;
  double usageTimer = 0.0;
  double usagePeriod = 1.0;

 private:
  // One second of use in the solo profile's record of this difficulty and wave.
  void countUsage(double delta);
};
