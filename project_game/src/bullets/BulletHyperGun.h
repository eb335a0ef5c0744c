#pragma once
// The hypergun's shots: fast streaks of damage kind 8 that flash white where
// they hit. BulletHyperGun is their base and is not fired itself;
// BulletHyperGun1 (90, "bulletHyperGun:0") and BulletHyperGun2 (150,
// "bulletHyperGun:1") are.

#include <cstdint>

#include "bullets/BulletFast.h"
#include "bullets/BulletVariant.h"

class BulletHyperGun : public BulletFast {
  QEL_DECLARE_CLASS(BulletHyperGun)

 public:
  struct Variant {
    const char* className;
    const char16_t* skin;
    int32_t damage;
  };
  static const Variant variants[3];

  BulletHyperGun();
  void applyVariant(const Variant& variant);

  // Bullet's impact, then where the shot is shown at detail 1 or more the
  // flash "flareMy:2" (white, size 1, an eighth of a second).
  void local_impact(HitSphere* sphere, V3 at) override;
};

using BulletHyperGun1 = BulletVariant<BulletHyperGun, 1>;
using BulletHyperGun2 = BulletVariant<BulletHyperGun, 2>;
