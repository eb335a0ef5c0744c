#include "bosses/BossHenterprise.h"

#include <cmath>
#include <cstring>

#include "audio/Sound.h"
#include "audio/SoundChannel.h"
#include "audio/SoundStream.h"
#include "base/GameRandom.h"
#include "bosses/HenterpriseBack.h"
#include "engine/ResourceManager.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "fx/SparkEffect.h"
#include "nav/Navigator.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "rpc/BossHenterpriseRPCTable.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"

QEL_REGISTER_CLASS(BossHenterprise, EnemyGroupDamageStage, QEL_FACTORY(BossHenterprise));

namespace BossHenterpriseFile {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.28318531f;

QelBase* bossFindResource(const char16_t* name) {
  return qelCore && qelCore->pResourceManager ? qelCore->pResourceManager->find(false, name) : nullptr;
}

// True on the sides that draw and sound (not on the server).
bool bossDrawsHere() {
  ServerScope server;
  return !server.bActive;
}

} // namespace BossHenterpriseFile

BossHenterprise::BossHenterprise() {
  bCountsAsEnemy = true;
  bCountsForWave = true;
  bDieWhenEmpty = false;
  bChildrenFirst = true;
  resistanceMask = kResistanceMask;
  classprop_numDamageStages = 1;
  frontSkins = EffectRules::findSheet(u"bossHenterpriseFront");
  setSkin(EffectRules::findSkin(u"bossHenterpriseFront:0"));
  // Translucent under the enemies' debug bit, so that what it hides shows.
  if (qelCore && (qelCore->debugLevel & Enemy::DEBUG_BIT)) color = (color & 0x00FFFFFFu) | 0x40000000u;
}

BossHenterprise::~BossHenterprise() {
  // The server's plate goes with its layer's next tick; a client's copy
  // goes when the server's deletion arrives.
  if (QelBase* plate = backPlate.get()) {
    ClientScope client;
    if (!client.bActive) plate->bDead = true;
  }
  backPlate.set(nullptr);
  soundSlot.stop(0.25);
}

void BossHenterprise::tick(double time, double delta) {
  EnemyGroup::tick(time, delta);
  if (auto* plate = dynamic_cast<Renderable*>(backPlate.get())) {
    plate->position = position;
    plate->rotation = V3(0.0f, 0.0f, rotation.z);
    plate->updateXform();
  }
  if (!BossHenterpriseFile::bossDrawsHere()) return;
  const bool moving = navigator && navigator->currentCommand;
  if (bEngineFast == moving) return;
  if (soundSlot.pChannel) soundSlot.pChannel->setFrequencyScale(moving ? 1.0f : kEngineIdlePitch, kEngineSlide);
  bEngineFast = moving;
}

void BossHenterprise::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  packet.doVarInt(&maxHealth);
  QelBase* plate = backPlate.get();
  packet.doPointer2(&plate);
  if (!packet.isWriting() && !packet.hasError()) backPlate.set(plate);
  uint32_t word = 0;
  std::memcpy(&word, &angleOffset, sizeof word);
  packet.doU32(&word);
  if (!packet.isWriting()) std::memcpy(&angleOffset, &word, sizeof word);
  packet.doVarInt(&attackCounter);
  packet.doVarInt(&faceSignX);
  packet.doVarInt(&faceSignY);
  for (int i = 0; i < 4; ++i) packet.doFloat16(&aimOffsets[i]);
}

void BossHenterprise::serializeStateMachine(Packet& packet) {
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  float time = float(timeInState);
  packet.doFloat16(&time);
  if (!packet.isWriting()) timeInState = time;
}

void BossHenterprise::netPostReplicate() {
  EnemyGroupDamageStage::netPostReplicate();
  if (auto* sound = dynamic_cast<Sound*>(BossHenterpriseFile::bossFindResource(u"engineHenterprise")))
    soundSlot.play(sound, position, 1.0f, 1.0, 1.0f);
}

