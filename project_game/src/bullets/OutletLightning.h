#pragma once
// The Lightning Fryer's outlet: an electric arc between two small flares,
// as wide as the strength, white glints.

#include "bullets/OutletContinuous.h"

class OutletLightning : public OutletContinuous {
  QEL_DECLARE_CLASS(OutletLightning)

 public:
  // Damage type 4, the lightning sounds; the lightning beam and two
  // "flareSmall:1" flares where the game is shown.
  OutletLightning();
  // Bullet's impact, then the glints (OutletContinuous::impactWithGlints).
  void local_impact(HitSphere* sphere, V3 at) override;
};
