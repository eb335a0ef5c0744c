#pragma once
// The plain joint of a crab arm: one hit sphere 64 behind its axis point,
// 5 to the side away from the boss's middle, and the arm skin of its side
// ("bossCrab5Tentacle:1" for the arms on the left, ":0" for the right).

#include "bosses/CrabSegment5.h"

class CrabTentacle5Segment : public CrabSegment5 {
  QEL_DECLARE_CLASS(CrabTentacle5Segment)

 public:
  static constexpr float kSphereX = -64.0f;
  static constexpr float kSphereSide = 5.0f;
  static constexpr float kSphereRadius = 24.0f;

  // The joint's place step, then the hit sphere.
  void local_place(V3 at, float newScale, float newSize, bool mirrored) override;
  // The spheres among the crash targets, then the skin of its side.
  void netPostReplicate() override;

  // The sender: runs local_place on every side.
  void place(V3 at, float newScale, float newSize, bool mirrored);
};
