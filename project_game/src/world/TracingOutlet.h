#pragma once
// What a continuous weapon needs of its outlets, which the projectiles area
// builds: the set-up of a new outlet on the ship, the on and off switch, and
// the server's trace of a shot. The weapon makes its outlets by class and
// keeps them as its children.

#include <cstdint>

#include "base/V3.h"

class PlayerInfo;

class TracingOutlet {
 public:
  virtual ~TracingOutlet() = default;
  // The owner, the mount in the ship's frame (z is not sent), the heading
  // offset, the full opening of the sector, the damage per trace and the
  // strength; run on every side.
  virtual void setup(PlayerInfo* owner, V3 mount, float angleOffset, float sectorAngle, int32_t damage,
                     float intensity) = 0;
  // The beam on or off, run on every side.
  virtual void setFiring(bool on) = 0;
  // The trace on the server: with bDamage the beam's damage where it lands.
  virtual void server_onFire(bool bDamage) = 0;
};
