/*
 * Leaves the killing blow without a ricochet; other hits ring out.
 */
#include "enemies/RicochetRule.h"

#include "enemies/ObstacleRules.h"

void RicochetRule::onHit(V3 hitPosition, bool killed) {
  if (!killed) ObstacleRules::playGroupAt(u"ricochets", hitPosition, -kPitchSpread, kPitchSpread);
}
