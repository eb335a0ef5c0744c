/*
 * Takes a shot from launch to impact. The hit walk filters list entries through liveTarget and
 * sends hitTarget; the body of that call picks the impact point and calls impact, whose body deals
 * the damage and counts it. flyStraight records the frame, length and time step of its last move,
 * and local_hitTarget compares that frame with the engine's to tell whether this copy has already
 * moved.
 */
#include "bullets/Bullet.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "bullets/BulletIon.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "rpc/BulletRPCTable.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/QelObjectRef.h"

QEL_REGISTER_CLASS(Bullet, GameObject, QEL_FACTORY(Bullet));

namespace {

// The sphere a call names, or none after the call was refused.
HitSphere* sphereOfCall(QelBase* object, bool& refused) {
  auto* sphere = dynamic_cast<HitSphere*>(object);
  // No object at all is accepted and passes on as no sphere; only an object of another class is
  // refused.
  refused = object && !sphere;
  if (refused && ReplicationRole::current) ReplicationRole::current->rejectCall(u"a bullet hit on no hit sphere");
  return sphere;
}

} // namespace

void Bullet::local_construct(QelBase* parent) {
  local_setPlayerOwner(dynamic_cast<PlayerInfo*>(parent));
  // The owner is set above because this test reads it: a parent that is no PlayerInfo leaves none,
  // and the shot goes uncounted.
  if (!bCountsAsShot || !playerOwner.get()) return;
  if (GameWorld* controller = currentGameController()) ++controller->waveStats.shotsFired;
}

void Bullet::local_impact(HitSphere* sphere, V3 at) {
  GameObject* target = sphere ? sphere->getOwner() : nullptr;
  // With no sphere or no owner nothing is dealt, yet the steps below still run.
  const int32_t dealt = target ? target->damage(this, damage, damageFlags, bCappedDamage, at, sphere) : 0;
  if (!isPureClient() && bDestroyOnImpact) bDead = true;
  // The cast relies on playerOwner holding nothing but a PlayerInfo, which is what local_construct
  // stores.
  auto* player = static_cast<PlayerInfo*>(playerOwner.get());
  if (!player) return;
  if (GameWorld* controller = currentGameController()) ++controller->waveStats.shotsImpacted;
  player->damageDealt += dealt;
}

void Bullet::local_hitTarget(HitSphere* sphere) {
  const int32_t frame = qelCore ? qelCore->frameNumber : -1;
  const bool bStepped = stepFrame >= 0;
  // In frame 100, a client's copy that last stepped in frame 99 is behind, and one that already
  // stepped in 100 is not. A copy that has never stepped is behind only if it noted a launch frame
  // and that frame has passed.
  const bool bBehind =
      isPureClient() && frame >= 0 && !waitsForNextFrame() && (bStepped ? stepFrame != frame : launchFrame >= 0);
  if (!bBehind) {
    impact(sphere, position);
    return;
  }
  const GameWorld* controller = currentGameController();
  const double delta = bStepped ? stepDelta : controller ? controller->timeStep : 0.0;
  // An unstepped shot with a straightSpeed of 500 and a time step of 0.02 s impacts 10 units ahead
  // along its heading.
  impact(sphere, position + headingDir * nextStepLength(delta));
}

float Bullet::nextStepLength(double delta) const {
  return stepFrame >= 0 ? stepLength : float(double(straightSpeed()) * delta);
}

float Bullet::straightSpeed() const { return 0.0f; }

void Bullet::hitTarget(HitSphere* sphere) { RPC_Bullet_hitTarget::call(this, sphere); }
void Bullet::impact(HitSphere* sphere, V3 at) { RPC_Bullet_impact::call(this, sphere, at); }

