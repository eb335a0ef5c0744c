/*
 * Fills the comparer's table of ignored fields, class by class, so that differences which belong
 * to a machine's own display don't count as a broken lock step. Call it before the comparison
 * runs.
 */
#include "support/game/EachMachinesLooks.h"

#include "enemies/Bomb.h"
#include "enemies/ChaingunTurret.h"
#include "enemies/MorblingSpinning.h"
#include "enemies/UfoSaucerWreck.h"
#include "support/net/WorldComparer.h"
#include "world/HitSphere.h"

namespace {
// The campaign's chapter of the water level (counted from 1).
constexpr int32_t kWaterChapterOfLooks = 4;
} // namespace

void ignoreEachMachinesLooks(WorldComparer& comparer, int32_t chapter) {
  // Assigning replaces a list the class already had; it doesn't add to it.
  comparer.ignoredOfClass[ChaingunTurret::staticClass()] = {"rotation.z", "(state bytes)"};
  comparer.ignoredOfClass[MorblingSpinning::staticClass()] = {"rotation.z", "(state bytes)"};
  comparer.ignoredOfClass[Bomb::staticClass()] = {"rotation.z", "(state bytes)"};
  comparer.ignoredOfClass[UfoSaucerWreck::staticClass()] = {"pSkin"};
  if (chapter == kWaterChapterOfLooks) comparer.ignoredOfClass[HitSphere::staticClass()] = {"(state bytes)"};
}
