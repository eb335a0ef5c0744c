#include "cutscenes/CutsceneEarthPieces.h"

#include <cmath>
#include <numbers>

#include "base/GameRandom.h"
#include "gfx/BlendCamera.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/CutsceneIntroPieces.h"
#include "cutscenes/CutsceneSpaceship.h"
#include "cutscenes/CutsceneSprite.h"
#include "object/QelBase.h"
#include "world/PictureItem.h"

namespace {
constexpr float EARTH_PIECES_PI = std::numbers::pi_v<float>;
constexpr int EARTH_PIECES_FLEET = 100;
constexpr uint32_t EARTH_PIECES_WHITE = 0xffffffffu;
constexpr uint32_t EARTH_PIECES_CORONA = 0x80ff8000u;
} // namespace

V3 CutsceneEarthPieces::sunCorner() {
  return V3(-float(Cutscene::screenW() / 2), float(Cutscene::screenH() / 2), 0.0f);
}

void CutsceneEarthPieces::addSun(QelBase& layer, V3 p, float sunScale, float coronaScale) {
  CutsceneIntroPieces::addSunAt(layer, p, EARTH_PIECES_WHITE, sunScale, coronaScale, EARTH_PIECES_CORONA);
}

PictureItem* CutsceneEarthPieces::addDarkenedSun(QelBase& layer) {
  const V3 sunAt = sunCorner();
  addSun(layer, sunAt, 1.5f, 2.0f);
  PictureItem* dark = CutsceneIntroPieces::addDarkCorona(layer, 2.0f, 0xc0000000u);
  dark->setPosition(sunAt.x, sunAt.y, sunAt.z);
  dark->updateXform();
  addFleet(layer, 3, sunAt, 2.0f * float(Cutscene::screenW() / 2), EARTH_PIECES_PI, EARTH_PIECES_PI);
  return dark;
}

void CutsceneEarthPieces::addFleet(QelBase& parent, int32_t frame, V3 centre, float radius, float angleFrom,
                                   float angleSpan) {
  for (int i = 0; i < EARTH_PIECES_FLEET; ++i) {
    const float r1 = gameRandomFloat(), r2 = gameRandomFloat(), r3 = gameRandomFloat();
    const float r4 = gameRandomFloat(), r5 = gameRandomFloat();
    auto* ship = new CutsceneSprite();
    ship->setSkin(cutsceneFrame(cutsceneSheet(u"henterpriseCutscene"), frame));
    const float d = radius * r1 * r1, b = angleFrom + angleSpan * r2;
    ship->setPositionNow(centre + V3(d * std::cos(b), d * std::sin(b), 0.0f));
    ship->rotation.set(2.0f * EARTH_PIECES_PI * r3);
    const float omega = 0.1f * (EARTH_PIECES_PI * r4 - 0.5f * EARTH_PIECES_PI);
    ship->spin.type = 1;
    ship->spin.setTarget(2.0f * EARTH_PIECES_PI * r3 + 90.0f * omega, 1.0f / 90.0f);
    ship->scaleFactor.set((1.0f - 0.5f * r1) * (0.5f + 0.5f * r5));
    ship->updateXform();
    parent.addChild(ship);
  }
}

CutsceneSpaceship* CutsceneEarthPieces::addShipBeforeEarth(Cutscene& scene) {
  CutsceneSpaceship* ship = CutsceneIntroPieces::addShip(*scene.sceneLayer);
  ship->setPositionNow(V3(0.0f, -float(Cutscene::screenH() / 2 / 4), 0.0f));
  ship->thrust.set(0.25f);
  scene.speaker = ship;
  BlendCamera* cam = scene.blendCamera();
  cam->setPosition(V3(float(Cutscene::screenW() / 2 / 4), 0.0f, cam->eye.z));
  return ship;
}
