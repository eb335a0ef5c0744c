#pragma once
// A thick laser shot: a wide streak three times the usual size whose impact
// flash shows at every detail setting. Registered so that a peer's shot of
// the class is understood; nothing of this program fires one.

#include "bullets/BulletFast.h"

class BulletThickLaser : public BulletFast {
  QEL_DECLARE_CLASS(BulletThickLaser)

 public:
  // "thickLaserRed:0", hit width 32, size 3.
  BulletThickLaser();

  // Bullet's impact, then where shown the flash "flareMy:1" (white, 3 x
  // shotSize, four thirds of a second).
  void local_impact(HitSphere* sphere, V3 at) override;
};
