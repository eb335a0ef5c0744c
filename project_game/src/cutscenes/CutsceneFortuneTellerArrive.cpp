#include "cutscenes/CutsceneFortuneTellerArrive.h"

#include <numbers>

#include "cutscenes/CutsceneFortuneTeller.h"
#include "cutscenes/CutsceneHenSolo.h"
#include "cutscenes/CutsceneIntroPieces.h"
#include "cutscenes/CutsceneSpaceship.h"
#include "gfx/BlendCamera.h"

namespace {
constexpr Cutscene::ScriptLine ARRIVE_LINES[] = {
    {3.1, u"CUTSCENEFORTUNETELLERARRIVE1", 3.0, Cutscene::LINE_CAPTION},
    {7.1, u"CUTSCENEFORTUNETELLERARRIVE2", 2.0, Cutscene::LINE_SAY},
    {11.1, u"CUTSCENEFORTUNETELLERARRIVE3", 3.0, Cutscene::LINE_TELLER},
    {14.1, u"CUTSCENEFORTUNETELLERARRIVE4", 4.0, Cutscene::LINE_SAY},
    {18.1, u"CUTSCENEFORTUNETELLERARRIVE5", 4.0, Cutscene::LINE_TELLER},
    {22.1, u"CUTSCENEFORTUNETELLERARRIVE6", 3.0, Cutscene::LINE_TELLER},
    {25.1, u"CUTSCENEFORTUNETELLERARRIVE7", 3.0, Cutscene::LINE_TELLER},
    {29.1, u"CUTSCENEFORTUNETELLERARRIVE8", 3.0, Cutscene::LINE_SAY},
    {32.1, u"CUTSCENEFORTUNETELLERARRIVE9", 3.0, Cutscene::LINE_SAY},
    {37.1, u"CUTSCENEFORTUNETELLERARRIVE10", 4.0, Cutscene::LINE_TELLER},
    {44.1, u"CUTSCENEFORTUNETELLERARRIVE11", 2.0, Cutscene::LINE_SAY},
    {46.1, u"CUTSCENEFORTUNETELLERARRIVE12", 3.0, Cutscene::LINE_TELLER},
    {52.1, u"CUTSCENEFORTUNETELLERARRIVE13", 3.0, Cutscene::LINE_TELLER},
    {55.1, u"CUTSCENEFORTUNETELLERARRIVE14", 5.0, Cutscene::LINE_TELLER},
    {60.1, u"CUTSCENEFORTUNETELLERARRIVE15", 3.0, Cutscene::LINE_SAY},
    {63.1, u"CUTSCENEFORTUNETELLERARRIVE16", 8.0, Cutscene::LINE_TELLER},
    {71.1, u"CUTSCENEFORTUNETELLERARRIVE17", 2.0, Cutscene::LINE_SAY},
    {73.1, u"CUTSCENEFORTUNETELLERARRIVE18", 3.0, Cutscene::LINE_TELLER},
    {78.1, u"CUTSCENEFORTUNETELLERARRIVE19", 4.0, Cutscene::LINE_TELLER},
    {83.1, u"CUTSCENEFORTUNETELLERARRIVE20", 4.0, Cutscene::LINE_TELLER},
    {87.1, u"CUTSCENEFORTUNETELLERARRIVE21", 2.0, Cutscene::LINE_SAY},
    {90.1, u"CUTSCENEFORTUNETELLERARRIVE22", 4.0, Cutscene::LINE_TELLER},
    {94.1, u"CUTSCENEFORTUNETELLERARRIVE23", 2.0, Cutscene::LINE_SAY},
    {97.1, u"CUTSCENEFORTUNETELLERARRIVE24", 4.0, Cutscene::LINE_TELLER},
    {102.1, u"CUTSCENEFORTUNETELLERARRIVE25", 3.0, Cutscene::LINE_SAY},
    {106.1, u"CUTSCENEFORTUNETELLERARRIVE26", 4.0, Cutscene::LINE_TELLER},
    {110.1, u"CUTSCENEFORTUNETELLERARRIVE27", 3.0, Cutscene::LINE_SAY},
    {114.1, u"CUTSCENEFORTUNETELLERARRIVE28", 8.0, Cutscene::LINE_TELLER},
    {122.1, u"CUTSCENEFORTUNETELLERARRIVE29", 2.0, Cutscene::LINE_SAY},
    {125.1, u"CUTSCENEFORTUNETELLERARRIVE30", 6.0, Cutscene::LINE_TELLER},
    {133.1, u"CUTSCENEFORTUNETELLERARRIVE31", 4.0, Cutscene::LINE_TELLER},
    {137.1, u"CUTSCENEFORTUNETELLERARRIVE32", 3.0, Cutscene::LINE_TELLER},
    {143.1, u"CUTSCENEFORTUNETELLERARRIVE33", 3.0, Cutscene::LINE_CAPTION},
    {148.1, u"CUTSCENEFORTUNETELLERARRIVE34", 5.0, Cutscene::LINE_SAY},
    {153.1, u"CUTSCENEFORTUNETELLERARRIVE35", 5.0, Cutscene::LINE_SAY},
    {158.1, u"CUTSCENEFORTUNETELLERARRIVE36", 3.0, Cutscene::LINE_CAPTION},
};
} // namespace

CutsceneFortuneTellerArrive::CutsceneFortuneTellerArrive() {
  const float halfW = float(screenW() / 2), halfH = float(screenH() / 2);
  CutsceneIntroPieces::addStarfield(*sceneLayer);
  CutsceneIntroPieces::addSunAt(*sceneLayer, V3(-2.0f * halfW, 0.75f * halfH, 0.0f), 0xffff8000u, 1.0f, 2.0f,
                                0xff8000ffu);
  visitor = new CutsceneHenSolo();
  visitor->setPositionNow(V3(150.0f, -50.0f, 0.0f));
  sceneLayer->addChild(visitor);
  sceneLayer->addChild(new CutsceneFortuneTeller());
  speaker = CutsceneIntroPieces::addShip(*sceneLayer);
  speaker->setPositionNow(V3(-3.0f * halfW, 0.0f, 0.0f));
  speaker->thrust.set(1.0f);
  blendCamera()->setPosition(V3(-2.0f * halfW, 0.0f, blendCamera()->eye.z));
}

void CutsceneFortuneTellerArrive::script(double, double) {
  const float halfW = float(screenW() / 2);
  if (due(0.1)) {
    speaker->moveTo(V3(-150.0f, -100.0f, 0.0f), 0.1f, 3);
    addCamera(V3(0.0f, 0.0f, 0.0f), 3, 10.0);
  }
  if (due(4.1)) visitor->moveTo(V3(5.0f * halfW, 0.0f, 0.0f), 0.125f, 2);
  if (due(10.1)) startMove(speaker->thrust, 0.25f, 3, 1.0f);
  playLines(ARRIVE_LINES);
  if (due(158.1)) startMove(speaker->rotation, std::numbers::pi_v<float>, 6, 0.5f);
  if (due(160.1)) {
    startMove(speaker->thrust, 1.0f, 3, 0.5f);
    speaker->moveTo(V3(-2.0f * halfW, 0.0f, 0.0f), 0.1f, 2);
  }
  if (due(165.1)) {
    setFadeTarget(1.0f);
    fadeOutMusic();
  }
  if (due(166.1)) close();
}
