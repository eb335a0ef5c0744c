#pragma once
// The gift that switches the collector's weapon, in its least form until the
// bouncing pick-ups: it stands where it was spawned and carries its weapon type.

#include <cstdint>

#include "base/V3.h"
#include "pickups/Collectible.h"

class CollectibleGift : public Collectible {
  QEL_DECLARE_CLASS(CollectibleGift)

 public:
  // On the server, on a registered gift: the spawn call on every side.
  void spawn(int32_t kind, V3 point);
  // Takes the weapon type (0 .. 12; another number from a peer is dropped)
  // and places the gift at the point (z 0).
  void local_spawn(int32_t kind, V3 point);

  // Creates, registers and spawns a gift; the caller announces it and adds
  // it to its container.
  static QelBase* createSpawned(int32_t kind, V3 point);

  int32_t weaponType = 0;
};
