#pragma once
// The laser cannon (type 2): instant lasers through one, three or five
// outlets, its children, set up anew at every power level. Its fire call
// plays the sound only; on the server each outlet then shoots its laser and
// the ship takes the kick.

#include "weapons/WeaponOfType.h"

template <>
class WeaponOfType<2> final : public Weapon {
 public:
  static ClassInfo classInfo_;
  static const ClassInfo* staticClass() { return &classInfo_; }
  const ClassInfo* getClass() const override { return &classInfo_; }

  WeaponOfType();

  // The fire call from the ship, each outlet's laser in child order, then
  // the kick (-8, 4).
  void fire() override;
  // The sound, where the shot is shown.
  void local_fire(V3 at, float angle) override;
  // The level stored, the old outlets released and the level's outlets made
  // in table order; none below level 0.
  void local_setPowerLevel(int32_t level) override;

 protected:
  void local_fireEffects(V3, float) override {}
};
