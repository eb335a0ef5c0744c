/*
 * Grows a damage radius and strikes the targets it reaches. The server fills the target list once,
 * at construction; each tick then advances progress, derives radius and damage from it, and sends
 * a hit call for every live target within reach. The call's body deals the damage on each side and
 * credits the owning player. Entries leave the list by being marked dead, after their hit or when
 * their sphere is gone. A step made ahead of the normal tick is remembered by its frame number, so
 * one frame never grows the ring twice.
 */
#include "enemies/Shockwave.h"

#include <algorithm>
#include <cmath>

#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "rpc/ShockwaveRPCTable.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/QelObjectRef.h"

QEL_REGISTER_CLASS(Shockwave, GameObject, QEL_FACTORY(Shockwave));

namespace {

// False without a role as well, so such a shockwave collects no targets and only grows.
bool shockwaveDecides() { return ReplicationRole::current && ReplicationRole::current->isServer(); }

// The sphere of a target entry while it may still be hit: it exists, is
// enabled and its owner is not harmless.
HitSphere* shockwaveLiveTarget(QelBase* entry) {
  auto* ref = dynamic_cast<QelObjectRef*>(entry);
  auto* sphere = ref ? dynamic_cast<HitSphere*>(ref->get()) : nullptr;
  if (!sphere || !sphere->bEnabled) return nullptr;
  // A sphere without an owner still counts as live; only a harmless owner rules it out.
  const GameObject* owner = sphere->getOwner();
  return owner && owner->bHarmless ? nullptr : sphere;
}

} // namespace

Shockwave::Shockwave() = default;
Shockwave::~Shockwave() = default;

// Linear between the two ends: 100 falling to 20 gives 60 at progress 0.5.
int32_t Shockwave::damageAt(float atProgress) const {
  return int32_t(float(startDamage) + float(endDamage - startDamage) * atProgress);
}

V3 Shockwave::meetingPoint(V3 p, V3 c, float sphereRadius) {
  const V3 d = c - p;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Coinciding centres give no direction and would divide by zero below.
  if (length == 0.0f) return p;
  // With the centres 10 apart and a sphere radius of 4 the point lies 6 along the way; when p is
  // inside the sphere the max makes it p itself.
  return p + d * (std::max(0.0f, length - sphereRadius) / length);
}

void Shockwave::stepInThisFrame(double step) {
  tick(0.0, step);
  // Set after the step, since tick returns early when it finds the current frame here. Without a
  // core it stays -1 and no later tick is skipped.
  steppedFrame = qelCore ? qelCore->frameNumber : -1;
}

void Shockwave::tick(double, double delta) {
  if (steppedFrame >= 0 && qelCore && qelCore->frameNumber == steppedFrame) return;
  steppedFrame = -1;
  progress = float(double(progress) + rate * delta);
  // A client's copy grows alike, so that its state matches the server's, but
  // neither hits nor ends: the server's release removes it.
  if (!shockwaveDecides()) {
    progress = std::min(progress, 1.0f);
    return;
  }
  if (progress >= 1.0f) {
    // The walk below still runs in this tick, and the clamp makes it use exactly the full radius
    // and endDamage rather than values beyond them.
    bDead = true;
    progress = 1.0f;
  }
  // Without its owner the ring goes on growing and still ends, but hits nothing.
  if (!playerOwner.get()) return;
  const float R = radius * progress;
  const int32_t D = damageAt(progress);
  for (ChildIterator it(&targets, CHILD_RELEASE_DEAD); !it.bAtEnd; it.step()) {
    QelBase* entry = it.get<QelBase>();
    HitSphere* sphere = shockwaveLiveTarget(entry);
    if (!sphere) {
      // A sphere that has gone takes its entry with it.
      if (auto* ref = dynamic_cast<QelObjectRef*>(entry); !ref || !ref->get()) entry->bDead = true;
      // A sphere that is merely disabled or whose owner is harmless keeps its entry, so it can
      // still be hit if that changes before the ring ends.
      continue;
    }
    const V3 d = sphere->center - position;
    const float reach = sphere->radius + R;
    // Comparing squares saves a root. Everything inside the radius counts, not just what lies on
    // the rim: with R 30 and a sphere radius of 10, a centre 39 away is hit and one 40 away is
    // not.
    if (d.x * d.x + d.y * d.y + d.z * d.z < reach * reach) {
      hitObject(sphere, D, meetingPoint(position, sphere->center, sphere->radius));
      entry->bDead = true;
    }
  }
}

