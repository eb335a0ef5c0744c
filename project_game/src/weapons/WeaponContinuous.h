#pragma once
// The base of the weapons that fire beams through outlets on the ship (types
// 4, 5 and 9): the trigger's press turns every outlet on, each shot traces
// them on the server and kicks the ship, the release turns them off. Every
// child of the weapon is an outlet; each power level rebuilds them from the
// type's table.

#include <cstdint>

#include "weapons/Weapon.h"

class WeaponContinuous : public Weapon {
  QEL_DECLARE_CLASS(WeaponContinuous)

 public:
  // The start and stop calls, sent and run on every side.
  void startContinuousFire() override;
  void stopContinuousFire() override;
  // Every outlet traced with damage, in child order, then the kick (-8, 4).
  void fire() override;
  // The bodies of the start and stop calls: every outlet's firing switch, in
  // child order.
  virtual void local_startFiring();
  virtual void local_stopFiring();

  // One outlet of a level: mount (x, y) in the ship's frame, heading offset,
  // full sector, damage per trace and strength.
  struct OutletPlace {
    float x = 0.0f, y = 0.0f, angleOffset = 0.0f, sectorAngle = 0.0f;
    int32_t damage = 0;
    float intensity = 0.0f;
  };
  // The outlets of a type's level, in creation order; none below 0 or for a
  // type without outlets.
  static std::vector<OutletPlace> outletsOf(int32_t type, int32_t level);

 protected:
  // On every side, inside the power-level call: the old outlets released,
  // then the level's made, registered, set up, post-replicated and added.
  void rebuildOutlets();

 private:
  void switchOutlets(bool on);
};
