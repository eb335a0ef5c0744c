#pragma once
// A crab arm: a group of joints placed at a point of the boss and turned by
// an angle there. The first joint hangs in the arm's frame, each further
// joint in the frame of the one before it. The arm itself takes no harm
// and, as a group, neither counts as a kill nor for the wave.

#include <cstdint>

#include "enemies/EnemyGroup.h"

class CrabTentacle5 : public EnemyGroup {
  QEL_DECLARE_CLASS(CrabTentacle5)

 public:
  static constexpr float kJointSpacing = 75.0f;

  CrabTentacle5();

  // The first member takes the arm's world transform as its parent matrix,
  // then the group's tick.
  void tick(double time, double delta) override;
  // A peer's release or removal of the arm's joints is refused: they live as
  // long as the arm, which goes with the boss, and the server goes on
  // calling them by name.
  bool acceptsCall(const RPC& call, UString& why) const override;

  // Enemy's construct step, the arm's place and angle in the boss's frame,
  // then the joints of the kind (1 to 3; another kind builds none), mirrored
  // for an arm left of the boss (x < 0).
  virtual void local_buildSegments(V3 at, float angle, int32_t kind);
  // Every member from the root (index n - 1) to the tip (index 0) gets the
  // angle of its index (a3 for 3 and above); the root starts at once at
  // the rate, each next one an eighth of its predecessor's turning time
  // later and in three quarters of that time.
  void local_aim(float a0, float a1, float a2, float a3, float rate);

  // The senders: each runs its call on every side.
  void buildSegments(V3 at, float angle, int32_t kind);
  void aim(float a0, float a1, float a2, float a3, float rate);

 protected:
  // The construct step, the place and the plain joints of the kind.
  void buildPlainSegments(V3 at, float angle, int32_t kind);
};