void Shockwave::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  packet.doFloat16(&radius);
  packet.doVarInt(&startDamage);
  packet.doVarInt(&endDamage);
  packet.doVarInt(&damageTypes);
  float r = float(rate);
  packet.doFloat16(&r);
  // Written back only when reading, so that sending does not round the sender's own rate to 16
  // bits.
  if (!packet.isWriting()) rate = double(r);
  packet.doFloat16(&progress);
}

void Shockwave::local_construct(QelBase* player, V3 at, float newRadius, int32_t newStartDamage,
                                int32_t newEndDamage, int32_t newDamageTypes, float newRate) {
  local_setPlayerOwner(dynamic_cast<PlayerInfo*>(player));
  local_setPosition(at);
  radius = newRadius;
  startDamage = newStartDamage;
  endDamage = newEndDamage;
  damageTypes = newDamageTypes;
  rate = double(newRate);
  // Only the server keeps targets; without a role there is nobody to hit.
  if (shockwaveDecides()) collectTargets();
}

void Shockwave::collectTargets() {
  GameWorld* controller = currentGameController();
  if (!controller) return;
  // A single snapshot: a sphere that appears or comes on screen later is never a target of this
  // shockwave.
  for (ChildIterator it(&controller->enemyHitSphereList); !it.bAtEnd; it.step()) {
    HitSphere* sphere = shockwaveLiveTarget(it.get<QelBase>());
    if (sphere && sphere->bOnScreen && !sphere->bObstacle) targets.addChild(new QelObjectRef(sphere));
  }
}

void Shockwave::local_hitObject(HitSphere* sphere, int32_t amount, V3 at) {
  GameObject* owner = sphere ? sphere->getOwner() : nullptr;
  const int32_t dealt = owner ? owner->damage(this, amount, uint32_t(damageTypes), true, at, sphere) : 0;
  // When the hit point is the ring's own centre, as meetingPoint returns for a centre inside the
  // sphere, atan2(0, 0) gives heading 0 and the direction (1, 0, 0).
  heading = std::atan2(at.y - position.y, at.x - position.x);
  headingDir = V3(std::cos(heading), std::sin(heading), 0.0f);
  if (auto* player = dynamic_cast<PlayerInfo*>(playerOwner.get())) player->damageDealt += dealt;
}

void local_Shockwave_hitObject(Shockwave* target, QelBase* sphere, int32_t amount, V3 at) {
  auto* hitSphere = dynamic_cast<HitSphere*>(sphere);
  // A null sphere passes this test; local_hitObject then deals no damage but still turns the
  // heading.
  if (sphere && !hitSphere) {
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"a shockwave hit on no hit sphere");
    return;
  }
  target->local_hitObject(hitSphere, amount, at);
}

void Shockwave::construct(PlayerInfo* player, V3 at, float newRadius, int32_t newStartDamage, int32_t newEndDamage,
                          int32_t newDamageTypes, float newRate) {
  RPC_Shockwave_construct::call(this, player, at, newRadius, newStartDamage, newEndDamage, newDamageTypes,
                                newRate);
}

void Shockwave::hitObject(HitSphere* sphere, int32_t amount, V3 at) {
  RPC_Shockwave_hitObject::call(this, sphere, amount, at);
}
