#pragma once
// The rocket satellite (type 3): 3 rockets, one per press (its loop never
// comes round), a new one no sooner than 3 s after the last. Each is a
// rocket starting at 100 units per second from the satellite along its
// heading.

#include "ship/SatelliteGun.h"

class SatelliteRocket : public SatelliteGun {
  QEL_DECLARE_CLASS(SatelliteRocket)

 public:
  // The rocket's starting speed.
  static constexpr float kShotSpeed = 100.0f;
  SatelliteRocket();

  // The count, then the shot.
  void local_fire(V3 at, float angle) override;
  // The shot from the point along the angle.
  virtual void launchShot(V3 point, float angle);
};
