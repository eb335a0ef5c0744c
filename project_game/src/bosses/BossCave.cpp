/*
 * Gives the cave boss its body, its sounds and its death. The constructor lays a mesh over the
 * body's skin; after that tick() ages the pulses and the wobble, and updateBodyMesh() shapes the
 * mesh anew from them. Pulses start only while the navigator runs a command, so the bulges go with
 * movement. Drawing and sound are kept apart from what the server decides, most visibly in
 * local_onKilled.
 */
#include "bosses/BossCave.h"

#include <cmath>
#include <numbers>

#include "audio/Sound.h"
#include "audio/SoundChannel.h"
#include "base/GameRandom.h"
#include "bosses/BossCavePulse.h"
#include "bosses/BossSpawn.h"
#include "engine/ResourceManager.h"
#include "enemies/ObstacleRules.h"
#include "fx/EffectRules.h"
#include "fx/SmokeBurst.h"
#include "gfx/MeshSkin.h"
#include "gfx/Quad.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "object/ClientScope.h"
#include "object/QelCore.h"
#include "rpc/BossCaveRPCTable.h"
#include "ship/Satellite.h"
#include "world/GameController.h"

QEL_REGISTER_CLASS(BossCave, EnemyGroupDamageStage, QEL_FACTORY(BossCave));

namespace BossCaveFile {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr double kPulseEvery = 1.0;
constexpr float kBulgeWidth = 0.5f;
constexpr float kBulgePull = 0.1f;
constexpr int kAlignTopCentre = 8;

// Gives nullptr when the core, the resource manager or the sound is not there, or when the name
// belongs to another kind of resource; the callers then go without the sound.
Sound* findSound(const char16_t* name) {
  return qelCore && qelCore->pResourceManager ? dynamic_cast<Sound*>(qelCore->pResourceManager->find(false, name))
                                              : nullptr;
}

}  // namespace BossCaveFile

namespace BCv = BossCaveFile;

BossCave::BossCave() {
  pBodySkin = EffectRules::findSkin(u"bossCave:0");
  bCountsAsEnemy = true;
  bCountsForWave = true;
  bDieWhenEmpty = false;
  classprop_numDamageStages = kDamageStages;
  points = kPoints;
  resistanceMask = 0;
  weaknessMask = kWeaknessMask;
  dropChance[DROP_RANDOM_COIN] = 1.0f;
  dropCount[DROP_RANDOM_COIN] = kCoins;
  // The mesh takes its texture frame from pBodySkin, which is kept because updateBodyMesh() reads
  // its height.
  auto* mesh = new MeshSkin();
  mesh->init(kKnots, kKnots);
  if (auto* source = dynamic_cast<Quad*>(pBodySkin))
    mesh->setFrameUV(source, false, false, false);
  else
    mesh->resetUV(1.0f, 1.0f);
  bOwnsSkin = true;
  setSkin(mesh);
  updateXform();
  // Shapes the mesh once here, so that it has its form before the first tick.
  updateBodyMesh();
}

BossCave::~BossCave() { soundSlot.stop(0.25); }

// nullptr when the current skin is not a mesh; updateBodyMesh() then does nothing.
MeshSkin* BossCave::bodyMesh() const { return dynamic_cast<MeshSkin*>(pSkin); }

void BossCave::tick(double time, double delta) {
  EnemyGroup::tick(time, delta);
  // What follows is only for show, so a side that does not draw leaves the timer, the pulses and
  // the mesh alone.
  if (!BossSpawn::drawsHere()) return;
  if (navigator && navigator->currentCommand) {
    pulseTimer += delta;
    if (pulseTimer > BCv::kPulseEvery) {
      // Set to zero instead of reduced by a second, so a single long frame of 3 s starts one
      // pulse, not three.
      pulseTimer = 0.0;
      pulses.addChild(new BossCavePulse(bPulseReversed));
      if (Sound* sound = BCv::findSound(u"vasePolypSpawn")) playSoundAt(sound, position, -0.5f, -0.5f);
    }
  }
  // Each pulse runs on; the dead are released.
  pulses.tickChildren(time, delta);
  // The ripple's phase in turns, one per second: 0.9 + 0.2 becomes 0.1. fmod keeps the sign of its
  // first argument, so a negative result is lifted by one.
  wobble = std::fmod(wobble + float(delta), 1.0f);
  if (wobble < 0.0f) wobble += 1.0f;
  updateBodyMesh();
  soundSlot.updatePan(position);
}

