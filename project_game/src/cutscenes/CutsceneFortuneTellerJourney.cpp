#include "cutscenes/CutsceneFortuneTellerJourney.h"

#include <cmath>
#include <numbers>

#include "base/GameRandom.h"
#include "cutscenes/CutsceneIntroPieces.h"
#include "cutscenes/CutsceneSpaceship.h"
#include "cutscenes/CutsceneSprite.h"
#include "world/PictureItem.h"

namespace {
constexpr float JOURNEY_PI = std::numbers::pi_v<float>;
constexpr int JOURNEY_FEATHERS = 100;

constexpr Cutscene::ScriptLine JOURNEY_LINES[] = {
    {2.1, u"CUTSCENEFORTUNETELLERJOURNEY1", 4.0, Cutscene::LINE_CAPTION},  {6.1, u"CUTSCENEFORTUNETELLERJOURNEY2", 3.0, Cutscene::LINE_SAY},
    {9.1, u"CUTSCENEFORTUNETELLERJOURNEY3", 4.0, Cutscene::LINE_CAPTION},  {13.1, u"CUTSCENEFORTUNETELLERJOURNEY4", 5.0, Cutscene::LINE_CAPTION},
    {18.1, u"CUTSCENEFORTUNETELLERJOURNEY5", 7.0, Cutscene::LINE_CAPTION}, {25.1, u"CUTSCENEFORTUNETELLERJOURNEY6", 5.0, Cutscene::LINE_CAPTION},
    {30.1, u"CUTSCENEFORTUNETELLERJOURNEY7", 4.0, Cutscene::LINE_SAY},  {34.1, u"CUTSCENEFORTUNETELLERJOURNEY8", 6.0, Cutscene::LINE_CAPTION},
    {40.1, u"CUTSCENEFORTUNETELLERJOURNEY9", 5.0, Cutscene::LINE_CAPTION}, {45.1, u"CUTSCENEFORTUNETELLERJOURNEY10", 4.0, Cutscene::LINE_CAPTION},
    {49.1, u"CUTSCENEFORTUNETELLERJOURNEY11", 7.0, Cutscene::LINE_CAPTION}, {57.1, u"CUTSCENEFORTUNETELLERJOURNEY12", 5.0, Cutscene::LINE_SAY},
    {63.1, u"CUTSCENEFORTUNETELLERJOURNEY13", 7.0, Cutscene::LINE_SAY}, {70.1, u"CUTSCENEFORTUNETELLERJOURNEY14", 4.0, Cutscene::LINE_SAY},
    {74.1, u"CUTSCENEFORTUNETELLERJOURNEY15", 5.0, Cutscene::LINE_CAPTION}, {79.1, u"CUTSCENEFORTUNETELLERJOURNEY16", 4.0, Cutscene::LINE_CAPTION},
    {83.1, u"CUTSCENEFORTUNETELLERJOURNEY17", 4.0, Cutscene::LINE_SAY}, {87.1, u"CUTSCENEFORTUNETELLERJOURNEY18", 4.0, Cutscene::LINE_CAPTION},
    {92.1, u"CUTSCENEFORTUNETELLERJOURNEY19", 4.0, Cutscene::LINE_CAPTION}, {96.1, u"CUTSCENEFORTUNETELLERJOURNEY20", 4.0, Cutscene::LINE_SAY},
};
} // namespace

CutsceneFortuneTellerJourney::CutsceneFortuneTellerJourney() {
  const float halfW = float(screenW() / 2), halfH = float(screenH() / 2);
  musicStream = findMusic(u"musicTheme");
  CutsceneIntroPieces::addStarfield(*sceneLayer);
  const V3 sunAt(-0.75f * halfW, 0.75f * halfH, 0.0f);
  CutsceneIntroPieces::addSunAt(*sceneLayer, sunAt, 0xffffffffu, 3.0f, 4.0f, 0x80ff8000u);
  darkCorona = CutsceneIntroPieces::addDarkCorona(*sceneLayer, 2.0f, 0x80000000u);
  darkCorona->setPosition(sunAt.x, sunAt.y, sunAt.z);
  darkCorona->updateXform();
  const float W = 2.0f * halfW;
  for (int i = 0; i < JOURNEY_FEATHERS; ++i) {
    const float r1 = gameRandomFloat(), r2 = gameRandomFloat(), r3 = gameRandomFloat();
    const float r4 = gameRandomFloat(), r5 = gameRandomFloat();
    auto* feather = new CutsceneSprite();
    feather->setSkin(cutsceneFrame(cutsceneSheet(u"henterpriseCutscene"), 1));
    const float d = W * r1 * r1, theta = 0.5f * JOURNEY_PI * r2 - 0.5f * JOURNEY_PI;
    feather->setPositionNow(V3(-halfW + d * std::cos(theta), halfH + d * std::sin(theta), 0.0f));
    feather->rotation.set(2.0f * JOURNEY_PI * r3);
    const float omega = 0.1f * (JOURNEY_PI * r4 - 0.5f * JOURNEY_PI);
    startMove(feather->spin, 2.0f * JOURNEY_PI * r3 + 90.0f * omega, 1, 1.0f / 90.0f);
    feather->scaleFactor.set((1.0f - 0.5f * r1 * r1) * (0.5f + 0.5f * r5));
    feather->updateXform();
    sceneLayer->addChild(feather);
  }
  speaker = CutsceneIntroPieces::addShip(*sceneLayer);
  speaker->setPositionNow(V3(0.75f * halfW, 0.0f, 0.0f));
  speaker->rotation.set(JOURNEY_PI);
  speaker->thrust.set(0.25f);
}

void CutsceneFortuneTellerJourney::script(double, double) {
  playLines(JOURNEY_LINES);
  if (due(96.1)) {
    startMove(speaker->thrust, 1.0f, 3, 1.0f);
    speaker->moveTo(V3(-float(screenW() / 2), 0.0f, 0.0f), 0.1f, 2);
  }
  if (due(102.1)) setFadeTarget(1.0f);
  if (due(103.1)) close();
}
