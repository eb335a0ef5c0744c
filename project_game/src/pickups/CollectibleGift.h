#pragma once
// The gift that switches the collector's weapon, in its least form until the
// bouncing pick-ups: it carries its weapon type, drifts backward from where
// it was spawned and leaves the screen if nobody takes it.

#include <cstdint>

#include "base/V3.h"
#include "pickups/Collectible.h"

class CollectibleGift : public Collectible {
  QEL_DECLARE_CLASS(CollectibleGift)

 public:
  // On the server, on a registered gift: the spawn call on every side.
  void spawn(int32_t kind, V3 point);
  // Takes the weapon type (0 .. 12; another number from a peer is dropped),
  // places the gift at the point (z 0) and gives it its drift.
  void local_spawn(int32_t kind, V3 point);

  // The collect test, then the drift.
  void tick(double time, double delta) override;
  // Collectible's, the weapon type, then the drift.
  void netSerializeState(Packet& packet) override;

  // Creates, registers and spawns a gift; the caller announces it and adds
  // it to its container.
  static QelBase* createSpawned(int32_t kind, V3 point);

  int32_t weaponType = 0;
  V3 velocity;  // units per second
};
