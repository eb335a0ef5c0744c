/*
 * Runs the navigator step and Enemy's rules directly instead of Enemy::tick, and takes itself out
 * of both counts.
 */
#include "enemies/EnemyTargetArea.h"

#include "object/QelCore.h"

QEL_REGISTER_CLASS(EnemyTargetArea, Enemy, QEL_FACTORY(EnemyTargetArea));

EnemyTargetArea::EnemyTargetArea() {
  bCountsAsEnemy = false;
  bCountsForWave = false;
  if (qelCore && (qelCore->debugLevel & DEBUG_BIT) != 0) color = kDebugColour;
}

void EnemyTargetArea::tick(double time, double delta) {
  followNavigator(time, delta);
  tickRules(time, delta);
}
