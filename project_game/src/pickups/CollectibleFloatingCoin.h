#pragma once
// The coin that egg shells, ice rocks and immune hits release: it drifts in a
// straight line, turning about itself, until it leaves the screen or a
// minute has passed. Its values are numbered from 1 (100 points) to 3.

#include <cstdint>

#include "base/V3.h"
#include "pickups/Collectible.h"
#include "world/ShedCoin.h"

class Texture;

class CollectibleFloatingCoin : public Collectible, public ShedCoin {
  QEL_DECLARE_CLASS(CollectibleFloatingCoin)

 public:
  static constexpr int32_t FIRST_VALUE = 1;
  static constexpr int32_t LAST_VALUE = 3;
  static constexpr float kMinimumSpeed = 10.0f;

  CollectibleFloatingCoin();

  void spawn(int32_t type, V3 point, V3 newVelocity) override;
  // Of that value at the point with the velocity, at least 10 units a second
  // unless it is still; a local starting turn.
  void local_spawn(int32_t type, V3 point, V3 newVelocity);
  void netPostReplicate() override;
  // The collect test and the drift; away from the clients the removal beyond
  // an edge and at the end of the lifetime; off the server the frames and
  // the turn.
  void tick(double time, double delta) override;
  // The drift.
  void stepMotion(double delta) override { drift(velocity, delta); }
  // Collectible's, the value, then the drift.
  void netSerializeState(Packet& packet) override;
  void local_collect(HitSphere* sphere) override;

  int32_t coinType = LAST_VALUE + 1;
  Texture* coinSheet;
  float animPhase;
  V3 velocity;
  double lifetime = 60.0;  // seconds left

 private:
  static bool isKnown(int32_t type) { return type >= FIRST_VALUE && type <= LAST_VALUE; }
};
