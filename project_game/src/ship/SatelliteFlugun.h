#pragma once
// The flu-gun satellite (type 2): 15 shots; one at once, then one a second,
// a new burst no sooner than 0.35 s after the last shot. Each shot is a glop
// at 256 units per second from the satellite along its heading.

#include "ship/SatelliteGun.h"

class SatelliteFlugun : public SatelliteGun {
  QEL_DECLARE_CLASS(SatelliteFlugun)

 public:
  // The glop's speed.
  static constexpr float kShotSpeed = 256.0f;
  SatelliteFlugun();

  // The count, then the shot.
  void local_fire(V3 at, float angle) override;
  // The shot from the point along the angle.
  virtual void launchShot(V3 point, float angle);
};
