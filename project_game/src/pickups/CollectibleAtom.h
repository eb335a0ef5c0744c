#pragma once
// The weapon power-up, in its least form until the bouncing pick-ups: linked
// to one player or to nobody, it drifts backward from where it was spawned
// and leaves the screen if nobody takes it.

#include "base/V3.h"
#include "pickups/Collectible.h"

class PlayerInfo;

class CollectibleAtom : public Collectible {
  QEL_DECLARE_CLASS(CollectibleAtom)

 public:
  // On the server, on a registered atom: the spawn call on every side.
  void spawn(V3 point, PlayerInfo* player);
  // Places the atom at the point (z 0), links it to the player, if any, and
  // gives it its drift.
  void local_spawn(V3 point, QelBase* player);

  // The collect test, then the drift.
  void tick(double time, double delta) override;
  // Collectible's, then the drift.
  void netSerializeState(Packet& packet) override;

  // Creates, registers and spawns an atom; the caller announces it and adds
  // it to its container.
  static QelBase* createSpawned(V3 point, PlayerInfo* player);

  V3 velocity;  // units per second
};
