/*
 * Switches on the fan in stages while the crew talks. The script drives the fan's animated values
 * and its sound slot: the start sound comes at 20.1 s, the blades follow at 22.1 s and the overlay
 * at 30.1 s.
 */
#include "cutscenes/CutscenePlanetEarthDone1.h"

#include "cutscenes/CutsceneEarthPieces.h"
#include "ingame/StarfieldBackground.h"
#include "object/QelBase.h"

namespace {
// The last line ends at 17.1 + 2.0 = 19.1 s, just when the script fades the music out.
constexpr Cutscene::ScriptLine EARTH_DONE1_LINES[] = {
    {3.1, u"CUTSCENEPLANETEARTHDONE1X1", 4.0, Cutscene::LINE_SAY},
    {7.1, u"CUTSCENEPLANETEARTHDONE1X2", 4.0, Cutscene::LINE_CAPTION},
    {14.1, u"CUTSCENEPLANETEARTHDONE1X3", 3.0, Cutscene::LINE_SAY},
    {17.1, u"CUTSCENEPLANETEARTHDONE1X4", 2.0, Cutscene::LINE_CAPTION},
};
} // namespace

CutscenePlanetEarthDone1::CutscenePlanetEarthDone1() {
  musicStream = findMusic(u"musicTheme");
  sceneLayer->addChild(new StarfieldBackground(false));
  darkCorona = CutsceneEarthPieces::addDarkenedSun(*sceneLayer);
  fan.build(*sceneLayer);
  CutsceneEarthPieces::addShipBeforeEarth(*this);
}

CutscenePlanetEarthDone1::~CutscenePlanetEarthDone1() { fan.slot.stop(0.25); }

void CutscenePlanetEarthDone1::tickContents(double time, double step) {
  Cutscene::tickContents(time, step);
  // Must follow the base tick, so that the fan is placed by this tick's positions.
  fan.place();
}

void CutscenePlanetEarthDone1::script(double t, double dt) {
  fan.advance(t, dt);
  playLines(EARTH_DONE1_LINES);
  if (due(19.1)) fadeOutMusic();
  if (due(20.1))
    fan.slot.play(findSound(u"fanStart"), V3(), 1.0f, 0.0, 1.0f);
  if (due(22.1)) fan.fanSpeed.setTarget(1.0f, 0.0f);
  if (due(30.1)) fan.overlayValue.setTarget(1.0f, 0.0f);
  if (due(40.1)) {
    setFadeTarget(1.0f);
    fadeOutMusic();
  }
  if (due(41.1)) close();
}
