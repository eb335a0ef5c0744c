#pragma once
// A first form of the target area: a plain enemy built by the enemy's own
// construct call, doing nothing more yet.

#include "enemies/Enemy.h"

class EnemyTargetArea : public Enemy {
  QEL_DECLARE_CLASS(EnemyTargetArea)
};
