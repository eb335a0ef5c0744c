#pragma once
// The base of the weapons that fire through outlets on the ship (types 4, 5
// and 9): the trigger's hooks switch the outlets on and off.

#include "weapons/Weapon.h"

class WeaponContinuous : public Weapon {
  QEL_DECLARE_CLASS(WeaponContinuous)

 public:
  void startContinuousFire() override;
  void stopContinuousFire() override;
  // The outlets' start and stop; the types build the outlets.
  virtual void startOutlets();
  virtual void stopOutlets();
  // The bodies of the start and stop calls, on every side: the outlets'.
  virtual void local_startFiring();
  virtual void local_stopFiring();
};
