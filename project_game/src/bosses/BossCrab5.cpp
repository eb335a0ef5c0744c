/*
 * Keeps the crab's shell in step with its pose and its damage. The body and panels are plain
 * fields, not children, so placeShell has to hand them the boss's transform and render has to draw
 * them. The damage stage alone decides which panels are broken, and stageOffset gives the matching
 * point for the effects. Drops and the release of shots belong to the server, effects to the sides
 * that draw; the handlers settle the first before they test for the second.
 */
#include "bosses/BossCrab5.h"

#include <numbers>

#include "audio/Sound.h"
#include "base/ErrorManager.h"
#include "base/GameRandom.h"
#include "engine/ResourceManager.h"
#include "enemies/ObstacleRules.h"
#include "enemies/RicochetRule.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "object/ChildIterator.h"
#include "object/ClientScope.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "pickups/CollectibleAtom.h"
#include "pickups/CollectibleGift.h"
#include "rpc/BossCrab5RPCTable.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(BossCrab5, EnemyGroupDamageStage, QEL_FACTORY(BossCrab5));

namespace BossCrab5File {

constexpr float kPi = std::numbers::pi_v<float>;

// The scope object tells whether this code runs as the server, and closes again on return.
bool drawsHere() {
  ServerScope server;
  return !server.bActive;
}

Sound* findSound(const char16_t* name) {
  return qelCore && qelCore->pResourceManager ? dynamic_cast<Sound*>(qelCore->pResourceManager->find(false, name))
                                              : nullptr;
}

// Takes ownership: the effect goes into the layer or, where there is none, is deleted here, so a
// caller must not use it afterwards.
void addEffect(QelBase* effect) {
  GameWorld* controller = currentGameController();
  if (controller && controller->effectLayer) controller->effectLayer->addChild(effect);
  else delete effect;
}

// The panels' skins: intact ":1" to ":4", broken ":5" to ":8".
const char16_t* const kIntact[BossCrab5::kPanels] = {u"bossCrab5Body:1", u"bossCrab5Body:2", u"bossCrab5Body:3",
                                                     u"bossCrab5Body:4"};
// Indexed by panel like the intact list, so that one index serves both.
const char16_t* const kBroken[BossCrab5::kPanels] = {u"bossCrab5Body:5", u"bossCrab5Body:6", u"bossCrab5Body:7",
                                                     u"bossCrab5Body:8"};
// The panel that breaks at stage 1, 2, 3 and 4.
constexpr int32_t kPanelOfStage[BossCrab5::kPanels] = {2, 1, 0, 3};

}  // namespace BossCrab5File

namespace BC = BossCrab5File;

BossCrab5::BossCrab5() {
  classprop_numDamageStages = kDamageStages;
  points = kPoints;
  resistanceMask = kResistanceMask;
  weaknessMask = kWeaknessMask;
  bCountsAsEnemy = true;
  bCountsForWave = false;
  bDieWhenEmpty = false;
  dropChance[DROP_POWERUP] = 1.0f;
  dropCount[DROP_POWERUP] = 1;
  dropChance[DROP_RANDOM_COIN] = 1.0f;
  dropCount[DROP_RANDOM_COIN] = kCoins;
  setScale(kScale, kScale, scale.z);
  body.setSkin(EffectRules::findSkin(u"bossCrab5Body:0"));
  // Translucent under the enemies' debug bit, so that what it hides shows.
  if (qelCore && (qelCore->debugLevel & Enemy::DEBUG_BIT)) body.color = (body.color & 0x00FFFFFFu) | 0x40000000u;
  body.updateXform();
  // A virtual call in a constructor stays in this class; a subclass's override would not run here.
  updateDamageStageSkin();
  updateXform();
}

// Ends the engine sound that netPostReplicate started.
BossCrab5::~BossCrab5() { soundSlot.stop(0.25); }

// Needed after each move of the boss, since nothing else carries its transform to these fields.
void BossCrab5::placeShell() {
  body.setPostXform(xform);
  for (Renderable& panel : panels) panel.setPostXform(xform);
}

void BossCrab5::tick(double time, double delta) {
  // Children, hidden ones included, take the transform as it stands before the group's tick. The
  // shell waits until after it and so also follows a move made during that tick.
  for (ChildIterator it(this, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* child = dynamic_cast<Renderable*>(it.get<QelBase>())) child->setPostXform(xform);
  EnemyGroup::tick(time, delta);
  if (!BC::drawsHere()) return;
  placeShell();
  soundSlot.updatePan(position);
}

void BossCrab5::render() {
  Enemy::render();
  body.render();
  for (Renderable& panel : panels) panel.render();
}

void BossCrab5::netPostReplicate() {
  EnemyGroupDamageStage::netPostReplicate();
  // Puts the shell in place at once, so that it need not wait for the first tick.
  placeShell();
  if (Sound* engine = BC::findSound(u"engineCrab")) soundSlot.play(engine, position, 1.0f, 1.0, 1.0f);
}

void BossCrab5::local_construct() {
  Enemy::local_construct();
  ObstacleRules::addHitSphere(*this, V3(0.0f, kSphereOffsetY, 0.0f), kSphereRadius);
}

void BossCrab5::local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) {
  EnemyGroupDamageStage::local_onDamaged(attacker, hitPosition, killed);
  RicochetRule::onHit(hitPosition, killed);
}

