#pragma once
// The spinning morbling: it flaps twice as fast and turns one radian a second
// from a random start, eyes included, whatever its navigator's heading.

#include "enemies/MorblingEnemy.h"

class MorblingSpinning : public MorblingEnemy {
  QEL_DECLARE_CLASS(MorblingSpinning)

 public:
  static constexpr float kSpinRate = 1.0f;

  // The start angle from the game random generator.
  MorblingSpinning();

  // The morbling's tick, then the turn.
  void tick(double time, double delta) override;

  float spinAngle = 0.0f;
};
