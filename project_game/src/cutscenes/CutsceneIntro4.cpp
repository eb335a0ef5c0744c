/*
 * Sends the battleship across the sun while two things darken the view: batches of feathers and a
 * corona whose alpha rises with the clock. The constructor starts the ship's moves, and the script
 * then spawns feathers from wherever the ship has got to. Each feather gets its moves when it is
 * made and is not touched by the script again.
 */
#include "cutscenes/CutsceneIntro4.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/GameRandom.h"
#include "cutscenes/CutsceneIntroPieces.h"
#include "cutscenes/CutsceneSprite.h"
#include "fonts/EffectGroup.h"
#include "world/PictureItem.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;
} // namespace

CutsceneIntro4::CutsceneIntro4() {
  const float halfW = float(screenW() / 2), halfH = float(screenH() / 2);
  CutsceneIntroPieces::addStarfield(*sceneLayer);
  CutsceneIntroPieces::addSun(*sceneLayer, 3.0f, 4.0f);
  darkCorona = CutsceneIntroPieces::addDarkCorona(*sceneLayer, 2.0f, 0x00000000u);
  // Joins the layer before the battleship, which fixes the feathers' place in the child order
  // however many are added later.
  featherGroup = sceneLayer->addChild(new QelBase());
  battleship = new CutsceneSprite();
  battleship->setSkin(cutsceneFrame(cutsceneSheet(u"henterpriseCutscene"), 0));
  battleship->setPositionNow(V3(0.6f * halfW, 0.3f * halfH, 0.0f));
  battleship->moveTo(V3(-halfW, -0.3f * halfH, 0.0f), 0.04f, 1);
  battleship->scaleFactor.set(0.75f);
  startMove(battleship->scaleFactor, 1.25f, 1, 0.05f);
  sceneLayer->addChild(battleship);
}

void CutsceneIntro4::spawnFeather() {
  // Separate named draws keep their order fixed; within one expression the language could leave it
  // open.
  const float r1 = gameRandomFloat(), r2 = gameRandomFloat(), r3 = gameRandomFloat();
  const float r4 = gameRandomFloat(), r5 = gameRandomFloat(), r6 = gameRandomFloat();
  // The angle a runs from -90 to 180 degrees, so no feather heads down and left, the way the ship
  // flies.
  const float a = 1.5f * PI * r1 - 0.5f * PI, d = 400.0f * r2, rho = 2.0f * PI * r3;
  const float omega = PI * r4 - 0.5f * PI, s = 0.25f + 0.75f * r5, k = 4.0f + 2.0f * r6;
  auto* feather = new CutsceneSprite();
  feather->setSkin(cutsceneFrame(cutsceneSheet(u"henterpriseCutscene"), 1));
  const V3 from = battleship->getPosition();
  feather->setPositionNow(from);
  feather->moveTo(from + V3(d * std::cos(a), d * std::sin(a), 0.0f), 1.0f / k, 3);
  feather->rotation.set(rho);
  startMove(feather->rotation, rho + k * omega, 3, 1.0f / (1.25f * k));
  feather->scaleFactor.set(0.0f);
  startMove(feather->scaleFactor, s, 3, 1.0f / (0.5f * k));
  feather->updateXform();
  featherGroup->addChild(feather);
}

void CutsceneIntro4::script(double t, double) {
  const double p = std::clamp((t - 5.0) / 15.0, 0.0, 1.0);
  // Squaring p makes the darkening start slowly: alpha is 63 at 12.5 s and about 139 at the close.
  const auto alpha = uint32_t(std::floor(255.0 * p * p));
  darkCorona->color = (darkCorona->color & 0x00ffffffu) | (alpha << 24);
  // A batch is one to four feathers, and a long tick still yields a single batch.
  if (t > nextFeatherTime) {
    const uint32_t n = gameRandomNext() % 4u + 1u;
    for (uint32_t i = 0; i < n; ++i) spawnFeather();
    nextFeatherTime = t + 0.1 + 0.4 * double(gameRandomFloat());
  }
  if (due(5.1)) caption->showText(text(u"CUTSCENEINTRO4X1"), 4.0);
  if (due(11.1)) caption->showText(text(u"CUTSCENEINTRO4X2"), 4.0);
  if (due(15.1)) setFadeTarget(1.0f);
  if (due(16.1)) close();
}
