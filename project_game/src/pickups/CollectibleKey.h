#pragma once
// A falling, bouncing key with a glowing halo behind it: worth 11111 points,
// and a key for the career profile of the player who takes it, on that
// player's own machine.

#include "pickups/CollectibleGravityBounce.h"
#include "world/PictureItem.h"

class Texture;

class CollectibleKey : public CollectibleGravityBounce {
  QEL_DECLARE_CLASS(CollectibleKey)

 public:
  static constexpr int32_t kPoints = 11111;

  // The "key" sheet (required), a local start of the frame cycle, the halo.
  CollectibleKey();

  // On the server, on a registered key: the spawn call on every side.
  void spawn(V3 point);
  // Leaves in a random direction at 100 to 300 units a second (the session's
  // generator: every side alike) from the point; keysSpawned + 1.
  void local_spawn(V3 point);
  // The fall; off the server the halo and the frame of the one-second cycle.
  void tick(double time, double delta) override;
  // The halo, then the key over it.
  void render() override;
  // The points; for a collector with a player: its machine's profile key
  // (not in a recording, not when out of lives), the key-count bonus, the
  // sound off the server and keysCollected.
  void local_collect(HitSphere* sphere) override;

  // Creates, registers and spawns a key; the caller announces it and adds it
  // to its container.
  static QelBase* createSpawned(V3 point);

  // The frame shown at a phase of the cycle, never past the last.
  static int32_t frameAt(float phase, int32_t frames);

  Texture* keySheet = nullptr;
  float animPhase;
  PictureItem halo;
};
