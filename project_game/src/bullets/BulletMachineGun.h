#pragma once
// The railgun's shots: streaks of damage kind 64 that flash where they hit,
// the flash's size by the variant. BulletMachineGun is their base and is not
// fired itself; BulletMachineGun1 to 3 are (70, 100 and 150).

#include <cstdint>

#include "bullets/BulletFast.h"
#include "bullets/BulletVariant.h"

class BulletMachineGun : public BulletFast {
  QEL_DECLARE_CLASS(BulletMachineGun)

 public:
  struct Variant {
    const char* className;
    const char16_t* skin;
    int32_t damage;
    float flareSize;
  };
  static const Variant variants[4];

  BulletMachineGun();
  void applyVariant(const Variant& variant);

  // Bullet's impact, then where shown at detail 1 or more the flash
  // "flareMy:0" (half-transparent white, flareSize, an eighth of a second).
  void local_impact(HitSphere* sphere, V3 at) override;

  float flareSize = 1.0f;
};

using BulletMachineGun1 = BulletVariant<BulletMachineGun, 1>;
using BulletMachineGun2 = BulletVariant<BulletMachineGun, 2>;
using BulletMachineGun3 = BulletVariant<BulletMachineGun, 3>;