void BossCrab5::updateDamageStageSkin() {
  for (int32_t i = 0; i < kPanels; ++i) {
    // Walks through the stages reached so far. At stage 2 it meets panel indices 2 and 1, so these
    // are broken while 0 and 3 stay intact; at stage 4 all four are broken. Because the stage
    // alone decides, the shell comes out right even if several stages pass at once. The bound by
    // kPanels keeps the index inside the table.
    const bool broken = damageStage > 0 && [&] {
      for (int32_t s = 1; s <= damageStage && s <= kPanels; ++s)
        if (BC::kPanelOfStage[s - 1] == i) return true;
      return false;
    }();
    panels[i].setSkin(EffectRules::findSkin(broken ? BC::kBroken[i] : BC::kIntact[i]));
  }
}

// Entry stage - 1 belongs to the panel that breaks at that stage: stage 1 breaks panel index 2, at
// (-90, 65). Outside 1 to 4 the result is a default V3.
V3 BossCrab5::stageOffset(int32_t stage) {
  static constexpr V3 kOffsets[kPanels] = {{-90.0f, 65.0f, 0.0f}, {70.0f, 80.0f, 0.0f}, {-70.0f, 80.0f, 0.0f},
                                           {90.0f, 65.0f, 0.0f}};
  return stage >= 1 && stage <= kPanels ? kOffsets[stage - 1] : V3();
}

void BossCrab5::onDamageStageChanged() {
  // The five stages count from 0, so 4 is the last.
  if (!(damageStage <= 4))
    ErrorManager::failedStatement("damageStage<=4", "BossCrab5::onDamageStageChanged", "BossCrab5", __LINE__);
  {
    // Only a side that is not a client makes the drop, and the random gift kind is picked there
    // too. The block ends this scope before drawsHere opens its own.
    ClientScope client;
    GameWorld* controller = currentGameController();
    if (!client.bActive && controller && controller->dropLayer) {
      QelBase* drop = damageStage % 2 == 0
                          ? CollectibleGift::createSpawned(Enemy::randomGiftKind(false), position)
                          : CollectibleAtom::createSpawned(position, nullptr);
      if (drop) {
        drop->sendNetPostReplicate();
        drop->sendNetPostReplicateLate();
        controller->addToDropLayer(drop);
      }
    }
  }
  if (!BC::drawsHere()) return;
  if (EffectHooks::detail() >= 1) {
    // The offset is added without the boss's rotation or its scale of 1.25, so the table holds
    // world distances.
    const V3 at = position + stageOffset(damageStage);
    BC::addEffect(new ParticleGroup(ParticleGroup::vents, 20, at, 50.0f, 100.0f, BC::kPi / 2.0f, BC::kPi,
                                    0xFFFF0000u, 1.0));
    BC::addEffect(new ParticleGroup(ParticleGroup::debris, 8, 20, at, BC::kPi / 2.0f, BC::kPi, 100.0f, 300.0f,
                                    0.5f, 1.0f, false, 1.0, 0.0));
    ObstacleRules::playAt(u"glassShatterHeavy", position, -0.25f, 0.25f);
  }
  // Stands outside the detail test, so the new stage is still felt at detail 0, where the vents,
  // debris and glass sound are left out.
  if (GameWorld* controller = currentGameController()) controller->local_shakeScreen(0.025f, 1.0f);
}

void BossCrab5::local_onKilled(GameObject* killer) {
  // Names Enemy's version directly, so a version in the group classes between would not run.
  Enemy::local_onKilled(killer);
  GameWorld* controller = currentGameController();
  {
    // The server's release reaches every side.
    ClientScope client;
    if (!client.bActive && controller && controller->enemyBulletLayer) controller->enemyBulletLayer->sendReleaseChildren();
  }
  if (!BC::drawsHere()) return;
  // Smoke and debris depend on the detail setting. The sparks, the pieces, the sound and the shake
  // further down do not, so a kill is visible at detail 0 as well.
  if (EffectHooks::detail() >= 1) {
    BC::addEffect(new SmokeBurst(EffectRules::findSheet(u"debrisPanel"), 7, position, BC::kPi / 2.0f,
                                 3.0f * BC::kPi / 2.0f, 300.0f, 600.0f, 0.75f, 1.5f, 0x80800000u, 0u, 0xFFFF0000u,
                                 0xFF800000u, 0x8080FF00u, 0x80004000u, 0.5, 0.25));
    BC::addEffect(new ParticleGroup(ParticleGroup::debris, 7, 20, position, BC::kPi / 2.0f, 3.0f * BC::kPi / 2.0f,
                                    200.0f, 400.0f, 1.0f, 1.25f, false, 0.5, 0.0));
  }
  BC::addEffect(new ParticleGroup(ParticleGroup::skins, EffectRules::findSkin(u"sparkB:0"), 20, position, 0.0f,
                                  2.0f * BC::kPi, 400.0f, 800.0f, 1.0f, 1.0f, 1.0));
  BC::addEffect(new ParticleGroup(ParticleGroup::pieces, 10, position, 20.0f, 200.0f, 0.0f, 2.0f * BC::kPi, 3.0f,
                                  4.0f, 0u, 0xFFFFFFFFu, EffectRules::findSheet(u"explosion"), 0.3, 0.6));
  ObstacleRules::playAt(u"explosionGlass", position, -0.1f, 0.1f);
  if (controller) controller->local_shakeScreen(0.12f, 2.5f);
}

void BossCrab5::construct() { RPC_BossCrab5_construct::call(this); }