HitSphere* Bullet::liveTarget(QelBase* entry) {
  // Every bullet walks the list every frame: the entries' classes are told by
  // their class records rather than by casts.
  if (!entry || typeid(*entry) != typeid(QelObjectRef)) return nullptr;
  // The exact typeid match above makes this static_cast valid; an entry of a class derived from
  // QelObjectRef would be skipped.
  QelBase* target = static_cast<QelObjectRef*>(entry)->get();
  if (!target || !target->getClass()->isKindOf(HitSphere::staticClass())) return nullptr;
  auto* sphere = static_cast<HitSphere*>(target);
  if (!sphere->bEnabled || !sphere->bOnScreen) return nullptr;
  const GameObject* owner = sphere->getOwner();
  // A sphere without an owner can still be hit.
  return owner && owner->bHarmless ? nullptr : sphere;
}

float Bullet::wrapPhase(float phase) {
  // fmod keeps the sign: 2.25 gives 0.25, and -0.25 stays negative until the next line makes it
  // 0.75.
  float p = std::fmod(phase, 1.0f);
  if (p < 0.0f) p += 1.0f;
  // A remainder just below 0 rounds up to 1 when moved.
  return p < 1.0f ? p : 0.0f;
}

int32_t Bullet::frameOfPhase(int32_t n, float phase, int32_t last) {
  // With n = 8 and last = 7, a phase of 1 would give 8 and is capped to 7. There is no lower
  // bound, so the phase must not be negative, as wrapPhase ensures.
  return std::min(int32_t(float(n) * phase), last);
}

bool Bullet::waitsForNextFrame() const { return launchFrame >= 0 && qelCore && qelCore->frameNumber == launchFrame; }
void Bullet::noteLaunchFrame() { launchFrame = qelCore ? qelCore->frameNumber : -1; }

bool Bullet::decidesHits() { return ReplicationRole::current && ReplicationRole::current->isServer(); }
// Not the opposite of decidesHits: without a role both are false, so such a machine tests no hits
// but may still end a bullet on impact.
bool Bullet::isPureClient() { return ReplicationRole::current && !ReplicationRole::current->isServer(); }

void Bullet::launchStraight(float x, float y, float angle, QelBase* parent) {
  local_construct(parent);
  position = V3(x, y, 0.0f);
  updateXform();
  heading = angle;
  headingDir = V3(std::cos(angle), std::sin(angle), 0.0f);
  rotation.z = angle;
  updateXform();
}

void Bullet::flyStraight(float speed, double dt) {
  const float step = float(double(speed) * dt);
  position = position + headingDir * step;
  updateXform();
  // Without an engine this stays -1, which reads as not stepped yet, so nextStepLength falls back
  // on straightSpeed.
  stepFrame = qelCore ? qelCore->frameNumber : -1;
  stepLength = step;
  stepDelta = dt;
}

bool Bullet::endIfInvisible() {
  const int32_t frame = qelCore ? qelCore->frameNumber : 0;
  // Further calls in the same frame reuse bVisible instead of refreshing it.
  if (!bSkipVisibility && visibilityFrame != frame) {
    updateVisibility();
    visibilityFrame = frame;
  }
  if (bSkipVisibility || bVisible) return false;
  bDead = true;
  return true;
}

QelBase& Bullet::playerSpheres(GameWorld& controller) { return controller.playerHitSphereList; }

void Bullet::hitEnemiesWithin(float reach) {
  // A machine without a role tests none.
  if (!decidesHits()) return;
  // The test reads position during the walk, so a tick must move the shot first if the new place
  // is to count.
  if (GameWorld* controller = currentGameController())
    hitFirstTarget(controller->enemyHitSphereList,
                   [this, reach](const HitSphere& s) { return BulletIon::withinReach(s, position, reach); });
}

void local_Bullet_hitTarget(Bullet* bullet, QelBase* sphere) {
  bool refused = false;
  HitSphere* s = sphereOfCall(sphere, refused);
  if (!refused) bullet->local_hitTarget(s);
}

void local_Bullet_impact(Bullet* bullet, QelBase* sphere, V3 at) {
  bool refused = false;
  HitSphere* s = sphereOfCall(sphere, refused);
  // A refused call ends here, so it neither deals damage nor ends the bullet.
  if (!refused) bullet->local_impact(s, at);
}
