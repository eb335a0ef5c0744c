/*
 * Builds, animates and ends the body that the jellyfish fight stands on. local_construct makes a
 * container child and two hit spheres; tick hands the boss's transform to the tentacles in that
 * container, and netSerializeState carries the link to it between the sides. One pulse phase
 * shapes the bell's mesh and advances where this side draws. On a kill the deciding side releases
 * the enemy shots and adds a satellite, while the drawing sides add smoke, bubbles, a blast and a
 * shake.
 */
#include "bosses/BossJellyfish.h"

#include <cmath>
#include <numbers>

#include "audio/Sound.h"
#include "base/GameRandom.h"
#include "base/Logger.h"
#include "bosses/BossSpawn.h"
#include "engine/ResourceManager.h"
#include "enemies/ObstacleRules.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "gfx/MeshSkin.h"
#include "gfx/Quad.h"
#include "object/ChildIterator.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "rpc/BossJellyfishRPCTable.h"
#include "ship/Satellite.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
// The hit sphere's calls need its class first.
#include "rpc/WorldRPCTable.h"

QEL_REGISTER_CLASS(BossJellyfish, EnemyGroup, QEL_FACTORY(BossJellyfish));

namespace BossJellyfishFile {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kBellColumns = 6, kBellRows = 3;
constexpr double kPulseRate = 0.25;
constexpr int kAlignCentre = 5;
constexpr int kDeathBubbles = 100;

// Gives null without a core or a resource manager, and also when the name belongs to a resource
// that is no Sound, so the caller has to test the result.
Sound* findSound(const char16_t* name) {
  return qelCore && qelCore->pResourceManager ? dynamic_cast<Sound*>(qelCore->pResourceManager->find(false, name))
                                              : nullptr;
}

// Floor rather than truncation keeps negative input in the same range: -0.25 gives 0.75.
// updateWobble needs that for its phase less one half.
float fraction(float x) { return x - std::floor(x); }

// The sphere is registered before its post-replicate pair is sent, and it is attached with its
// offset and radius before it joins the boss's list.
HitSphere* addSphere(BossJellyfish& boss, V3 offset, float radius) {
  auto* sphere = new HitSphere();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(sphere);
  sphere->attach(&boss, offset, radius);
  sphere->sendNetPostReplicate();
  sphere->sendNetPostReplicateLate();
  boss.hitSpheres.sendAddChild(sphere);
  return sphere;
}

}  // namespace BossJellyfishFile

namespace BJf = BossJellyfishFile;

BossJellyfish::BossJellyfish() : tentacleContainer(this) {
  bCountsAsEnemy = true;
  bCountsForWave = true;
  bDieWhenEmpty = false;
  points = kPoints;
  weaknessMask = kWeaknessMask;
  resistanceMask = 0;
  dropChance[DROP_POWERUP] = 1.0f;
  dropCount[DROP_POWERUP] = 1;
  dropChance[DROP_RANDOM_COIN] = 1.0f;
  dropCount[DROP_RANDOM_COIN] = kCoins;
  auto* bell = new MeshSkin();
  bell->init(BJf::kBellColumns, BJf::kBellRows);
  if (auto* source = dynamic_cast<Quad*>(EffectRules::findSkin(u"bossJellyfish:0")))
    bell->setFrameUV(source, false, false, false);
  else
    bell->resetUV(1.0f, 1.0f);
  // The skin must be on the body before updateWobble below, because bellMesh reads it back from
  // there and a missing mesh ends that call early.
  bell->layoutGrid(-1.0f, -1.0f);
  body.bOwnsSkin = true;
  body.setSkin(bell);
  // Translucent under the enemies' debug bit, so that what it hides shows.
  if (qelCore && (qelCore->debugLevel & Enemy::DEBUG_BIT)) body.color = (body.color & 0x00FFFFFFu) | 0x40000000u;
  updateWobble();
  updateXform();
}

BossJellyfish::~BossJellyfish() { soundSlot.stop(0.25); }

MeshSkin* BossJellyfish::bellMesh() const { return dynamic_cast<MeshSkin*>(body.pSkin); }

