/*
 * Carries a cob along its navigator's path and bursts it when the navigator has no command left.
 * Each tick tests for the burst, copies the navigator's pose, then updates state and glints and
 * ends with the shared enemy rules. The end of the path and a kill both go through spawnPopcorn(),
 * so the popcorn and the effects are the same for either. The kind of popcorn comes from a virtual
 * method that a subclass can replace.
 */
#include "enemies/CornEnemy2.h"

#include <cmath>

#include "enemies/CornBurst.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "nav/Navigator.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(CornEnemy2, Enemy, QEL_FACTORY(CornEnemy2));

namespace CornEnemy2File {

constexpr float kTwoPi = EffectRules::kTwoPi;
// A glint leaves from this point of the cob's frame.
constexpr float kGlintX = 20.0f, kGlintY = 5.0f;
constexpr float kGlintSpeedMin = 5.0f, kGlintSpeedMax = 20.0f;
constexpr double kGlintLife = 2.0;
constexpr float kFlashFactor = 4.0f;
constexpr float kRingFactor = 4.0f;

bool decidesHere() {
  ClientScope client;
  return !client.bActive;
}

bool onServer() {
  ServerScope server;
  return server.bActive;
}

}  // namespace CornEnemy2File

namespace CE2F = CornEnemy2File;

CornEnemy2::CornEnemy2() {
  points = kPoints;
  setSkin(EffectRules::findSkin(u"corn:0"));
}

// Asked at burst time, so an override changes the popcorn without repeating the burst code.
const GameClass::Id& CornEnemy2::popcornKind() const { return GameClass::CollectiblePopcorn; }

void CornEnemy2::tick(double time, double delta) {
  // The burst goes out before either side moves the cob, so that every side
  // bursts from the same place.
  if (CE2F::decidesHere() && state == STATE_FLYING && !bDead && navigator && !navigator->currentCommand)
    spawnPopcorn();
  if (navigator) {
    navigator->tick(time, delta);
    position = navigator->position;
    rotation = V3(0.0f, 0.0f, navigator->rotation);
  }
  // The glint's start point goes through local2world(), so the transform has to be current before
  // that.
  updateXform();
  if (CE2F::decidesHere() && state == STATE_ENTERING) gotoState(STATE_FLYING, kEntering);
  if (!CE2F::onServer()) {
    // The timer restarts from 0 instead of keeping the remainder, so a tick emits at most one
    // glint: with ticks of 0.03 s one leaves on every second tick, after 0.06 s.
    glintTimer += delta;
    if (glintTimer >= glintInterval) {
      glintTimer = 0.0;
      GameWorld* GC = currentGameController();
      if (GC && GC->beamLayer)
        GC->beamLayer->addChild(new ParticleGroup(ParticleGroup::glints, 1,
                                                  local2world(V3(CE2F::kGlintX, CE2F::kGlintY, 0.0f)),
                                                  CE2F::kGlintSpeedMin, CE2F::kGlintSpeedMax, 0.0f, CE2F::kTwoPi,
                                                  0xFFFFFFFFu, 1.0 / CE2F::kGlintLife));
    }
  }
  tickRules(time, delta);
}

void CornEnemy2::netSerializeState(Packet& packet) {
  Enemy::netSerializeState(packet);
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  // The packet holds a 16-bit float while timeInState is a double, so the age travels through a
  // local and is taken back only after a read without error.
  float age = float(timeInState);
  packet.doFloat16(&age);
  packet.doFloat16(&ringSize);
  packet.doFloat16(&targetPoint.x);
  packet.doFloat16(&targetPoint.y);
  if (packet.isWriting() || packet.hasError()) return;
  timeInState = double(age);
  targetPoint.z = 0.0f;
}

void CornEnemy2::local_onKilled(GameObject* killer) {
  Enemy::local_onKilled(killer);
  spawnPopcorn();
}

void CornEnemy2::local_construct(float newScale, V3 point, float newRingSize) {
  Enemy::local_construct();
  setScaleXY(newScale);
  targetPoint = V3(point.x, point.y, 0.0f);
  ringSize = newRingSize;
  local_setHealth(kHealth, -1);
  CornBurst::addSpheres(*this);
}

void CornEnemy2::local_spawnPopcorn() {
  CornBurst::spawnPopcorn(*this, popcornKind());
  // This mark is what keeps tick() from sending another burst for a cob whose path is done.
  if (CE2F::decidesHere()) bDead = true;
  CornBurst::showEffects(position, CE2F::kFlashFactor * scale.x, position, CE2F::kRingFactor * ringSize);
}

void CornEnemy2::construct(float newScale, V3 point, float newRingSize) {
  RPC_CornEnemy2_construct::call(this, newScale, point, newRingSize);
}

void CornEnemy2::spawnPopcorn() { RPC_CornEnemy2_spawnPopcorn::call(this); }

void local_CornEnemy2_construct(CornEnemy2* target, float newScale, V3 point, float newRingSize) {
  // point.z goes unchecked because local_construct() replaces it with 0.
  if (!std::isfinite(newScale) || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(newRingSize)) {
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"a corn enemy built with a value that is no number");
    return;
  }
  target->local_construct(newScale, point, newRingSize);
}
