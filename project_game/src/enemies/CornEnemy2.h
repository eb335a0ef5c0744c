#pragma once
// The corn cob that follows its navigator's path, glitters on its way and
// bursts into popcorn once its path is done (one second into its flight at
// the earliest) or when it is shot down; either way it bursts once.

#include <cstdint>

#include "base/V3.h"
#include "classes/ClassIds.h"
#include "enemies/Enemy.h"

class CornEnemy2 : public Enemy {
  QEL_DECLARE_CLASS(CornEnemy2)

 public:
  static constexpr int32_t kHealth = 3000;
  static constexpr int32_t kPoints = 6000;
  static constexpr int32_t STATE_ENTERING = 0;
  static constexpr int32_t STATE_FLYING = 1;
  static constexpr double kEntering = 1.0;

  // The skin "corn:0" and the points.
  CornEnemy2();

  // On the server first the burst of a flying cob whose path is done; then
  // the navigator's pose; on the server the state; off the server the
  // glints; then Enemy's rules.
  void tick(double time, double delta) override;
  // Enemy's state; state and stateGoto (signed varints), timeInState,
  // ringSize and targetPoint x and y (16-bit floats).
  void netSerializeState(Packet& packet) override;
  // Enemy's, then the burst.
  void local_onKilled(GameObject* killer) override;

  // Enemy's construct step, the scale, the point and the ring's size, the
  // health and the spheres.
  virtual void local_construct(float newScale, V3 point, float newRingSize);
  // The popcorn, the dead mark on the server, the effects.
  void local_spawnPopcorn();
  // The class of its popcorn.
  virtual const GameClass::Id& popcornKind() const;

  // The senders: each runs on every side.
  void construct(float newScale, V3 point, float newRingSize);
  void spawnPopcorn();

  double glintTimer = 0.0;
  double glintInterval = 0.05;
  float ringSize = 0.0f;
  V3 targetPoint;
};

// The body of the construct call: a value that is no finite number refuses a
// peer's call.
void local_CornEnemy2_construct(CornEnemy2* target, float newScale, V3 point, float newRingSize);

#include "rpc/CornEnemy2RPCTable.h"
