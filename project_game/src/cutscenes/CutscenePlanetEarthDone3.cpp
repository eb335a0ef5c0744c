/*
 * Starts with the fan already running, then winds it down in stages. Two slots carry the sound:
 * the fan's own slot holds the loop, and stopSlot takes the stop sound, so that the two can
 * overlap. As in the other fan scene, the script sets the fan's values and tickContents places the
 * fan afterwards.
 */
#include "cutscenes/CutscenePlanetEarthDone3.h"

#include "audio/SoundChannel.h"
#include "cutscenes/CutsceneEarthPieces.h"
#include "cutscenes/CutsceneSprite.h"
#include "ingame/StarfieldBackground.h"
#include "object/QelBase.h"

namespace {
// The last caption ends at 61.1 + 3.0 = 64.1 s, the moment the closing fade starts.
constexpr Cutscene::ScriptLine EARTH_DONE3_LINES[] = {
    {3.1, u"CUTSCENEPLANETEARTHDONE3X1", 3.0, Cutscene::LINE_SAY},
    {6.1, u"CUTSCENEPLANETEARTHDONE3X2", 4.0, Cutscene::LINE_CAPTION},
    {12.1, u"CUTSCENEPLANETEARTHDONE3X3", 3.0, Cutscene::LINE_SAY},
    {18.1, u"CUTSCENEPLANETEARTHDONE3X4", 3.0, Cutscene::LINE_SAY},
    {21.1, u"CUTSCENEPLANETEARTHDONE3X5", 3.0, Cutscene::LINE_SAY},
    {24.1, u"CUTSCENEPLANETEARTHDONE3X6", 3.0, Cutscene::LINE_SAY},
    {27.1, u"CUTSCENEPLANETEARTHDONE3X7", 6.0, Cutscene::LINE_CAPTION},
    {38.1, u"CUTSCENEPLANETEARTHDONE3X8", 3.0, Cutscene::LINE_SAY},
    {45.1, u"CUTSCENEPLANETEARTHDONE3X9", 5.0, Cutscene::LINE_CAPTION},
    {50.1, u"CUTSCENEPLANETEARTHDONE3X10", 5.0, Cutscene::LINE_SAY},
    {55.1, u"CUTSCENEPLANETEARTHDONE3X11", 3.0, Cutscene::LINE_CAPTION},
    {61.1, u"CUTSCENEPLANETEARTHDONE3X12", 3.0, Cutscene::LINE_CAPTION},
};
constexpr double EARTH_DONE3_SLOT_FADE = 0.25;
} // namespace

CutscenePlanetEarthDone3::CutscenePlanetEarthDone3() {
  musicStream = findMusic(u"musicWin");
  sceneLayer->addChild(new StarfieldBackground(false));
  CutsceneEarthPieces::addSun(*sceneLayer, CutsceneEarthPieces::sunCorner(), 1.5f, 2.0f);
  fan.build(*sceneLayer);
  CutsceneEarthPieces::addShipBeforeEarth(*this);
  // Both values are set outright rather than given a target, so there is no spin-up at the start.
  fan.fanSpeed.set(1.0f);
  fan.overlayValue.set(1.0f);
}

CutscenePlanetEarthDone3::~CutscenePlanetEarthDone3() {
  fan.slot.stop(EARTH_DONE3_SLOT_FADE);
  stopSlot.stop(EARTH_DONE3_SLOT_FADE);
}

void CutscenePlanetEarthDone3::onActivate(bool bFirstActivation) {
  Cutscene::onActivate(bFirstActivation);
  fan.slot.play(findSound(u"fanLoop"), V3(), 1.0f, 0.0, 1.0f);
}

void CutscenePlanetEarthDone3::tickContents(double time, double step) {
  Cutscene::tickContents(time, step);
  fan.place();
}

void CutscenePlanetEarthDone3::script(double t, double dt) {
  fan.advance(t, dt);
  playLines(EARTH_DONE3_LINES);
  // Pushes Earth 100 units right of where it is now, over 24 seconds, from 18.1 s to 42.1 s. The
  // fan has to be placed after the scene's tick to keep up with it.
  if (due(18.1)) fan.earth->moveTo(fan.earth->mover.value + V3(100.0f, 0.0f, 0.0f), 1.0f / 24.0f, 6);
  if (due(21.1)) fadeOutMusic();
  if (due(28.1)) {
    // The fade is started through the slot's channel, so it must come before letGo. The slot may
    // have no channel, hence the check.
    if (fan.slot.pChannel) fan.slot.pChannel->setVolume(0.0f, 1.0);
    fan.slot.letGo();
    stopSlot.play(findSound(u"fanStop"), V3(), 1.0f, 1.0, 1.0f);
    fan.overlayValue.setTarget(0.0f, 0.0f);
  }
  // The blades keep turning for six seconds after the stop sound begins.
  if (due(34.1)) fan.fanSpeed.setTarget(0.0f, 0.0f);
  if (due(64.1)) {
    setFadeTarget(1.0f);
    fadeOutMusic();
  }
  if (due(65.1)) close();
}