void BossCave::updateBodyMesh() {
  MeshSkin* mesh = bodyMesh();
  if (!mesh) return;
  // Scale and offset go back to rest first, so the shape follows from the current pulses and
  // wobble alone and does not build up from frame to frame.
  mesh->setColumnScale(1.0f);
  for (int i = 0; i < mesh->knotsX; ++i) mesh->columnOffset[i] = 0.0f;
  for (ChildIterator it(&pulses, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* pulse = dynamic_cast<BossCavePulse*>(it.get<QelBase>());
    if (!pulse || pulse->bDead) continue;
    const float c = pulse->centre();
    mesh->scaleColumnsBump(c, BCv::kBulgeWidth, pulse->amplitude, 0.0f, 0.0f, 1.0f, 1.0f);
    // The columns are pulled one way or the other according to the direction in which the pulse
    // runs.
    mesh->offsetColumnsBump(c, BCv::kBulgeWidth, pulse->bReversed ? -BCv::kBulgePull : BCv::kBulgePull, 0.0f, 0.0f,
                            1.0f, 1.0f);
  }
  mesh->layoutGrid(-1.0f, -1.0f);
  // Each knot moves away from the top centre by (sin(d / 50 + phase) + 1) x 6;
  // the mesh's ripple takes a cosine, a quarter turn behind.
  const float top = pBodySkin ? pBodySkin->height * 0.5f : mesh->gridHeight * 0.5f;
  // At wobble 0.25 the phase is pi/2 - pi/2 = 0, and cos(0) = 1 equals the wanted sin(pi/2). The
  // ripple shifts the knots that layoutGrid() has placed, so it has to come after it.
  mesh->addRipple(wobble * 2.0f * BCv::kPi - BCv::kPi / 2.0f, kRippleAmplitude, V3(0.0f, top, 0.0f),
                  kRippleWavelength, -1.0f, true);
  mesh->setAlignment(BCv::kAlignTopCentre);
  mesh->updateVertices();
}

void BossCave::netPostReplicate() {
  EnemyGroupDamageStage::netPostReplicate();
  if (Sound* engine = BCv::findSound(u"engineJellyfish")) soundSlot.play(engine, position, 1.0f, 1.0, 1.0f);
}

void BossCave::local_construct() {
  Enemy::local_construct();
  // The two spheres overlap: along x this one covers -45 to 115 and the next -115 to -15, measured
  // from the boss.
  ObstacleRules::addHitSphere(*this, V3(35.0f, 0.0f, 0.0f), 80.0f);
  ObstacleRules::addHitSphere(*this, V3(-65.0f, 40.0f, 0.0f), 50.0f);
}

void BossCave::local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) {
  EnemyGroupDamageStage::local_onDamaged(attacker, hitPosition, killed);
  // The killing hit makes no squish; local_onKilled plays the explosion instead.
  if (!killed) ObstacleRules::playGroupAt(u"impactSquishes", hitPosition, -0.25f, 0.25f);
}

void BossCave::onDamageStageChanged() {
  auto* controller = dynamic_cast<GameController*>(currentGameController());
  // Only a GameController can spawn gifts; in any other world the stage changes without one, and
  // no gift is drawn.
  if (!controller) return;
  if (const int32_t gift = Enemy::randomGiftKind(true); gift != Enemy::NO_GIFT) controller->spawnGift(gift, true);
}

void BossCave::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  GameWorld* controller = currentGameController();
  {
    // The server's release and satellite reach every side.
    ClientScope client;
    if (!client.bActive && controller) {
      if (controller->enemyBulletLayer) controller->enemyBulletLayer->sendReleaseChildren();
      // The remainder gives a type from 0 to 3. The satellite is registered, placed and sent its
      // replication steps before it joins the layer, so that it is not added there half set up.
      if (Satellite* satellite = Satellite::createByType(int32_t(gameRandomNext() % 4u))) {
        if (ReplicationRole::current) ReplicationRole::current->registerObject(satellite);
        satellite->spawn(position);
        satellite->sendNetPostReplicate();
        satellite->sendNetPostReplicateLate();
        if (controller->satelliteLayer) controller->satelliteLayer->sendAddChild(satellite);
      }
    }
  }
  // From here on there is only smoke, sound and shake, which each drawing side makes for itself.
  if (!BossSpawn::drawsHere() || !controller) return;
  if (controller->effectLayer)
    controller->effectLayer->addChild(new SmokeBurst(nullptr, 4, position, BCv::kPi / 2.0f, 3.0f * BCv::kPi / 2.0f,
                                                     300.0f, 600.0f, 0.75f, 1.5f, 0x00000000u, 0x00000000u,
                                                     0xffc00000u, 0xffc00000u, 0xffff4000u, 0xffff4000u, 0.5, 0.25));
  if (Sound* sound = BCv::findSound(u"explosionBoss")) playSoundAt(sound, position, 0.0f, 0.0f);
  controller->local_shakeScreen(0.12f, 2.5f);
}
