#pragma once
// The popcorn that corn enemies scatter: it falls without bouncing and
// leaves the picture, spins, and is worth 1000 points and one food.

#include <cstdint>

#include "pickups/CollectibleGravityBounce.h"
#include "world/SpawnedPopcorn.h"

class Texture;

class CollectiblePopcorn : public CollectibleGravityBounce, public SpawnedPopcorn {
  QEL_DECLARE_CLASS(CollectiblePopcorn)

 public:
  static constexpr int32_t kPoints = 1000;

  // The "popcorn" sheet, a local spin rate of 0.25 to 1 radians a second
  // either way, leaving mode.
  CollectiblePopcorn();

  // On every side: a random direction at 100 to 300 units a second and the
  // picture from the session's generator, the place and the drawn scale.
  void local_spawn(V3 point, float drawnScale);
  // The sender: runs on every side.
  void spawn(V3 point, float drawnScale) override;
  // The picture of popcornFrame.
  void netPostReplicate() override;
  // The fall; off the server the spin by the time.
  void tick(double time, double delta) override;
  // The falling pick-up's state, then popcornFrame; a frame outside the
  // sheet puts the packet into its error state.
  void netSerializeState(Packet& packet) override;
  // The points, one food when it gives food, "eatSmall1".
  void local_collect(HitSphere* sphere) override;

  bool bGivesFood = true;
  Texture* popcornSheet = nullptr;
  int32_t popcornFrame = 0;
  float spinSpeed;

 protected:
  int32_t frames() const;
};
