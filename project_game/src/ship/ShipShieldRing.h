#pragma once
// What the player's ship needs of its shield ring, which the ship area
// builds: the start call, and a new ring (installed by the ship area). The
// ship counts as shielded while a ring (a shell with bShield) is one of its
// attachments.

#include "world/GameObjectShell.h"

class PlayerInfo;

class ShipShieldRing : public GameObjectShell {
 public:
  // The sender: the ring belongs to the owner and lasts the duration, on
  // every side.
  virtual void start(PlayerInfo* owner, double duration) = 0;

  // A new ring; none while the ship area has installed nothing.
  static ShipShieldRing* (*create)();
};
