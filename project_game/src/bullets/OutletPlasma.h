#pragma once
// The Plasma Rifle's outlet: a plasma arc between two small yellow flares,
// as wide as the strength, yellow glints.

#include "bullets/OutletContinuous.h"

class OutletPlasma : public OutletContinuous {
  QEL_DECLARE_CLASS(OutletPlasma)

 public:
  // Damage type 8, the plasma sounds; the plasma beam and two "flareSmall:0"
  // flares tinted 0xFFFF80FF where the game is shown.
  OutletPlasma();
  // Bullet's impact, then the glints (OutletContinuous::impactWithGlints).
  void local_impact(HitSphere* sphere, V3 at) override;
};
