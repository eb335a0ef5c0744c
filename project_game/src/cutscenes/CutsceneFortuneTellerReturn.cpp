#include "cutscenes/CutsceneFortuneTellerReturn.h"

#include <numbers>

#include "cutscenes/CutsceneFortuneTeller.h"
#include "cutscenes/CutsceneIntroPieces.h"
#include "cutscenes/CutsceneSpaceship.h"
#include "gfx/BlendCamera.h"

namespace {
constexpr Cutscene::ScriptLine RETURN_LINES[] = {
    {14.1, u"CUTSCENEFORTUNETELLERRETURN1", 3.0, Cutscene::LINE_SAY},
    {18.1, u"CUTSCENEFORTUNETELLERRETURN2", 3.0, Cutscene::LINE_TELLER},
    {21.1, u"CUTSCENEFORTUNETELLERRETURN3", 4.0, Cutscene::LINE_TELLER},
    {26.1, u"CUTSCENEFORTUNETELLERRETURN4", 3.0, Cutscene::LINE_SAY},
    {30.1, u"CUTSCENEFORTUNETELLERRETURN5", 3.0, Cutscene::LINE_SAY},
    {35.1, u"CUTSCENEFORTUNETELLERRETURN6", 3.0, Cutscene::LINE_TELLER},
    {40.1, u"CUTSCENEFORTUNETELLERRETURN7", 3.0, Cutscene::LINE_TELLER},
    {43.1, u"CUTSCENEFORTUNETELLERRETURN8", 5.0, Cutscene::LINE_TELLER},
    {49.1, u"CUTSCENEFORTUNETELLERRETURN9", 2.0, Cutscene::LINE_SAY},
    {54.1, u"CUTSCENEFORTUNETELLERRETURN10", 4.0, Cutscene::LINE_TELLER},
    {59.1, u"CUTSCENEFORTUNETELLERRETURN11", 2.0, Cutscene::LINE_SAY},
    {66.1, u"CUTSCENEFORTUNETELLERRETURN12", 3.0, Cutscene::LINE_TELLER},
    {70.1, u"CUTSCENEFORTUNETELLERRETURN13", 10.0, Cutscene::LINE_TELLER},
    {82.1, u"CUTSCENEFORTUNETELLERRETURN14", 4.0, Cutscene::LINE_TELLER},
    {89.1, u"CUTSCENEFORTUNETELLERRETURN15", 3.0, Cutscene::LINE_SAY},
    {93.1, u"CUTSCENEFORTUNETELLERRETURN16", 3.0, Cutscene::LINE_TELLER},
    {99.1, u"CUTSCENEFORTUNETELLERRETURN17", 3.0, Cutscene::LINE_TELLER},
    {104.1, u"CUTSCENEFORTUNETELLERRETURN18", 3.0, Cutscene::LINE_SAY},
    {108.1, u"CUTSCENEFORTUNETELLERRETURN19", 3.0, Cutscene::LINE_SAY},
    {112.1, u"CUTSCENEFORTUNETELLERRETURN20", 2.0, Cutscene::LINE_TELLER},
    {115.1, u"CUTSCENEFORTUNETELLERRETURN21", 5.0, Cutscene::LINE_TELLER},
    {121.1, u"CUTSCENEFORTUNETELLERRETURN22", 3.0, Cutscene::LINE_SAY},
};
} // namespace

CutsceneFortuneTellerReturn::CutsceneFortuneTellerReturn() {
  const float halfW = float(screenW() / 2), halfH = float(screenH() / 2);
  CutsceneIntroPieces::addStarfield(*sceneLayer);
  CutsceneIntroPieces::addSunAt(*sceneLayer, V3(-2.0f * halfW, 0.75f * halfH, 0.0f), 0xffff8000u, 1.0f, 2.0f,
                                0xff8000ffu);
  speaker = CutsceneIntroPieces::addShip(*sceneLayer);
  speaker->setPositionNow(V3(3.0f * halfW, float(int32_t(halfH) / 2), 0.0f));
  speaker->rotation.set(std::numbers::pi_v<float>);
  speaker->thrust.set(1.0f);
  speaker->scale.set(0.5f);
  sceneLayer->addChild(new CutsceneFortuneTeller());
  blendCamera()->setPosition(V3(2.0f * halfW, 0.0f, blendCamera()->eye.z));
}

void CutsceneFortuneTellerReturn::script(double, double) {
  const float halfW = float(screenW() / 2), quarterH = float(screenH() / 2 / 2);
  if (due(0.1)) {
    speaker->moveTo(V3(-3.0f * halfW, quarterH, 0.0f), 0.1f, 1);
    addCamera(V3(0.0f, 0.0f, 0.0f), 3, 10.0);
  }
  if (due(8.1)) {
    speaker->scale.set(1.0f);
    speaker->setPositionNow(V3(-3.0f * halfW, 0.0f, 0.0f));
    speaker->moveTo(V3(-150.0f, -100.0f, 0.0f), 0.2f, 3);
    speaker->rotation.set(-0.25f * std::numbers::pi_v<float>);
    startMove(speaker->rotation, 0.0f, 3, 0.2f);
  }
  if (due(12.1)) startMove(speaker->thrust, 0.25f, 3, 1.0f);
  playLines(RETURN_LINES);
  if (due(123.1)) startMove(speaker->rotation, std::numbers::pi_v<float>, 6, 0.5f);
  if (due(125.1)) {
    speaker->moveTo(V3(-2.0f * halfW, 0.0f, 0.0f), 0.2f, 2);
    startMove(speaker->thrust, 1.0f, 3, 0.25f);
  }
  if (due(129.1)) {
    setFadeTarget(1.0f);
    fadeOutMusic();
  }
  if (due(130.1)) close();
}
