/*
 * Circles a curved strip around the ship of its owning player, with one hit sphere that ends it on
 * a crash. Launch sets the owner and orbit, bends the skin to the radius and adds the sphere; tick
 * then advances the phase and derives the whole pose from the ship's position. Each ticking side
 * advances the phase itself, and the server's periodic syncPhase brings them back together.
 */
#include "enemies/EnergyPull2.h"

#include <cmath>

#include "gfx/StretchQuad.h"
#include "net/NetRole.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "rpc/EnergyPull2RPCTable.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"
#include "enemies/ObstacleRules.h"

QEL_REGISTER_CLASS(EnergyPull2, GameObjectShell, QEL_FACTORY(EnergyPull2));

namespace energy_pull2_file {
constexpr float kTwoPi = 6.2831854820251465f;
constexpr float kHalfPi = 1.5707963705062866f;
constexpr int kLeftMiddle = 4;

bool onServer() {
  ClientScope client;
  return !client.bActive;
}
}  // namespace energy_pull2_file

namespace EP2F = energy_pull2_file;

EnergyPull2::EnergyPull2() {
  auto* quad = new StretchQuad();
  if (const auto* picture = dynamic_cast<const Quad*>(ObstacleRules::requireSkin(u"energyPull2:0"))) {
    quad->pTexture = picture->pTexture;
    quad->setTextureRect(picture->pixelRect);
  }
  quad->segments = kSegments;
  quad->rebuildBuffer();
  setSkin(quad);
  // Must be set before bendQuad, because getQuad returns null while the skin is not marked as
  // owned.
  bOwnsSkin = true;
  bendQuad();
}

StretchQuad* EnergyPull2::getQuad() const { return bOwnsSkin ? dynamic_cast<StretchQuad*>(pSkin) : nullptr; }

float EnergyPull2::wrapPhase(float phase) {
  // A phase that is not finite restarts at 0 instead of spoiling every later pose. A phase of -1
  // becomes about 5.283.
  if (!std::isfinite(phase)) return 0.0f;
  float p = std::fmod(phase, EP2F::kTwoPi);
  if (p < 0.0f) p += EP2F::kTwoPi;
  // A tiny negative remainder rounds up to a whole turn.
  return p >= EP2F::kTwoPi ? 0.0f : p;
}

void EnergyPull2::bendQuad() {
  StretchQuad* quad = getQuad();
  if (!quad) return;
  // The bend is the arc's angle: a width of 200 on a radius of 100 gives 2 radians. A zero,
  // negative or non-finite radius leaves the strip flat and avoids the division.
  const bool bCurved = std::isfinite(orbitRadius) && orbitRadius > 0.0f;
  quad->setBend(bCurved ? quad->width / orbitRadius : 0.0f);
  quad->setAlignment(EP2F::kLeftMiddle);
  updateXform();
}

void EnergyPull2::tick(double, double delta) {
  auto* owner = dynamic_cast<PlayerInfo*>(playerOwner.get());
  const PlayerShip* ship = owner ? owner->getShip() : nullptr;
  if (!ship) {
    // Only the server ends a strand whose owner or ship is gone; a client leaves it at its last
    // pose.
    if (EP2F::onServer()) bDead = true;
    return;
  }
  orbitPhase = wrapPhase(float(double(orbitPhase) + double(orbitSpeed) * delta));
  const float a = baseAngle + orbitPhase;
  const V3 s = ship->position;
  position = V3(s.x + std::cos(a) * orbitRadius, s.y + std::sin(a) * orbitRadius, s.z);
  // The quarter turn lays the strip along the orbit. With the ship at (100, 100), radius 50 and a
  // = pi/2, the position is (100, 150) and the rotation pi.
  rotation.z = a + EP2F::kHalfPi;
  updateXform();
  if (!EP2F::onServer()) return;
  const auto* role = dynamic_cast<const NetRole*>(ReplicationRole::current);
  if (role && role->bNetTick && role->netTickCount % kPhaseSyncTicks == 0) syncPhase(orbitPhase);
  // Stricter than onServer: with no current role, no crash is tested here.
  if (ReplicationRole::current && ReplicationRole::current->isServer()) checkCrashCollisions();
}

void EnergyPull2::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  // One loop serves reading and writing, so the order of the four values can't differ between the
  // sides.
  for (float* value : {&orbitSpeed, &orbitPhase, &baseAngle, &orbitRadius}) packet.doFloat16(value);
}

void EnergyPull2::netPostReplicate() {
  GameObject::netPostReplicate();
  if (GameWorld* GC = currentGameController()) getChildRefs(GC->playerHitSphereList);
  // The bend is not in the packet, so it is worked out again from the orbitRadius just read.
  bendQuad();
}

void EnergyPull2::local_onCrash(HitSphere*, HitSphere*) {
  if (EP2F::onServer()) bDead = true;
}

void EnergyPull2::local_launch(PlayerInfo* owner, float radius, float speed, float angle) {
  setPlayerOwner(owner);
  orbitRadius = radius;
  orbitSpeed = speed;
  baseAngle = angle;
  // Has to follow the new orbitRadius, from which the bend is computed.
  bendQuad();
  // The sphere sits at the skin's origin, the strand's left end on the orbit.
  auto* sphere = new HitSphere();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(sphere);
  sphere->attach(this, V3(), kSphereRadius);
  sphere->sendNetPostReplicate();
  sphere->sendNetPostReplicateLate();
  hitSpheres.sendAddChild(sphere);
  if (ReplicationRole::current && ReplicationRole::current->isServer()) bNoRender = true;
}

// Wrapped like the local phase, so a received value also stays within one turn.
void EnergyPull2::local_syncPhase(float phase) { orbitPhase = wrapPhase(phase); }

void EnergyPull2::launch(PlayerInfo* owner, float radius, float speed, float angle) {
  RPC_EnergyPull2_launch::call(this, owner, radius, speed, angle);
}

void EnergyPull2::syncPhase(float phase) { RPC_EnergyPull2_syncPhase::call(this, phase); }

void local_EnergyPull2_launch(EnergyPull2* target, QelBase* source, float radius, float speed, float angle) {
  auto* player = dynamic_cast<PlayerInfo*>(source);
  // A null source is let through: the strand then has no ship, and the server's next tick marks it
  // dead.
  if (source && !player) {
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"a strand launched for no player record");
    return;
  }
  target->local_launch(player, radius, speed, angle);
}
