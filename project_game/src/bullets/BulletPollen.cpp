/*
 * Computes a drifting shot's place afresh from its age at each tick instead of adding up steps.
 * The launch fixes the throw's ends and the wobble, the state packet carries these with the age,
 * and the tick turns them into position and scale before the deciding machine tests for hits.
 */
#include "bullets/BulletPollen.h"

#include <algorithm>
#include <cmath>

#include "base/Easing.h"
#include "fx/EffectRules.h"
#include "net/NetRole.h"
#include "object/Packet.h"
#include "rpc/BulletPollenRPCTable.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"

QEL_REGISTER_CLASS(BulletPollen, Bullet, QEL_FACTORY(BulletPollen));

namespace {

constexpr float kHalfPi = EffectRules::kPi / 2.0f;

// From 0 up to max, by the session's generator; a game without a network
// role has no peer to agree with and draws from the game random generator.
float sessionRandom(float max) {
  // A null role and a role of another type both give null here, so either falls back to the game
  // generator.
  auto* role = dynamic_cast<NetRole*>(ReplicationRole::current);
  return role ? role->netRandom.getF(max) : EffectRules::random() * max;
}

void doFloatOfDouble(Packet& packet, double& value) {
  float f = float(value);
  packet.doFloat16(&f);
  // The writer narrows from value itself, not from f; a reader whose packet has failed keeps its
  // old value.
  if (packet.isWriting()) value = double(float(value));
  else if (!packet.hasError()) value = double(f);
}

} // namespace

BulletPollen::BulletPollen() : spin(EffectRules::random() * EffectRules::kPi - kHalfPi) {
  setSkin(EffectRules::findSkin(u"bulletPollen:0"));
  collisionSensitivity = 0.25f;
  rotation.z = EffectRules::random() * EffectRules::kTwoPi;
}

void BulletPollen::tick(double, double delta) {
  age += delta;
  rotation.z += spin * float(delta);
  const V3 base = ease(startPos, endPos, 3, float(age));
  // At age 0.25 with growTime 1, u is 0.25, so the sway reaches at most 4 and the scale is a
  // quarter. A growTime of 0 skips the division and counts as fully grown.
  const float u = growTime > 0.0 ? float(std::clamp(age / growTime, 0.0, 1.0)) : 1.0f;
  position = V3(base.x + kSway * float(std::cos(wobbleRate * age + wobblePhase)) * u,
                base.y - kSinkRate * float(age), base.z);
  scale = V3(u, u, 1.0f);
  updateXform();
  if (!decidesHits()) return;
  // An invisible pollen ends, but its tick goes on.
  endIfInvisible();
  if (age <= growTime) return;
  GameWorld* controller = currentGameController();
  if (!controller) return;
  const float reach = collisionSensitivity * boundsRadius;
  if (hitFirstTarget(controller->playerHitSphereList,
                     [&](const HitSphere& s) { return s.sweepContains(position, reach); }))
    bDead = true;
}

void BulletPollen::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  for (V3* point : {&startPos, &endPos}) {
    packet.doFloat16(&point->x);
    packet.doFloat16(&point->y);
    point->z = 0.0f;
  }
  for (double* value : {&growTime, &wobbleRate, &wobblePhase, &age}) doFloatOfDouble(packet, *value);
}

void BulletPollen::local_launch(float x, float y, float angle, float distance) {
  startPos = V3(x, y, 0.0f);
  endPos = startPos + V3(std::cos(angle), std::sin(angle), 0.0f) * distance;
  growTime = 1.0;
  // The rate must be drawn before the phase: swapping them would take different values from the
  // shared sequence.
  wobbleRate = 2.0 + double(sessionRandom(2.0f));
  wobblePhase = double(sessionRandom(EffectRules::kTwoPi));
}

void BulletPollen::launch(float x, float y, float angle, float distance) {
  RPC_BulletPollen_launch::call(this, x, y, angle, distance);
}
