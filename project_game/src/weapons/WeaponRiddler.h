#pragma once
// The riddler (type 11): instant rays through two to nine outlets at the
// ship's centre, its children, each firing into a fan ahead that narrows
// with the power level. Its fire call plays the sound and restarts the
// muzzle flash where the shot is shown; on the server each outlet then fires
// its ray and the ship takes the kick.

#include "gfx/Renderable.h"
#include "object/InterpolatedValue.h"
#include "weapons/WeaponOfType.h"

template <>
class WeaponOfType<11> final : public Weapon {
 public:
  static ClassInfo classInfo_;
  static const ClassInfo* staticClass() { return &classInfo_; }
  const ClassInfo* getClass() const override { return &classInfo_; }

  // The flash "bulletUzi:1" 15 ahead of the ship's centre, always drawn when
  // it shows; its strength at rest at 0, easing in at 10 a second.
  WeaponOfType();

  // The trigger; then, where the shot is shown and while the flash is on,
  // the flash takes its strength as alpha and scale, rides on the ship and
  // fades.
  void tick(double time, double delta) override;
  // The children and the weapon, then the flash while it is on.
  void render() override;
  // The fire call from the ship, each outlet's ray in child order, then the
  // kick (-32, 1).
  void fire() override;
  // Where the shot is shown: the sound, and the flash restarted at full
  // strength.
  void local_fire(V3 at, float angle) override;
  // The level stored, the old outlets released and L / 2 + 2 new ones (at
  // most 7, 9 from level 20) with the fan pi / 2 - (7 pi / 16) clamp(L / 10).
  void local_setPowerLevel(int32_t level) override;

  // The outlets and the fan of a power level.
  static int32_t outletCount(int32_t level);
  static float spreadOf(int32_t level);

  Renderable muzzleFlash;
  InterpolatedValue flashFade{10.0f, 2};

 protected:
  void local_fireEffects(V3, float) override {}
};
