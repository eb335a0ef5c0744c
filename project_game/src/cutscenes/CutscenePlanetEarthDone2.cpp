/*
 * Shows the fan's effect near the sun, with the fan itself present only as a looping sound. The
 * script recomputes the corona's alpha from the time in each tick, while the fleet is sent off
 * once and then flies by its sprites' own movers.
 */
#include "cutscenes/CutscenePlanetEarthDone2.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/GameRandom.h"
#include "cutscenes/CutsceneEarthPieces.h"
#include "cutscenes/CutsceneIntroPieces.h"
#include "cutscenes/CutsceneSprite.h"
#include "ingame/StarfieldBackground.h"
#include "object/ChildIterator.h"
#include "object/QelBase.h"
#include "world/PictureItem.h"

namespace {
constexpr float EARTH_DONE2_PI = std::numbers::pi_v<float>;
} // namespace

CutscenePlanetEarthDone2::CutscenePlanetEarthDone2() {
  sceneLayer->addChild(new StarfieldBackground(false));
  CutsceneEarthPieces::addSun(*sceneLayer, V3(), 3.0f, 4.0f);
  darkCorona = CutsceneIntroPieces::addDarkCorona(*sceneLayer, 2.0f, 0xff000000u);
  fleetGroup = sceneLayer->addChild(new QelBase());
  CutsceneEarthPieces::addFleet(*fleetGroup, 1, V3(), float(screenW() / 2), 0.0f, 2.0f * EARTH_DONE2_PI);
}

CutscenePlanetEarthDone2::~CutscenePlanetEarthDone2() { fanSlot.stop(0.25); }

void CutscenePlanetEarthDone2::onActivate(bool bFirstActivation) {
  Cutscene::onActivate(bFirstActivation);
  fanSlot.play(findSound(u"fanLoop"), V3(), 1.0f, 0.0, 1.0f);
}

uint32_t CutscenePlanetEarthDone2::coronaAlpha(double t) {
  // The clamp holds the alpha at 255 before 3 s and at 0 after 7 s. At 5 s, u is 0.5 and 255 *
  // 0.75 = 191.25 gives 191.
  const double u = std::clamp((t - 3.0) / 4.0, 0.0, 1.0);
  return uint32_t(std::floor(255.0 * (1.0 - u * u)));
}

void CutscenePlanetEarthDone2::script(double t, double) {
  // Replaces the top byte alone, so the corona keeps its colour.
  darkCorona->color = (darkCorona->color & 0x00ffffffu) | (coronaAlpha(t) << 24);
  if (due(2.1)) {
    const float away = -2.0f * float(screenW() / 2);
    for (ChildIterator it(fleetGroup, 0); !it.bAtEnd; it.step()) {
      auto* ship = it.get<CutsceneSprite>();
      const float r = gameRandomFloat();
      // The target is relative to the ship's own place, one screen width to the left. The flight
      // lasts 8 to 12 seconds, so the ships drift out of formation.
      ship->moveTo(ship->mover.value + V3(away, 0.0f, 0.0f), 1.0f / (8.0f + 4.0f * r), 2);
    }
  }
  if (due(6.1)) showCaption(text(u"CUTSCENEPLANETEARTHDONE2X1"), 4.0);
  if (due(11.1)) setFadeTarget(1.0f);
  if (due(12.1)) close();
}
