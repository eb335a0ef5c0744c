#pragma once
// The microgun satellite's shot: a streak of damage 300, kind 64, that
// flashes and throws four sparks outward where it hits.

#include "bullets/BulletFast.h"

class BulletMicrogun : public BulletFast {
  QEL_DECLARE_CLASS(BulletMicrogun)

 public:
  // "satelliteMicrogunBullet:0".
  BulletMicrogun();

  // Bullet's impact, then where shown at detail 1 or more a flash by size 1
  // (half-transparent white, an eighth of a second) and four "sparkB:0"
  // sparks in a quarter-circle cone away from the sphere's center.
  void local_impact(HitSphere* sphere, V3 at) override;
};
