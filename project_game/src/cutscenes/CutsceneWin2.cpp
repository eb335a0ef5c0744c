/*
 * Sets out a still backdrop in the constructor and then runs as a timetable: script hands due a
 * fixed time for each cue, and a cue starts a movement of the ship, the fade or the close. The
 * lines come from one table that script passes to playLines on each call. script uses speaker
 * without a test, so the ship must be in place before its first call.
 */
#include "cutscenes/CutsceneWin2.h"

#include <numbers>

#include "cutscenes/CutsceneEarthPieces.h"
#include "cutscenes/CutsceneSpaceship.h"
#include "cutscenes/CutsceneSprite.h"
#include "gfx/Renderable.h"
#include "ingame/StarfieldBackground.h"
#include "object/QelBase.h"

namespace {
constexpr Cutscene::ScriptLine WIN2_LINES[] = {
    {3.1, u"CUTSCENEWIN2X1", 3.0, Cutscene::LINE_SAY},      {6.1, u"CUTSCENEWIN2X2", 3.0, Cutscene::LINE_CAPTION},
    {11.1, u"CUTSCENEWIN2X3", 4.0, Cutscene::LINE_CAPTION}, {15.1, u"CUTSCENEWIN2X4", 5.0, Cutscene::LINE_CAPTION},
    {20.1, u"CUTSCENEWIN2X5", 5.0, Cutscene::LINE_CAPTION}, {25.1, u"CUTSCENEWIN2X6", 5.0, Cutscene::LINE_CAPTION},
    {30.1, u"CUTSCENEWIN2X7", 7.0, Cutscene::LINE_SAY},     {38.1, u"CUTSCENEWIN2X8", 5.0, Cutscene::LINE_CAPTION},
    {44.1, u"CUTSCENEWIN2X9", 7.0, Cutscene::LINE_SAY},     {54.1, u"CUTSCENEWIN2X10", 5.0, Cutscene::LINE_SAY},
    {61.1, u"CUTSCENEWIN2X11", 4.0, Cutscene::LINE_CAPTION},
};

// A still picture of that frame of the sheet at p.
void win2Picture(QelBase& layer, const char16_t* sheet, int frame, V3 p) {
  auto* picture = new Renderable();
  picture->setSkin(cutsceneFrame(cutsceneSheet(sheet), frame));
  picture->setPosition(p.x, p.y, p.z);
  picture->updateXform();
  layer.addChild(picture);
}
} // namespace

CutsceneWin2::CutsceneWin2() {
  musicStream = findMusic(u"musicWin");
  sceneLayer->addChild(new StarfieldBackground(false));
  CutsceneEarthPieces::addSun(*sceneLayer, CutsceneEarthPieces::sunCorner(), 1.5f, 2.0f);
  // Integer halves: a screen of 800 by 600 gives (300, 75), shared by both pictures.
  const V3 earthAt(float(screenW() / 2 / 2 + 100), float(screenH() / 2 / 4), 0.0f);
  win2Picture(*sceneLayer, u"planets", 3, earthAt);
  win2Picture(*sceneLayer, u"fan", 0, earthAt);
  // Half a turn, which the move to 0 in script undoes.
  CutsceneEarthPieces::addShipBeforeEarth(*this)->rotation.set(std::numbers::pi_v<float>);
}

void CutsceneWin2::script(double, double) {
  playLines(WIN2_LINES);
  if (due(11.1)) startMove(speaker->rotation, 0.0f, 1, 0.5f);
  if (due(54.1)) {
    startMove(speaker->thrust, 1.0f, 3, 0.5f);
    speaker->moveTo(V3(float(2 * (screenW() / 2)), -float(screenH() / 2 / 4), 0.0f), 0.1f, 2);
  }
  if (due(65.1)) setFadeTarget(1.0f);
  if (due(66.1)) close();
}
