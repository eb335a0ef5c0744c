#pragma once
// The frozen morbling: it drifts along its navigator's path without turning
// with it, never attacks, is worth 1 point and no kill, and shatters like
// glass. Its spin is each drawing machine's own: the server keeps the start
// angle that every side drew alike.

#include "enemies/Enemy.h"

class MorblingFrozen : public Enemy {
  QEL_DECLARE_CLASS(MorblingFrozen)

 public:
  static constexpr float kHitRadius = 20.0f;
  static constexpr int32_t kHealth = 1000;

  // The spin rate from two game random draws (its sign, then its size from
  // pi/8 to pi/4), the drop chances and the skin.
  MorblingFrozen();

  // Enemy's tick with the rotation kept from the heading; away from the
  // server the spin.
  void tick(double time, double delta) override;
  // Enemy's, the health, a synchronised start angle and a hit sphere.
  void local_construct() override;
  // Enemy's; away from the server the pale sparks and the glass sound.
  void local_onKilled(GameObject* killer) override;

  // The sender of the construction: runs on every side.
  void construct();

  float spinRate = 0.0f;
};
