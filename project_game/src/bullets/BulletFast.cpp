/*
 * Measures everything about a shot by the distance it has flown from the muzzle. Each moving tick
 * advances position and travelled together; unless the copy is a pure client's, it then tests for
 * a hit, and the resulting setEnd fixes endDistance in the same measure. Later ticks compare the
 * two distances to remove the shot, and clipStreak derives both cuts of the drawn streak from
 * them. launch and setEnd only send calls; the local_ methods change the state.
 */
#include "bullets/BulletFast.h"

#include <algorithm>
#include <cmath>

#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "gfx/Quad.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "object/ServerScope.h"
#include "rpc/BulletFastRPCTable.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"

QEL_REGISTER_CLASS(BulletFast, Bullet, QEL_FACTORY(BulletFast));

// The quad belongs to this one shot because clipStreak changes its span every tick, which a skin
// shared between shots could not hold.
BulletFast::BulletFast() : streak(new Quad()) {
  bDestroyOnImpact = false;
  setSkin(streak);
  bOwnsSkin = true;
}

void BulletFast::setReferenceSkin(const char16_t* name) {
  auto* reference = dynamic_cast<Quad*>(EffectRules::findSkin(name));
  if (!reference) QEL_FATAL(u"Resource '%s' is not a skin.", name);
  streak->reference = reference;
  streak->pTexture = reference->pTexture;
  streak->texRect = reference->texRect;
  streak->pixelRect = reference->pixelRect;
  // The size comes from the texture and rectangles, so those have to be copied first.
  streak->setSizeFromTexture();
  streak->setAlignment(6);
  updateXform();
}

float BulletFast::streakLength() const { return streak->reference ? streak->reference->width : 0.0f; }

void BulletFast::tick(double, double delta) {
  if (waitsForNextFrame()) return;
  position = position + velocity * float(delta);
  travelled = float(double(travelled) + double(speed) * delta);
  updateXform();
  if (!isPureClient()) {
    endIfInvisible();
    // With an end at 300, a streak of 200 and shotSize 1, the shot lives until travelled exceeds
    // 500, when the tail has reached the hit point.
    if (bEnded && travelled > endDistance + shotSize * streakLength()) bDead = true;
    // Only a server's copy decides hits; a machine without a role tests none.
    if (!bEnded && decidesHits()) testBeam();
  }
  ServerScope server;
  if (!server.bActive) clipStreak();
}

void BulletFast::testBeam() {
  GameWorld* controller = currentGameController();
  if (!controller) return;
  QelBase& list = bPlayerShot ? controller->enemyHitSphereList : playerSpheres(*controller);
  // A streak of 200 with tailFactor 0.8 and shotSize 1 tests 160 units, but only 50 when the shot
  // has flown 50.
  const float length = std::min(tailFactor * shotSize * streakLength(), travelled);
  const V3 start = position - headingDir * length;
  const float halfWidth = 0.5f * hitWidth * shotSize;
  float best = 99999.0f;
  HitSphere* candidate = nullptr;
  for (ChildIterator entry(&list); !entry.bAtEnd; entry.step()) {
    HitSphere* sphere = liveTarget(entry.get<QelBase>());
    float distance = 0.0f;
    if (sphere && sphere->intersectsBeam(start, heading, length, halfWidth, false, &distance, nullptr) &&
        distance < best) {
      best = distance;
      candidate = sphere;
    }
  }
  if (!candidate) return;
  // The beam starts at travelled - length, so with 500 flown, a beam of 160 and a hit 40 along it,
  // the end lies at 380.
  setEnd(travelled - length + best);
  impact(candidate, start + headingDir * best);
}

void BulletFast::clipStreak() {
  if (!streak->reference) return;
  // Dividing by shotSize turns world distance into skin units: a streak of 200 at shotSize 2 that
  // has flown 100 cuts 150 and shows the front 50.
  const float left = bGrowFromMuzzle ? streakLength() - travelled / shotSize : 0.0f;
  const float right = bShrinkIntoTarget ? (travelled - endDistance) / shotSize : 0.0f;
  streak->clipSpanX(left, right);
}

void BulletFast::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  velocity.z = 0.0f;
  packet.doFloat16(&velocity.x);
  packet.doFloat16(&velocity.y);
  packet.doFloat16(&endDistance);
  packet.doFloat16(&travelled);
  packet.doFloat16(&speed);
  packet.doBoolean(&bEnded);
}

void BulletFast::local_launch(QelBase* parent, V3 at, float angle, float newSpeed) {
  noteLaunchFrame();
  local_construct(parent);
  bPlayerShot = playerOwner.get() != nullptr;
  heading = angle;
  headingDir = V3(std::cos(angle), std::sin(angle), 0.0f);
  position = V3(at.x, at.y, 0.0f);
  updateXform();
  speed = newSpeed;
  velocity = headingDir * speed;
  rotation.z = angle;
  updateXform();
  // widthFactor narrows only the drawing; testBeam takes its width from hitWidth and shotSize.
  scale = V3(shotSize, widthFactor * shotSize, shotSize);
  updateXform();
}

void BulletFast::local_setEnd(float distance) {
  bEnded = true;
  endDistance = distance;
}

void BulletFast::launch(QelBase* parent, V3 at, float angle, float newSpeed) {
  RPC_BulletFast_launch::call(this, parent, at, angle, newSpeed);
}
void BulletFast::setEnd(float distance) { RPC_BulletFast_setEnd::call(this, distance); }
void BulletFast::launchShot(PlayerInfo* owner, V3 start, float angle, float newSpeed) {
  launch(owner, start, angle, newSpeed);
}

bool BulletFast::showsEffects(int detailNeeded) {
  ServerScope server;
  return !server.bActive && EffectHooks::detail() >= detailNeeded;
}

void BulletFast::addEffect(QelBase* effect) {
  GameWorld* controller = currentGameController();
  // The caller gives the effect away here and must not use the pointer afterwards, since it may
  // already be deleted.
  if (controller && controller->effectLayer) controller->effectLayer->addChild(effect);
  else delete effect;
}

float BulletFast::outwardAngle(const HitSphere* sphere, V3 at) {
  // Without a sphere the center is the hit point itself, so both differences are 0 and the angle
  // is 0.
  const V3 c = sphere ? sphere->center : at;
  return std::atan2(at.y - c.y, at.x - c.x);
}
