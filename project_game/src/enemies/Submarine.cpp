/*
 * Runs a submarine that is tied to a level item by its editor UID. Construction looks the item up
 * and links it, replication carries the link, and each tick asks the item whether to mirror the
 * ship. The tick also combines the navigator's angle with a recoil that local_attack starts, so
 * the nod seen after a launch is worked out there and not in the attack. The nod, the rocking and
 * the effects are skipped on the server.
 */
#include "enemies/Submarine.h"

#include <algorithm>
#include <cmath>

#include "base/Logger.h"
#include "classes/ClassIds.h"
#include "enemies/EnemyBolt.h"
#include "enemies/ObstacleRules.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "gfx/Texture.h"
#include "nav/Navigator.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/ServerScope.h"
#include "rpc/SubmarineRPCTable.h"
#include "world/GameWorld.h"
#include "world/SceneryLevel.h"
#include "world/SubmarineItem.h"

QEL_REGISTER_CLASS(Submarine, EnemyDamageStage, QEL_FACTORY(Submarine));

namespace SubmarineFile {

constexpr float kPi = EffectRules::kPi;
constexpr float kTwoPi = EffectRules::kTwoPi;
constexpr const char16_t* kSheet = u"submarine";
// Debris type 7: each piece a nut, a screw or a panel.
constexpr int kMixedDebris = 7;

// Tests for the absence of the server's scope, while onServer below tests for the absence of the
// client's. With neither role active both are true, so such a session makes the decisions and
// shows the effects as well.
bool offServer() {
  ServerScope server;
  return !server.bActive;
}

bool onServer() {
  ClientScope client;
  return !client.bActive;
}

SceneryLevel* level() {
  GameWorld* GC = currentGameController();
  return GC ? GC->level.get() : nullptr;
}

void addDebris(V3 at) {
  GameWorld* GC = currentGameController();
  if (GC && GC->effectLayer)
    GC->effectLayer->addChild(new ParticleGroup(ParticleGroup::debris, kMixedDebris, 10, at, 1.5708f, 2.35619f * 2.0f,
                                                100.0f, 200.0f, 1.0f, 1.0f, true, 1.0, 0.0));
}

}  // namespace SubmarineFile

namespace SuF = SubmarineFile;

Submarine::Submarine() {
  stageSkins = ObstacleRules::requireSheet(SuF::kSheet);
  for (int32_t i = 0; i < kStages; ++i) ObstacleRules::requireSkin(stageSkins, SuF::kSheet, i);
  classprop_numDamageStages = kStages;
  pointsPerStage = 0;
  bMayCarryKey = true;
  coronaSize = 200.0f;
  points = kPoints;
  // Equal bounds leave the separation no spread: it is fixed at 10.
  minFireSeparation = 10.0;
  maxFireSeparation = 10.0;
  burstCount = 3;
  burstSeparation = 1.0;
  firstFireSeparation = 0.0;
  autoAttackType = 0;
  for (int32_t kind : {DROP_POWERUP, DROP_GIFT}) {
    dropChance[kind] = 0.05f;
    dropCount[kind] = 1;
  }
}

Submarine::~Submarine() = default;

// A link that is empty or holds another type fails the cast and counts as not flipped. The item is
// asked anew on each call, so a flip made later shows at the next tick.
bool Submarine::isFlipped() const {
  const auto* item = dynamic_cast<const SubmarineItem*>(editorSubmarine.get());
  return item && item->isFlippedHorizontally();
}

// As r falls from 1 to 0 the cosine gives two swings, the first the larger, with rest at both
// ends. For d = 1 the values are 0 at r = 1, 0.1875 at r = 0.75, 0 at 0.5, 0.0625 at 0.25 and 0 at
// 0.
float Submarine::recoilNod(float d, float r) {
  return 0.25f * d * r * (0.5f + 0.5f * std::cos(4.0f * SuF::kPi * r + SuF::kPi));
}

