/*
 * Blows up the villain's ship in front of the sun. The constructor places the mirrored sprite at
 * the origin, and the script sets off one explosion around that point, removes the ship and ends
 * the scene. The effects are added to the scene layer and then run on their own, so the script
 * keeps no pointers to them.
 */
#include "cutscenes/CutsceneWin1.h"

#include <cmath>
#include <numbers>

#include "audio/Sound.h"
#include "base/GameRandom.h"
#include "cutscenes/CutsceneEarthPieces.h"
#include "cutscenes/CutsceneSprite.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fx/EffectHooks.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "fx/SparkEffect.h"
#include "gfx/BlendCamera.h"
#include "gfx/Texture.h"
#include "ingame/StarfieldBackground.h"
#include "object/QelBase.h"
#include "world/GameObject.h"

namespace {
constexpr float WIN1_PI = std::numbers::pi_v<float>;
constexpr int WIN1_BLASTS = 5;
} // namespace

CutsceneWin1::CutsceneWin1() {
  sceneLayer->addChild(new StarfieldBackground(false));
  CutsceneEarthPieces::addSun(*sceneLayer, V3(), 3.0f, 4.0f);
  villain = new CutsceneSprite();
  villain->setSkin(cutsceneFrame(cutsceneSheet(u"henterpriseCutscene"), 0));
  villain->baseScale.x = -1.0f;
  villain->setPositionNow(V3());
  villain->updateXform();
  sceneLayer->addChild(villain);
}

void CutsceneWin1::explode() {
  // Low detail leaves out the debris groups and uses three panels instead of five, but the random
  // draws stay the same.
  const bool detailed = EffectHooks::detail() >= 1;
  for (int i = 0; i < WIN1_BLASTS; ++i) {
    // Spreads the blasts evenly on a circle of radius 50, 72 degrees apart: the second one lies at
    // about (15, 48).
    const float a = 2.0f * WIN1_PI * float(i) / float(WIN1_BLASTS);
    // One draw per blast scales its count, speeds and times together, so a strong blast is strong
    // in all its parts. With r = 0.5 the count is floor(7.5) = 7 and the smoke's 200 + 300 r is
    // 350.
    const float r = gameRandomFloat();
    const V3 p(50.0f * std::cos(a), 50.0f * std::sin(a), 0.0f);
    const int count = int(std::floor(5.0f + 5.0f * r));
    sceneLayer->addChild(new SmokeBurst(count, p, 10.0f, 200.0f + 300.0f * r, a, WIN1_PI / 4.0f, 1.0f, 4.0f + 4.0f * r,
                                        0x80800000u, 0xFFFF0000u, 0x80FFFF00u, nullptr, nullptr, nullptr, 0.1875,
                                        0.375));
    auto* sparks = new SparkEffect(count, p, 100.0f, 400.0f + 400.0f * r, a, WIN1_PI, 0xFFFF4000u, 1.0f, 0.5);
    if (detailed)
      sceneLayer->addChild(new ParticleGroup(ParticleGroup::debris, 7, 2, p, a, WIN1_PI, 200.0f + 300.0f * r,
                                             100.0f + 150.0f * r, 1.0f, 1.0f, false, 1.0, 0.0));
    sceneLayer->addChild(sparks);
  }
  auto* panels = dynamic_cast<Texture*>(qel->pResourceManager->find(true, u"debrisPanel"));
  sceneLayer->addChild(new SmokeBurst(panels, detailed ? 5 : 3, V3(), WIN1_PI / 2.0f, 2.0f * WIN1_PI, 600.0f, 200.0f,
                                      0.4f, 0.8f, 0x80800000u, 0x80800000u, 0xFFFF0000u, 0xFFFF0000u, 0x80FFFF00u,
                                      0x80FFFF00u, 1.0 / 3.0, 0.25));
  GameObject::playSoundAt(findSound(u"explosionBoss"), V3(), -0.5f, -0.5f);
  GameObject::playSoundAt(findSound(u"explosionMetalLarge"), V3(), -0.5f, -0.5f);
  BlendCamera* cam = blendCamera();
  cam->shakeAmplitude = 0.08;
  cam->shakeDuration = 4.0;
  // Setting the time back to zero starts the shake from its beginning, even if the camera had
  // shaken before.
  cam->shakeTime = 0.0;
}

void CutsceneWin1::script(double, double) {
  if (due(EXPLOSION_AT)) explode();
  if (due(4.1) && villain) {
    // The sprite is marked dead rather than deleted here, as it is still a child of the scene
    // layer. Clearing the pointer keeps later code from using it.
    villain->bDead = true;
    villain = nullptr;
  }
  if (due(11.1)) setFadeTarget(1.0f);
  if (due(12.1)) close();
}
