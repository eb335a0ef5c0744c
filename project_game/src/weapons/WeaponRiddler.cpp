/*
 * Fires through a set of outlets rebuilt at each power level and draws a muzzle flash of its own.
 * A shot shown outside an active server scope restarts flashFade; tick then copies the fade into
 * the sprite's alpha, scale and place, and render draws it while the fade is above zero.
 */
#include "weapons/WeaponRiddler.h"

#include <algorithm>
#include <numbers>

#include "engine/ResourceManager.h"
#include "gfx/Skin.h"
#include "object/QelBaseRPC.h"
#include "object/QelCore.h"
#include "object/ServerScope.h"
#include "world/CreateByClass.h"
#include "world/PlayerShip.h"

WeaponOfType<11>::WeaponOfType() {
  setTypeValues(11);
  auto* skin = qelCore && qelCore->pResourceManager
                   ? dynamic_cast<Skin*>(qelCore->pResourceManager->find(false, u"bulletUzi:1"))
                   : nullptr;
  if (skin) muzzleFlash.setSkin(skin);
  muzzleFlash.position = V3(15.0f, 0.0f, 0.0f);
  muzzleFlash.bDecoration = true;
  // A weapon made outside a running engine has no transform to update yet.
  if (qelCore) muzzleFlash.updateXform();
}

void WeaponOfType<11>::tick(double time, double delta) {
  Weapon::tick(time, delta);
  ServerScope server;
  if (server.bActive || !(flashFade.value > 0.0f)) return;
  const float strength = std::clamp(flashFade.value, 0.0f, 1.0f);
  // The clamp keeps the product within a byte: strength 0.5 gives 127, so the alpha becomes 0x7F
  // while the colour bits stay.
  muzzleFlash.color = (muzzleFlash.color & 0x00FFFFFFu) | (uint32_t(255.0f * strength) << 24);
  muzzleFlash.scale = V3(flashFade.value, flashFade.value, flashFade.value);
  if (PlayerShip* ship = getShip()) muzzleFlash.setPostXform(ship->xform);
  else muzzleFlash.updateXform();
  // The fade steps last, so the sprite shows the strength from before this tick's step.
  flashFade.tick(time, delta);
}

void WeaponOfType<11>::render() {
  Weapon::render();
  if (flashFade.value > 0.0f) muzzleFlash.render();
}

void WeaponOfType<11>::fire() {
  PlayerShip* ship = getShip();
  if (!ship) return;
  fireAt(ship->position, ship->heading);
  fireOutlets();
  kickShip(-32.0f, 1.0f);
}

void WeaponOfType<11>::local_fire(V3 at, float angle) {
  fireAsType(at, angle);
  ServerScope server;
  if (server.bActive) return;
  flashFade.set(1.0f);
  flashFade.setTarget(0.0f, 0.0f);
}

// Level 0 gives 2 outlets, level 5 gives 4, and levels 10 to 19 stay at 7.
int32_t WeaponOfType<11>::outletCount(int32_t level) { return level >= 20 ? 9 : std::min(level / 2 + 2, 7); }

float WeaponOfType<11>::spreadOf(int32_t level) {
  constexpr float kPi = std::numbers::pi_v<float>;
  // The spread narrows from pi / 2 at level 0 through 9 pi / 32 at level 5 to pi / 16 from level
  // 10, where the clamp holds it.
  return kPi / 2.0f - (7.0f * kPi / 16.0f) * std::clamp(float(level) / 10.0f, 0.0f, 1.0f);
}

void WeaponOfType<11>::local_setPowerLevel(int32_t level) {
  // This runs first because the spread and the count below are taken from powerLevel.
  Weapon::local_setPowerLevel(level);
  RPC_QelBase_releaseChildren::call(this);
  const float spread = spreadOf(powerLevel);
  for (int32_t i = 0; i < outletCount(powerLevel); ++i) addOutlet(GameClass::OutletUzi, V3(), 0.0f, spread);
}
