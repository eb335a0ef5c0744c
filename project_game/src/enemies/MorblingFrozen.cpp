/*
 * Leaves moving and dying to Enemy and keeps a rotation of its own on top. The constructor draws
 * the spin rate, local_construct takes the start angle from the session's generator, and tick then
 * advances that angle off the server. The start angle's draw has to happen on every side alike, or
 * the shared generator would fall out of step.
 */
#include "enemies/MorblingFrozen.h"

#include "audio/Sound.h"
#include "enemies/MorblingEnemy.h"
#include "base/GameRandom.h"
#include "engine/ResourceManager.h"
#include "fx/EffectRules.h"
#include "fx/SparkEffect.h"
#include "net/NetRole.h"
#include "object/QelCore.h"
#include "object/ServerScope.h"
#include "world/GameWorld.h"
#include "rpc/MorblingFrozenRPCTable.h"

QEL_REGISTER_CLASS(MorblingFrozen, Enemy, QEL_FACTORY(MorblingFrozen));

namespace {

constexpr float kEighthPi = EffectRules::kPi / 8.0f;
constexpr float kFrozenCoronaSize = 150.0f;
constexpr float kDropChance = 0.025f;
constexpr int32_t kFrozenDropPowerUp = 0;
constexpr int32_t kFrozenDropGift = 1;
constexpr UColor kPaleCyan = 0xFF80FFFFu;
// The glass sound plays at three quarters of its rate.
constexpr float kShatterPitch = -0.25f;

} // namespace

MorblingFrozen::MorblingFrozen() {
  const float sign = (gameRandomNext() & 1u) ? 1.0f : -1.0f;
  // With the low bit clear and a second draw of 0.5 the rate is -(pi/8 + pi/16), about -0.59
  // radians a second.
  spinRate = sign * (kEighthPi + gameRandomFloat() * kEighthPi);
  points = 1;
  bCountsAsEnemy = false;
  bMayCarryKey = true;
  coronaSize = kFrozenCoronaSize;
  dropChance[kFrozenDropPowerUp] = dropChance[kFrozenDropGift] = kDropChance;
  dropCount[kFrozenDropPowerUp] = dropCount[kFrozenDropGift] = 1;
  setSkin(EffectRules::findSkin(u"morblingFrozen:0"));
}

void MorblingFrozen::tick(double time, double delta) {
  // Enemy's tick places the morbling by its navigator and would turn it with
  // the heading: the frozen one keeps its own angle.
  const float angle = rotation.z;
  Enemy::tick(time, delta);
  rotation.z = angle;
  ServerScope server;
  if (!server.bActive) rotation.z = float(double(rotation.z) + double(spinRate) * delta);
  // Both writes to the rotation come after Enemy's tick, so the transform is rebuilt last.
  updateXform();
}

void MorblingFrozen::local_construct() {
  Enemy::local_construct();
  local_setHealth(kHealth, -1);
  // Without a role the angle is 0 and nothing is drawn.
  rotation.z = THEROLE ? THEROLE->netRandom.getF(EffectRules::kTwoPi) : 0.0f;
  updateXform();
  MorblingEnemy::addHitSphere(*this, kHitRadius);
}

void MorblingFrozen::construct() { RPC_MorblingFrozen_construct::call(this); }

void MorblingFrozen::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  ServerScope server;
  if (server.bActive) return;
  GameWorld* GC = currentGameController();
  // Sparks and sound have separate guards: a world without an effect layer still gets the sound.
  if (GC && GC->effectLayer)
    GC->effectLayer->addChild(
        new SparkEffect(8, position, 100.0f, 200.0f, 0.0f, EffectRules::kTwoPi, kPaleCyan, 0.5f, 1.0 / 2.0));
  if (qelCore && qelCore->pResourceManager)
    if (auto* sound = dynamic_cast<Sound*>(qelCore->pResourceManager->find(false, u"glassShatterLight")))
      playSoundAt(sound, position, kShatterPitch, kShatterPitch);
}
