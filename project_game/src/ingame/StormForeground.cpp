/*
 * Shows one mesh whose texture offsets and wave are worked out on each tick from the absolute
 * time, with no motion state kept here.
 */
#include "ingame/StormForeground.h"

#include <cmath>

#include "fx/EffectRules.h"
#include "world/ScreenMode.h"

StormForeground::StormForeground()
    : SceneryMeshLayer(u"stormFG:0", float(screenModeWidth() + 100), float(screenModeWidth() + 100)) {
  color = 0x10FFFFFFu;
}

StormForeground::~StormForeground() = default;

void StormForeground::tick(double time, double) {
  // At time 2.75 across is -0.5 and down is -0.6875.
  const auto across = float(-std::fmod(2.0 * time, 1.0)), down = float(-std::fmod(time / 4.0, 1.0));
  waveFromRest(across, down, width / 2, height / 2, float(2.0 * time), 50.0f, EffectRules::kPi,
               EffectRules::kPi / 8.0f);
}
