/*
 * Collects stateless helpers for satellite shots: one loads a sheet, one tests reach, and two add
 * an effect or a sound. A missing sheet is fatal, while the ring and the sound are quietly left
 * out when what they need is absent.
 */
#include "bullets/SatelliteShot.h"

#include "audio/Sound.h"
#include "base/ErrorManager.h"
#include "engine/ResourceManager.h"
#include "fx/EffectRules.h"
#include "fx/MeshRenderable.h"
#include "gfx/Texture.h"
#include "object/QelCore.h"
#include "world/GameObject.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"

Texture* SatelliteShot::frameSheetNamed(const char16_t* name) {
  Texture* sheet = EffectRules::findSheet(name);
  // A sheet without frames would give frame -1 to every animation step.
  if (sheet->skins.empty()) QEL_FATAL(u"Could not find resource '%s'.", name);
  return sheet;
}

bool SatelliteShot::reaches(const HitSphere& sphere, V3 at, float reach) {
  const V3 d = sphere.center - at;
  const float r = sphere.radius + reach;
  // Comparing squares avoids a root, and the test is strict: with radius 10 and reach 5 the limit
  // is 225, so an offset of (9, 12, 0) just misses and (9, 11, 0), at 202, is reached.
  return r * r > d.x * d.x + d.y * d.y + d.z * d.z;
}

void SatelliteShot::addRing(V3 at, UColor colour, float radius, double rate) {
  GameWorld* controller = currentGameController();
  if (!controller || !controller->effectLayer) return;
  controller->effectLayer->addChild(
      new MeshRenderable(EffectRules::findQuad(u"ringC:0"), kRingRepeats, at, colour, radius, kRingInnerLag, rate));
}

void SatelliteShot::playAt(const char16_t* name, V3 at, float pitchLow, float pitchHigh) {
  if (!qelCore || !qelCore->pResourceManager) return;
  // The cast gives null for a resource that is not a Sound, which then plays nothing.
  if (auto* sound = dynamic_cast<Sound*>(qelCore->pResourceManager->find(false, name)))
    GameObject::playSoundAt(sound, at, pitchLow, pitchHigh);
}
