#pragma once
// The rocket satellite (type 3): 3 rockets, one per press (its loop never
// comes round), a new one no sooner than 3 s after the last. Each is a
// rocket starting at 100 units per second from the satellite along its
// heading. The satellite has no skin of its own: it is seen through its rack
// of the rockets left, which move one place forward and grow in the second
// half of the 3 s reload after a shot.

#include "gfx/Renderable.h"
#include "object/InterpolatedValue.h"
#include "ship/SatelliteGun.h"

class SatelliteRocket : public SatelliteGun {
  QEL_DECLARE_CLASS(SatelliteRocket)

 public:
  // The rack's places: A (last in the rack), B, C (next to fire).
  static constexpr int kRackPlaces = 3;

  SatelliteRocket();

  // The count, the rocket, then the rack reloads; off the server the sound.
  void local_fire(V3 at, float angle) override;

  Renderable rackSprites[kRackPlaces];
  InterpolatedValue rackProgress{0.33f, 1};

 protected:
  // The reload and the rack's places, sizes, colours and the empty places.
  void tickLooks(double time, double delta) override;
  // The rack over the satellite.
  void drawAbove() override;
};
