/*
 * Gives the coop boss its body: the answer to a hit, a change of damage stage and the kill, apart
 * from any attack. A hit goes through the base's stage rule, then sets squash to 1, and tick lets
 * that value fall to 0 while it bends the scale. Gifts and satellites do not depend on whether the
 * machine draws; the wobble, the sounds and the smoke do. A subclass can restart the wobble
 * through squash and read the running tick's time from lastTickTime.
 */
#include "bosses/BossCoop.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/Sound.h"
#include "audio/SoundGroup.h"
#include "bosses/BossSpawn.h"
#include "engine/ResourceManager.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/SmokeBurst.h"
#include "fx/SparkEffect.h"
#include "object/QelCore.h"
#include "ship/Satellite.h"
#include "world/GameController.h"
#include "world/HitSphere.h"

QEL_REGISTER_CLASS(BossCoop, EnemyGroupDamageStage, QEL_FACTORY(BossCoop));

namespace BossCoopFile {

constexpr float kPi = std::numbers::pi_v<float>;

QelBase* findResource(const char16_t* name) {
  return qelCore && qelCore->pResourceManager ? qelCore->pResourceManager->find(false, name) : nullptr;
}

// The order is fixed: register when a replication role exists, attach, run both post-replicate
// steps, and only then send the sphere as a child, so that the list receives a finished one.
void addSphere(BossCoop& boss, V3 offset, float radius) {
  auto* sphere = new HitSphere();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(sphere);
  sphere->attach(&boss, offset, radius);
  sphere->sendNetPostReplicate();
  sphere->sendNetPostReplicateLate();
  boss.hitSpheres.sendAddChild(sphere);
}

// A satellite of the type, registered, spawned at the point, into the
// satellite layer.
void giveSatellite(int32_t type, V3 at) {
  Satellite* satellite = Satellite::createByType(type);
  if (!satellite) return;
  if (ReplicationRole::current) ReplicationRole::current->registerObject(satellite);
  satellite->spawn(at);
  satellite->sendNetPostReplicate();
  satellite->sendNetPostReplicateLate();
  if (GameWorld* controller = currentGameController(); controller && controller->satelliteLayer)
    controller->satelliteLayer->sendAddChild(satellite);
}

}  // namespace BossCoopFile

namespace BCo = BossCoopFile;

BossCoop::BossCoop() {
  bCountsAsEnemy = true;
  bCountsForWave = true;
  bDieWhenEmpty = false;
  classprop_numDamageStages = 5;
  points = kPoints;
  resistanceMask = 128;
  weaknessMask = 64;
  dropChance[DROP_POWERUP] = 1.0f;
  dropCount[DROP_POWERUP] = 1;
  setSkin(EffectRules::findSkin(u"bossCoop:0"));
}

float BossCoop::squashFactor(float s) {
  return 1.0f + std::sin((s - 1.0f) * 4.0f * BCo::kPi) * 0.05f * s;
}

void BossCoop::tick(double time, double delta) {
  // Stored before the group's tick, because a force field launched from inside that tick is
  // stepped with this time.
  lastTickTime = time;
  EnemyGroup::tick(time, delta);
  if (!(squash > 0.0f) || !BossSpawn::drawsHere()) return;
  // At a fall of 2 per second a wobble lasts half a second. The clamp to 0 gives one last pass
  // with factor 1, which restores the plain scale before the test above ends the work.
  squash = std::max(0.0f, squash - kSquashFall * float(delta));
  const float f = squashFactor(squash);
  scale = V3(1.0f / f, f, 1.0f);
  updateXform();
}

void BossCoop::local_construct() {
  Enemy::local_construct();
  BCo::addSphere(*this, V3(15.0f, 0.0f, 0.0f), 70.0f);
  BCo::addSphere(*this, V3(-60.0f, -80.0f, 0.0f), 50.0f);
}

void BossCoop::local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) {
  EnemyGroupDamageStage::local_onDamaged(attacker, hitPosition, killed);
  if (!BossSpawn::drawsHere()) return;
  squash = 1.0f;
  // A missing or empty sound group leaves the hit silent.
  if (auto* group = dynamic_cast<SoundGroup*>(BCo::findResource(u"yolkCracks")); group && group->sounds.getChildCount() > 0)
    if (Sound* sound = group->pick()) playSoundAt(sound, hitPosition, -0.5f, -0.4f);
}

void BossCoop::onDamageStageChanged() {
  auto* controller = dynamic_cast<GameController*>(currentGameController());
  if (controller) {
    if (const int32_t gift = Enemy::randomGiftKind(true); gift != Enemy::NO_GIFT) controller->spawnGift(gift, true);
    controller->spawnAtom(nullptr, true);
  }
  // The satellite enters at the middle of the lower edge, or at the origin without a controller.
  if (damageStage != 2) return;
  const int32_t type = int32_t(BossSpawn::netI(4));
  const float bottom = controller ? controller->getPlayfieldRect().bottom : 0.0f;
  BCo::giveSatellite(type, V3(0.0f, bottom, 0.0f));
}

void BossCoop::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  GameWorld* controller = currentGameController();
  if (controller && controller->enemyBulletLayer && BossSpawn::decidesHere())
    controller->enemyBulletLayer->sendReleaseChildren();
  // The kill runs inside a call on every machine, where a satellite made on
  // the server alone would never reach the clients: every side makes it
  // alike, its type from the synchronised generator.
  BCo::giveSatellite(int32_t(BossSpawn::netI(4)), position);
  // What stands above must also run on machines that do not draw: the satellite's type takes a
  // number from the shared generator, and a side that skipped it would be out of step for later
  // draws.
  if (!BossSpawn::drawsHere() || !controller) return;
  if (QelBase* layer = controller->effectLayer) {
    layer->addChild(new SmokeBurst(nullptr, 4, position, BCo::kPi / 2.0f, BCo::kPi, 300.0f, 600.0f, 0.75f, 1.5f,
                                   0xff404040u, 0xff404040u, 0xffff0000u, 0xffff0000u, 0xffffff00u, 0xffffff00u, 0.5,
                                   0.25));
    if (EffectHooks::detail() >= 1)
      layer->addChild(new SparkEffect(30, position, 800.0f, 800.0f, BCo::kPi / 2.0f, BCo::kPi, 0u, 4.0f, 1.0));
  }
  if (auto* sound = dynamic_cast<Sound*>(BCo::findResource(u"explosionBoss"))) playSoundAt(sound, position, 0.0f, 0.0f);
  controller->local_shakeScreen(0.06f, 2.5f);
}