void BossJellyfish::tick(double time, double delta) {
  // The tentacles, hidden ones too, get the transform as it stands before the group's tick,
  // whereas the bell further down gets it as that tick leaves it.
  if (QelBase* container = tentacles())
    for (ChildIterator it(container, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* tentacle = dynamic_cast<Renderable*>(it.get<QelBase>())) tentacle->setPostXform(xform);
  EnemyGroup::tick(time, delta);
  if (!BossSpawn::drawsHere()) return;
  body.setPostXform(xform);
  // At 0.25 a second one pulse lasts 4 seconds. The wrap keeps the phase below 1, so it doesn't
  // lose precision in a long fight.
  pulsePhase = BJf::fraction(float(double(pulsePhase) + BJf::kPulseRate * delta));
  updateWobble();
  soundSlot.updatePan(position);
}

// Two bulge centres travel down from 1.5 towards -0.5 and then start again, one unit apart because
// the second runs half a cycle behind. Phase 0 puts them at 1.5 and 0.5, phase 0.25 at 1.0 and
// 0.0.
void BossJellyfish::updateWobble() {
  MeshSkin* bell = bellMesh();
  if (!bell) return;
  const float u = 2.0f * (1.0f - BJf::fraction(pulsePhase)) - 0.5f;
  const float v = 2.0f * (1.0f - BJf::fraction(pulsePhase - 0.5f)) - 0.5f;
  // Scale and offset go back to neutral first, so the shape follows from the phase alone and
  // nothing builds up from one tick to the next.
  bell->setColumnScale(1.0f);
  for (int i = 0; i < bell->knotsX; ++i) bell->columnOffset[i] = 0.0f;
  for (const float c : {u, v}) {
    bell->scaleColumnsBump(c, 1.0f, 0.1f, 0.0f, 0.0f, 0.5f, 0.75f);
    bell->offsetColumnsBump(c, 1.0f, -0.05f, 0.0f, 0.0f, 0.5f, 0.75f);
  }
  // The grid is laid out again from the changed columns before the vertices are updated from it.
  bell->layoutGrid(-1.0f, -1.0f);
  bell->setAlignment(BJf::kAlignCentre);
  bell->updateVertices();
}

void BossJellyfish::render() {
  Enemy::render();
  body.render();
}

void BossJellyfish::netSerializeState(Packet& packet) {
  EnemyGroup::netSerializeState(packet);
  QelBase* container = tentacleContainer.get();
  // The packet works on a local copy, so a failed or unsuitable read leaves the link as it was.
  packet.doPointer2(&container);
  if (packet.isWriting() || packet.hasError() || container == tentacleContainer.get()) return;
  // The class is compared exactly, since a cast would let through any object derived from QelBase.
  // A null reference is refused here too when the link already holds a container.
  if (!container || container->getClass() != QelBase::staticClass()) {
    QEL_LOG(u"Warning: a jellyfish boss's tentacle container that is no container is skipped.");
    return;
  }
  tentacleContainer.set(container);
}

void BossJellyfish::netPostReplicate() {
  EnemyGroup::netPostReplicate();
  if (Sound* engine = BJf::findSound(u"engineJellyfish")) soundSlot.play(engine, position, 1.0f, 1.0, 1.0f);
}

void BossJellyfish::local_construct() {
  Enemy::local_construct();
  auto* container = new QelBase();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(container);
  // The link is set here so that a subclass can fill the container as soon as this step returns.
  tentacleContainer.set(container);
  sendAddChild(container);
  BJf::addSphere(*this, V3(-10.0f, 0.0f, 0.0f), 90.0f);
  HitSphere* weakSpot = BJf::addSphere(*this, V3(98.0f, 8.0f, 0.0f), 20.0f);
  RPC_HitSphere_setScale::call(weakSpot, kWeakSpotFactor);
}

void BossJellyfish::local_onDamaged(GameObject*, V3 hitPosition, bool killed) {
  if (!killed) ObstacleRules::playGroupAt(u"impactSquishes", hitPosition, -0.5f, -0.25f);
}

void BossJellyfish::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  GameWorld* controller = currentGameController();
  {
    // The server's release and satellite reach every side.
    ClientScope client;
    if (!client.bActive && controller) {
      if (controller->enemyBulletLayer) controller->enemyBulletLayer->sendReleaseChildren();
      // The remainder picks one of the types 0 to 3. This draw doesn't come from the synchronised
      // generator, so it must stay inside the branch that one side runs.
      if (Satellite* satellite = Satellite::createByType(int32_t(gameRandomNext() % 4u))) {
        if (ReplicationRole::current) ReplicationRole::current->registerObject(satellite);
        satellite->spawn(position);
        satellite->sendNetPostReplicate();
        satellite->sendNetPostReplicateLate();
        if (controller->satelliteLayer) controller->satelliteLayer->sendAddChild(satellite);
      }
    }
  }
  if (!BossSpawn::drawsHere() || !controller) return;
  if (QelBase* layer = controller->effectLayer) {
    layer->addChild(new SmokeBurst(nullptr, 4, position, BJf::kPi / 2.0f, 3.0f * BJf::kPi / 2.0f, 300.0f, 600.0f,
                                   0.75f, 1.5f, 0u, 0u, 0xFF8000FFu, 0xFF8000FFu, 0xFFC66498u, 0xFFC66498u, 0.5,
                                   0.25));
    layer->addChild(new ParticleGroup(ParticleGroup::bubbles, BJf::kDeathBubbles, position, 10.0f, 500.0f, 0.0f,
                                      2.0f * BJf::kPi, 4.0f, 20.0f, 0xFFFFFFFFu, 3.0, 10.0));
  }
  ObstacleRules::playAt(u"explosionUnderwaterLarge", position, 0.0f, 0.0f);
  controller->local_shakeScreen(0.06f, 2.5f);
}
