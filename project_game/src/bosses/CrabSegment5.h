#pragma once
// A joint of a crab arm: an enemy drawn in the frame of the joint before it
// (the arm's for the first), that turns its joint angle about z toward a
// target along an eased move once a delay has run out. Its next sibling of
// the arm takes this joint's frame as its parent matrix, so the whole arm is
// one chain of frames hanging on the boss. Health 0: shots do it
// no harm, and it lives as long as its arm.

#include <cstdint>

#include "base/Matrix4.h"
#include "object/InterpolatedValue.h"
#include "enemies/Enemy.h"

class CrabSegment5 : public Enemy {
  QEL_DECLARE_CLASS(CrabSegment5)

 public:
  static constexpr int32_t kTurnEasing = 6;

  CrabSegment5();

  // The delay, the joint's turn, the rotation, the next sibling's frame,
  // then the enemy's rules. The joint places itself: no navigator step.
  void tick(double time, double delta) override;
  // The enemy's state; turn delay, pending target and size as 16-bit
  // floats; the joint angle's own state; the mirror flag.
  void netSerializeState(Packet& packet) override;

  // Enemy's construct step, the place in the predecessor's frame, the
  // uniform scale, the size and the mirror flag.
  virtual void local_place(V3 at, float newScale, float newSize, bool mirrored);
  // The joint's rate, the delay and the target (negated when mirrored,
  // wrapped into [-pi, pi)).
  void local_setAngle(float angle, float delay, float rate);

  // The senders: each runs its call on every side.
  void place(V3 at, float newScale, float newSize, bool mirrored);
  void setAngle(float angle, float delay, float rate);

  // The joint's frame in the world: the world transform without the skin's
  // origin, so that the next joint hangs at its place along this joint's
  // axis wherever the picture's pivot lies.
  Matrix4 jointXform();

  // a brought into [-pi, pi) by whole turns.
  static float wrapHalfTurn(float a);

  bool bMirrored = false;
  float size = 1.0f;
  InterpolatedValue jointAngle{1.0f, kTurnEasing};
  double turnDelay = -1.0;
  float pendingTarget = 0.0f;
};
