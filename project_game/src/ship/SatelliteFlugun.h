#pragma once
// The flu-gun satellite (type 2): 15 shots; one at once, then one a second,
// a new burst no sooner than 0.35 s after the last shot. Each shot is a glop
// at 256 units per second, 20 units ahead of the satellite along its
// heading. Off the server the body swings forward and back once a second
// while it fires and comes back to its first frame when it stops.

#include "ship/SatelliteGun.h"

class SatelliteFlugun : public SatelliteGun {
  QEL_DECLARE_CLASS(SatelliteFlugun)

 public:
  SatelliteFlugun();

  // The count, the glop, the recoil; off the server the gauge and the sound.
  void local_fire(V3 at, float angle) override;
  void local_startFireLoop() override;
  void local_stopFireLoop() override;

  float phase = 0.25f;
  bool bFiring = false;

 protected:
  void tickLooks(double time, double delta) override;
};
