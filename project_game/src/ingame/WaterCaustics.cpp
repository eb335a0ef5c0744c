/*
 * Drifts and waves a mesh by the absolute time, then sets its grey from the level camera's height.
 */
#include "ingame/WaterCaustics.h"

#include <algorithm>
#include <cmath>

#include "fx/EffectRules.h"
#include "world/ScreenMode.h"
#include "ingame/ContextBackground.h"

WaterCaustics::WaterCaustics()
    : SceneryMeshLayer(u"waterCaustics:0", float(screenModeWidth() + 100), float(screenModeHeight() + 100)) {
  color = 0x80FFFFFFu;
}

WaterCaustics::~WaterCaustics() = default;

void WaterCaustics::tick(double time, double) {
  const auto s = float(std::fmod(time / 32.0, 1.0));
  waveFromRest(s, s, width / 4, height / 4, float(time), 50.0f, EffectRules::kTwoPi, EffectRules::kTwoPi);
  float eyeY = 0.0f;
  // Without a level camera the last colour stays.
  if (!ContextBackground::levelCameraY(eyeY)) return;
  // At y -480 f is 0.5 and the grey 127, so the colour is 0x807F7F7F.
  const float f = std::clamp((eyeY - 240.0f) / -1440.0f, 0.0f, 1.0f);
  const auto grey = UColor(std::trunc(255.0f - 255.0f * f));
  color = 0x80000000u | grey << 16 | grey << 8 | grey;
}
