/*
 * Turns a skin name and a fire point into one FlashEffect on the beam layer, checking that the
 * layer exists before allocating anything.
 */
#include "weapons/MuzzleFlash.h"

#include "fx/EffectRules.h"
#include "fx/FlashEffect.h"
#include "weapons/Weapon.h"
#include "world/GameWorld.h"

void addMuzzleFlash(const char16_t* skin, V3 at, float angle, float ahead, uint32_t colour, float size) {
  GameWorld* controller = currentGameController();
  if (!controller || !controller->beamLayer) return;
  controller->beamLayer->addChild(
      new FlashEffect(EffectRules::findSkin(skin), Weapon::shotStart(at, angle, ahead, 0.0f), colour, size, 12.0));
}
