#pragma once
// The Positron Stream's outlet: a crazy beam between two large flares, its
// width fixed and its ribbon as thick as the strength, orange glints.

#include "bullets/OutletContinuous.h"

class OutletBeam : public OutletContinuous {
  QEL_DECLARE_CLASS(OutletBeam)

 public:
  // Damage type 16, the crazy beam sounds, flares twice the size; the crazy
  // beam and two "flare4:1" flares where the game is shown.
  OutletBeam();
  // Bullet's impact, then the glints (OutletContinuous::impactWithGlints).
  void local_impact(HitSphere* sphere, V3 at) override;
  // Where the game is shown the ribbon's thickness is the strength.
  void netPostReplicate() override;
};
