#pragma once
// The microgun satellite (type 0): 125 shots; a spin-up of 0.75 s, then a
// shot each 0.095 s, a new burst no sooner than 0.1 s after the last shot.
// Each shot is a microgun bullet at 3000 units per second from the
// satellite along its heading.

#include "ship/SatelliteGun.h"

class SatelliteMicrogun : public SatelliteGun {
  QEL_DECLARE_CLASS(SatelliteMicrogun)

 public:
  static constexpr float kBulletSpeed = 3000.0f;

  SatelliteMicrogun();

  // The count, then the shot.
  void local_fire(V3 at, float angle) override;
  // The shot from the point along the angle, on every side.
  virtual void launchShot(V3 point, float angle);
};