void Submarine::local_construct(int32_t editorObjectUID) {
  Enemy::local_construct();
  const SceneryLevel* level = SuF::level();
  QelBase* item = level ? level->findItemByUID(editorObjectUID) : nullptr;
  if (!dynamic_cast<SubmarineItem*>(item)) item = nullptr;
  editorSubmarine.set(item);
  // Health and hit sphere are set even when the item was not found, so the object is complete on
  // every side before the early return.
  maxHealth = kHealth;
  local_setHealth(kHealth, -1);
  ObstacleRules::addHitSphere(*this, V3(), kSphereRadius);
  if (item) return;
  QEL_LOG(u"Warning: submarine %d names editor UID %d, which is no submarine item of this level.", objectUID,
          editorObjectUID);
  // Only the deciding side ends the orphan; a client just logs the warning.
  if (SuF::onServer()) bDead = true;
}

void Submarine::construct(int32_t editorObjectUID) { RPC_Submarine_construct::call(this, editorObjectUID); }

void Submarine::tick(double time, double delta) {
  if (navigator) navigator->tick(time, delta);
  const float a = navigator ? navigator->rotation : rotation.z;
  const float sx = isFlipped() ? -1.0f : 1.0f;
  const float d = sx > 0.0f ? 1.0f : -1.0f;
  float z = a;
  if (SuF::offServer()) {
    recoil.tick(time, delta);
    z = a + recoilNod(d, recoil.value);
    // Rocks by up to 0.1 radians about every 0.785 seconds. It is a function of the absolute time,
    // so no phase has to be stored.
    if (damageStage == 1) z = z + 0.1f * float(std::sin(8.0 * time));
  }
  if (navigator) position = navigator->position;
  rotation = V3(0.0f, 0.0f, z);
  scale = V3(sx, 1.0f, 1.0f);
  // Position, rotation and scale must all be set by now, as the rules below run on the refreshed
  // transform.
  updateXform();
  tickRules(time, delta);
}

void Submarine::netSerializeState(Packet& packet) {
  EnemyDamageStage::netSerializeState(packet);
  SceneryLevel* level = SuF::level();
  QelBase* item = editorSubmarine.get();
  // A reader without a level takes in one number and keeps the link it had.
  if ((packet.isWriting() && !item) || !level) {
    // An item that was never found travels as no UID.
    int32_t none = -1;
    packet.doVarInt(&none);
    return;
  }
  level->zk3SerializeEditorObject2(packet, item);
  // After a failed read the old link stays; an item of another type clears it.
  if (!packet.isWriting() && !packet.hasError())
    editorSubmarine.set(dynamic_cast<SubmarineItem*>(item) ? item : nullptr);
}

void Submarine::updateDamageStageSkin() {
  setSkin(ObstacleRules::requireSkin(stageSkins, SuF::kSheet, std::clamp(damageStage, 0, kStages - 1)));
}

void Submarine::onDamageStageChanged() {
  if (!SuF::offServer()) return;
  SuF::addDebris(position);
  ObstacleRules::playAt(u"impactMetal1", position, 0.0f, 0.0f);
}

void Submarine::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  if (!SuF::offServer()) return;
  GameWorld* GC = currentGameController();
  if (GC && GC->effectLayer) {
    GC->effectLayer->addChild(new ParticleGroup(ParticleGroup::bubbles, 50, position, 10.0f, 100.0f, 0.0f,
                                                SuF::kTwoPi, 4.0f, 6.0f, 0xFFFFFFFFu, 0.5, 2.0));
    // Detail 0 drops the debris of the death, though a stage change throws it at every detail.
    if (EffectHooks::detail() >= 1) SuF::addDebris(position);
    GC->effectLayer->addChild(new SmokeBurst(8, position, 25.0f, 100.0f, 0.0f, SuF::kTwoPi, 1.0f, 2.0f, 0u,
                                             0xFF0080FFu, 0xFFFFFFFFu, nullptr, nullptr, nullptr, 1.0 / 2.0, 1.0));
  }
  ObstacleRules::playAt(u"explosionUnderwater", position, -0.5f, -0.25f);
}

void Submarine::local_attack(V3 at, int32_t) {
  // The angle is a constant, so neither the mirroring nor the ship's rotation turns the torpedo.
  EnemyBolt::fire(this, GameClass::BulletTorpedo, at, kTorpedoAngle, kTorpedoSpeed, 1.0f, 0xFFFFFFFFu);
  if (!SuF::offServer()) return;
  ObstacleRules::playAt(u"torpedoLaunch", at, -0.1f, 0.1f);
  // Starting again from 1 restarts the nod even if the last one is still running; tick carries the
  // value down to 0.
  recoil.set(1.0f);
  recoil.setTarget(0.0f, 0.0f);
}
