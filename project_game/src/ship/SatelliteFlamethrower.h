#pragma once
// The flamethrower satellite (type 1): 100 shots; a spin-up of 0.25 s, then
// a shot each 0.095 s, a new burst no sooner than 0.1 s after the last shot.
// Each shot is a puff of flame from the satellite along its heading.

#include "ship/SatelliteGun.h"

class SatelliteFlamethrower : public SatelliteGun {
  QEL_DECLARE_CLASS(SatelliteFlamethrower)

 public:
  SatelliteFlamethrower();

  // The count, then the shot.
  void local_fire(V3 at, float angle) override;
  // The shot from the point along the angle.
  virtual void launchShot(V3 point, float angle);
};