void BossHenterprise::local_construct() {
  Enemy::local_construct();
  GameWorld* controller = currentGameController();
  auto* plate = new HenterpriseBack();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(plate);
  if (controller && controller->underlayLayer) controller->underlayLayer->sendAddChild(plate);
  backPlate.set(plate);
  if (controller) setScaleXY(controller->cameraDistance);
  if (navigator) navigator->setOrientationMode(0);
  auto* sphere = new HitSphere();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(sphere);
  sphere->attach(this, V3(0.0f, kSphereOffsetY, 0.0f), kSphereRadius);
  sphere->sendNetPostReplicate();
  sphere->sendNetPostReplicateLate();
  hitSpheres.sendAddChild(sphere);
}

void BossHenterprise::local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) {
  namespace F = BossHenterpriseFile;
  EnemyGroupDamageStage::local_onDamaged(attacker, hitPosition, killed);
  if (!F::bossDrawsHere()) return;
  GameWorld* controller = currentGameController();
  if (EffectHooks::detail() >= 1 && controller && controller->effectLayer)
    controller->effectLayer->addChild(new ParticleGroup(ParticleGroup::pieces, 1, hitPosition, 0.0f, 20.0f, 0.0f,
                                                        F::kTwoPi, 0.5f, 1.0f, 0u, 0xFFC00000u,
                                                        EffectRules::findSheet(u"explosion"), 1.0, 2.0));
  if (killed) return;
  if (auto* sound = dynamic_cast<Sound*>(F::bossFindResource(u"explosionSmall")))
    playSoundAt(sound, hitPosition, -0.4f, 0.0f);
}

void BossHenterprise::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  // The server's release reaches every side.
  ClientScope client;
  if (client.bActive) return;
  if (GameWorld* controller = currentGameController(); controller && controller->enemyBulletLayer)
    controller->enemyBulletLayer->sendReleaseChildren();
}

void BossHenterprise::local_attack(V3, int32_t) {}

void BossHenterprise::attack(V3 at, int32_t kind) { RPC_BossHenterprise_attack::call(this, at, kind); }

void BossHenterprise::onDamageStageChanged() {
  namespace F = BossHenterpriseFile;
  if (!F::bossDrawsHere()) return;
  GameWorld* controller = currentGameController();
  if (!controller) return;
  const float a = (faceSignX == 0 ? 0.35f : 0.2f) * F::kPi / 2.0f;
  const float lo = 3.0f * F::kPi / 2.0f - a, hi = 3.0f * F::kPi / 2.0f + a;
  for (int i = 0; i < 6; ++i) {
    QelBase* layer = (gameRandomNext() & 1u) ? controller->underlayLayer : controller->effectLayer;
    const float theta = lo + (hi - lo) * float(i) / 5.0f;
    const V3 at = local2world(V3(700.0f * std::cos(theta), 700.0f * std::sin(theta) + 600.0f, 0.0f));
    const float u = gameRandomFloat();
    const float angle = angleOffset + theta;
    const int count = int(std::floor(5.0f + 5.0f * u));
    if (!layer) continue;
    layer->addChild(new SmokeBurst(count, at, 10.0f, 200.0f + 300.0f * u, angle, F::kPi / 4.0f, 1.0f, 4.0f + 4.0f * u,
                                   0x80000080u, 0xFF0000FFu, 0x8000FFFFu, nullptr, nullptr, nullptr, 0.75, 1.5));
    layer->addChild(new SparkEffect(count, at, 100.0f, 400.0f + 400.0f * u, angle, F::kPi, 0xFF0080FFu, 4.0f, 2.0));
    layer->addChild(new ParticleGroup(ParticleGroup::debris, 7, 4, at, angle, F::kPi / 2.0f, 300.0f, 600.0f, 1.0f,
                                      2.0f, false, 0.5, 0.0));
  }
  if (auto* sound = dynamic_cast<Sound*>(F::bossFindResource(u"explosionBoss"))) playSoundAt(sound, position, -0.5f, -0.5f);
  if (auto* stream = dynamic_cast<SoundStream*>(qelCore && qelCore->pResourceManager
                                                    ? qelCore->pResourceManager->find(false, u"soundSuspense")
                                                    : nullptr))
    GameObject::playStream(stream);
  controller->local_shakeScreen(0.05f, 1.0f);
}
