#pragma once
// The weapon power-up, in its least form until the bouncing pick-ups: it
// stands where it was spawned, linked to one player or to nobody.

#include "base/V3.h"
#include "pickups/Collectible.h"

class PlayerInfo;

class CollectibleAtom : public Collectible {
  QEL_DECLARE_CLASS(CollectibleAtom)

 public:
  // On the server, on a registered atom: the spawn call on every side.
  void spawn(V3 point, PlayerInfo* player);
  // Places the atom at the point (z 0) and links it to the player, if any.
  void local_spawn(V3 point, QelBase* player);

  // Creates, registers and spawns an atom; the caller announces it and adds
  // it to its container.
  static QelBase* createSpawned(V3 point, PlayerInfo* player);
};
