#pragma once
// An invisible enemy that only moves and turns with its own navigator: a
// movable point in the world (and, with hit spheres, an invisible target)
// that counts neither as a kill nor for the wave, so it never keeps a wave
// open. Under the engine's debug bit it is drawn in magenta.

#include "enemies/Enemy.h"

class EnemyTargetArea : public Enemy {
  QEL_DECLARE_CLASS(EnemyTargetArea)

 public:
  static constexpr UColor kDebugColour = 0xFFFF00FFu;

  // No count as an enemy nor for the wave; magenta under the debug bit
  // (where Enemy gives it the debug skin), else no skin.
  EnemyTargetArea();

  // The navigator's position and, unless its orientation mode keeps the
  // enemy's own, its rotation; Enemy's rules.
  void tick(double time, double delta) override;
};
