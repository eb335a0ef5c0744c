#pragma once
// The chaingun's shots: thin streaks of damage kind 2 drawn whole from the
// muzzle (they do not grow out of it) that flash where they hit.
// BulletGatling (70, half width) is fired as itself; BulletGatling1 (90,
// 0.85) and BulletGatling2 (120, full width) are its stronger variants.

#include <cstdint>

#include "bullets/BulletFast.h"
#include "bullets/BulletVariant.h"

class BulletGatling : public BulletFast {
  QEL_DECLARE_CLASS(BulletGatling)

 public:
  struct Variant {
    const char* className;
    int32_t damage;
    float widthFactor;
  };
  static const Variant variants[3];

  // "bulletGatling:0", damage kind 2, not grown from the muzzle.
  BulletGatling();
  void applyVariant(const Variant& variant);

  // Bullet's impact, then where shown at detail 1 or more a white flash by
  // size 1 for a sixth of a second.
  void local_impact(HitSphere* sphere, V3 at) override;
};

using BulletGatling1 = BulletVariant<BulletGatling, 1>;
using BulletGatling2 = BulletVariant<BulletGatling, 2>;
