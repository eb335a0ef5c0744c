#pragma once
// What a weapon needs of the outlets it carries as its children, which the
// projectiles area builds: their set-up on every side (the owning player,
// the mount in the ship's frame, the heading offset from the ship's heading
// and, for the fanned ones, the full opening of their fan) and one shot on
// the server.

#include "base/V3.h"

class PlayerInfo;

class ShipOutlet {
 public:
  virtual ~ShipOutlet() = default;
  // Sends the outlet's set-up call, which runs on every side.
  virtual void setupOutlet(PlayerInfo* owner, V3 mount, float angleOffset, float spread) = 0;
  // One shot: the hit test and its results, on the machine that decides hits.
  virtual void server_onFire() = 0;
};
