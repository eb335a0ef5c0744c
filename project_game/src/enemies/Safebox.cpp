/*
 * Runs the box from its construct call to its break. Construction fixes health and spin, the tick
 * turns and moves the box, and damage passes through EnemyDamageStage, which keeps the stage that
 * picks the frame. The break has two halves: satellites where the role is not a client, effects
 * where it is not the server. The spin is drawn once and also travels in the serialized state, so
 * a copy built from that state turns at the same rate.
 */
#include "enemies/Safebox.h"

#include "base/GameRandom.h"
#include "enemies/EggShell.h"
#include "enemies/ObstacleRules.h"
#include "enemies/RicochetRule.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "gfx/Texture.h"
#include "nav/Navigator.h"
#include "net/NetRole.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/ServerScope.h"
#include "rpc/SafeboxRPCTable.h"
#include "world/GameServices.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(Safebox, EnemyDamageStage, QEL_FACTORY(Safebox));

namespace SafeboxFile {

constexpr float kPi = EffectRules::kPi;
constexpr float kTwoPi = EffectRules::kTwoPi;
constexpr int32_t kPlanetOffset = 10;
constexpr int32_t kHealthFactor = 500;

bool onServer() {
  ServerScope server;
  return server.bActive;
}

}  // namespace SafeboxFile

namespace SB = SafeboxFile;

Safebox::Safebox() {
  safeboxSkins = ObstacleRules::requireSheet(u"safebox");
  // The number of stages follows the sheet, so a frame added to "safebox" adds a stage without a
  // change here.
  classprop_numDamageStages = int32_t(safeboxSkins->skins.size());
  pointsPerStage = 0;
  maxHealth = 0;
  damageStage = 0;
  spin = 0.0f;
  points = kPoints;
  weaknessMask = kWeakDamageTypes;
  resistanceMask = kResistedDamageTypes;
  setSkin(nullptr);
}

void Safebox::tick(double time, double delta) {
  if (navigator) navigator->tick(time, delta);
  // The sum is made in double and narrowed once; a spin of 1.5 over a 0.02 s tick adds 0.03 to the
  // angle.
  rotation.z = float(double(spin) * delta + double(rotation.z));
  if (navigator) position = navigator->position;
  updateXform();
  tickRules(time, delta);
}

void Safebox::netSerializeState(Packet& packet) {
  EnemyDamageStage::netSerializeState(packet);
  packet.doFloat16(&spin);
}

void Safebox::local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) {
  EnemyDamageStage::local_onDamaged(attacker, hitPosition, killed);
  RicochetRule::onHit(hitPosition, killed);
}

void Safebox::local_onKilled(GameObject* killer) {
  EnemyDamageStage::local_onKilled(killer);
  {
    ClientScope client;
    // Tests for "no client", not for "server": where neither scope is active, the satellites and
    // the effects below both happen.
    if (!client.bActive) releaseSatellites(killer);
  }
  if (SB::onServer()) return;
  GameWorld* GC = currentGameController();
  if (!GC) return;
  if (GC->effectLayer && EffectHooks::detail() >= 1)
    GC->effectLayer->addChild(new ParticleGroup(ParticleGroup::skins, EffectRules::findSkin(u"sparkB:0"), 20,
                                                position, 0.0f, SB::kTwoPi, 400.0f, 800.0f, 0.5f, 1.0f, 1.0 / 2.0));
  if (GC->beamLayer)
    GC->beamLayer->addChild(new SmokeBurst(EffectRules::findSheet(u"debrisPanel"), 3, position, SB::kPi / 2.0f,
                                           1.5f * SB::kPi, 200.0f, 400.0f, 0.5f, 1.0f, 0x00000000u, 0x00000000u,
                                           0xFFFF8000u, 0xFFFF8000u, 0xFFFFFF00u, 0x80FFFFFFu, 1.0, 0.125));
  ObstacleRules::playAt(u"explosionMetalLarge", position, -0.1f, 0.1f);
  GC->local_shakeScreen(0.1f, 2.0f);
}

void Safebox::releaseSatellites(const GameObject* killer) {
  GameWorld* GC = currentGameController();
  if (!GC) return;
  for (int32_t i = 0; i < GC->countPlayers(); ++i) {
    // Each satellite rolls its own type from 0 to 3, so two players' satellites may be of the same
    // type.
    const auto type = int32_t(gameRandomNext() % 4u);
    QelBase* satellite = GameServices::get().createSatellite(type, position);
    // A failed creation ends the whole loop, whereas a missing layer below only gives back the one
    // satellite and goes on.
    if (!satellite) return;
    satellite->sendNetPostReplicate();
    satellite->sendNetPostReplicateLate();
    if (!GC->satelliteLayer) {
      satellite->release();
      continue;
    }
    GC->satelliteLayer->sendAddChild(satellite);
    // A box broken in the ship's tick (a ram) comes after the satellites'
    // walk, while the clients' copies drift in theirs.
    GC->tickAddedInLayerTick(satellite, killer);
  }
}

void Safebox::updateDamageStageSkin() { EggShell::showStageFrame(*this, safeboxSkins, u"safebox", damageStage); }

void Safebox::onDamageStageChanged() {
  if (SB::onServer()) return;
  ObstacleRules::showMetalCrack(*this);
  if (GameWorld* GC = currentGameController()) GC->local_shakeScreen(0.025f, 0.5f);
}

void Safebox::local_construct() {
  Enemy::local_construct();
  const GameWorld* GC = currentGameController();
  // Planet 5 gives (5 + 10) x 500 = 7500; without a world the planet counts as 0 and the health is
  // 5000.
  maxHealth = ((GC ? GC->planet : 0) + SB::kPlanetOffset) * SB::kHealthFactor;
  local_setHealth(maxHealth, -1);
  if (THEROLE) {
    // A draw of 0 or 1 becomes a sign of -1 or 1. The spin then lies within a quarter turn per
    // second either way: a second draw of pi/4 with sign -1 gives pi/4. Without a role the spin
    // stays 0.
    const float s = float(THEROLE->netRandom.getI(2)) * 2.0f - 1.0f;
    spin = (THEROLE->netRandom.getF(SB::kPi) - SB::kPi / 2.0f) * s;
  }
  ObstacleRules::addHitSphere(*this, V3{}, kSphereRadius);
}

void Safebox::construct() { RPC_Safebox_construct::call(this); }
