/*
 * Moves a ribbon along a course by one number, the distance travelled, from which the tail, front,
 * head and hit segment are all derived. A launch must come first, since course points are turned
 * and shifted by its heading and position; the points follow, and the ticks then fly them. A hit
 * sets an end distance that holds the front while the tail catches up. Launch, course and end each
 * go through a sender and a local method that refuses bad values.
 */
#include "bullets/BulletSwarm.h"

#include <algorithm>
#include <cmath>

#include "base/Logger.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/FlashEffect.h"
#include "gfx/Quad.h"
#include "gfx/RibbonQuad.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "rpc/SwarmRPCTable.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"

QEL_REGISTER_CLASS(BulletSwarm, Bullet, QEL_FACTORY(BulletSwarm));

// Row 0 has no skins, so applying it changes only the damage.
const BulletSwarm::Variant BulletSwarm::variants[3] = {
    {"BulletSwarm", nullptr, nullptr, 1},
    {"BulletSwarm1", u"bulletSwarm:0", u"flareMy:2", 100},
    {"BulletSwarm2", u"bulletSwarm:1", u"flareMy:1", 150},
};

template class BulletVariant<BulletSwarm, 1>;
template class BulletVariant<BulletSwarm, 2>;

namespace {

bool finite(V3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

// The ribbon is created before the body runs, because the path, thickness and fade are set on it
// there. It becomes the shot's owned skin.
BulletSwarm::BulletSwarm() : ribbon(new RibbonQuad(EffectHooks::detail() != 0 ? 8 : 4)) {
  damageFlags = 8;
  damage = 1;
  // The shot must outlive its hit so that the rest of the ribbon can run up to the hit point.
  bDestroyOnImpact = false;
  bCountsAsShot = true;
  impactPush = 1.0f;
  // The ribbon and the head are drawn wherever they are; the shot ends by
  // its own rules, never by leaving the view.
  bDecoration = true;
  bSkipVisibility = true;
  headSprite.bDecoration = true;
  // The ribbon reads this shot's own course through a pointer, so points added later need no
  // copying.
  ribbon->pPath = &course;
  ribbon->thicknessScale = ribbonThickness;
  if (EffectHooks::detail() >= 1) ribbon->startFade = 1.0f;
  setSkin(ribbon);
  bOwnsSkin = true;
}

void BulletSwarm::applyVariant(const Variant& variant) {
  if (variant.ribbonSkin) {
    // The cast gives null for a skin that is not a Quad as well as for a null result, and both are
    // fatal.
    auto* source = dynamic_cast<Quad*>(EffectRules::findSkin(variant.ribbonSkin));
    if (!source) QEL_FATAL(u"Resource '%s' is not a skin.", variant.ribbonSkin);
    ribbon->setSkin(source);
  }
  if (variant.headSkin) headSprite.setSkin(EffectRules::findSkin(variant.headSkin));
  damage = variant.damage;
}

float BulletSwarm::ribbonLength() const { return ribbon->pSourceSkin ? ribbon->pSourceSkin->width : 0.0f; }

V3 BulletSwarm::coursePoint(float distance) const {
  V3 point;
  course.evaluate(&point, nullptr, distance, true, true);
  return point;
}

void BulletSwarm::tick(double, double delta) {
  if (waitsForNextFrame()) return;
  if (course.getSegmentCount() == 0) {
    // A course that never got its second point (or a peer's state without
    // one) has nothing to follow: the shot ends.
    if (!bWarnedEmptyCourse) QEL_LOG(u"Warning: a swarm shot without a course ends.");
    bWarnedEmptyCourse = true;
    if (!isPureClient()) bDead = true;
    return;
  }
  travelled = float(double(travelled) + double(speed) * delta);
  const float s = travelled;
  const float w = ribbonLength();
  // With a ribbon of 100, an end at 200 and 250 travelled, front is 200 and back 150. At 50
  // travelled back is held at 0; from 300 on both are 200 and the ribbon has no length left.
  const float front = std::min(s, endDistance);
  const float back = std::min(std::max(s - w, 0.0f), front);
  const V3 backPoint = coursePoint(back);
  {
    ServerScope server;
    if (!server.bActive) {
      if (ribbon->pSourceSkin) ribbon->layoutAlongPath(s - w, s, 0.0f, front);
      if (!bEnded) {
        // The head rides 10 behind the distance travelled, but never behind the tail or past the
        // front: at 5 travelled it sits at 0.
        headSprite.position = coursePoint(std::min(std::max(s - 10.0f, back), front));
        headSprite.updateXform();
        const float flicker = 0.75f + 0.25f * EffectRules::random();
        headSprite.scale.x = flicker;
        headSprite.scale.y = flicker;
        headSprite.updateXform();
      }
    }
  }
  // The shot's position is its tail, not its head, so the field test below waits for the whole
  // ribbon to leave.
  position = backPoint;
  updateXform();
  if (isPureClient()) return;
  GameWorld* controller = currentGameController();
  // The field counts only once the whole course is flown, so a course may swing outside and come
  // back without ending the shot.
  if (s > course.length && controller) {
    const GameWorld::Rect& field = controller->visibleRect;
    const bool inside = field.left <= backPoint.x && backPoint.x < field.right && field.bottom < backPoint.y &&
                        backPoint.y <= field.top;
    if (!inside) bDead = true;
  }
  // With the end at 200 and a ribbon of 100, the shot dies once it has travelled more than 300.
  if (bEnded && s > endDistance + w) bDead = true;
  // Only a server's copy decides hits; a machine without a role tests none.
  if (bEnded || !decidesHits() || !controller) return;
  testFront(front);
}

void BulletSwarm::testFront(float front) {
  GameWorld* controller = currentGameController();
  QelBase& list = bPlayerShot ? controller->enemyHitSphereList : playerSpheres(*controller);
  // With 250 travelled, a ribbon of 100 and a fraction of 0.5, the tested segment runs from 200 to
  // 250. Clamping at 0 keeps a fresh shot from testing behind its launch point.
  const float c = std::clamp(travelled - hitFraction * ribbonLength(), 0.0f, front);
  const V3 from = coursePoint(c), to = coursePoint(front);
  const V3 d = to - from;
  const float length = d.length();
  // A segment of no length crosses nothing.
  if (!(length > 0.0f)) return;
  const float angle = std::atan2(d.y, d.x);
  float best = 99999.0f;
  HitSphere* candidate = nullptr;
  for (ChildIterator entry(&list); !entry.bAtEnd; entry.step()) {
    HitSphere* sphere = liveTarget(entry.get<QelBase>());
    float distance = 0.0f;
    if (sphere && sphere->intersectsBeam(from, angle, length, 0.0f, false, &distance, nullptr) && distance < best) {
      best = distance;
      candidate = sphere;
    }
  }
  if (!candidate) return;
  // The hit is measured along the straight chord and scaled back to course distance: from 200 to
  // 250 with a chord of 48, a hit at 24 gives 225.
  const float end = c + (best / length) * (front - c);
  // The end is set before the impact, so bEnded stops further tests and one shot hits one sphere
  // at most.
  setEnd(end);
  V3 at;
  course.evaluate(&at, nullptr, end, false, true);
  impact(candidate, at);
}

void BulletSwarm::render() {
  Bullet::render();
  if (EffectHooks::detail() >= 1) headSprite.render();
}

// Reading and writing share this order of fields, so a change here must be made on both sides at
// once. Course, end and distance together let a peer rebuild the ribbon in mid-flight.
void BulletSwarm::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  course.netSerializeState(packet);
  packet.doBoolean(&bEnded);
  packet.doFloat16(&endDistance);
  packet.doFloat16(&travelled);
  launchPosition.z = 0.0f;
  packet.doFloat16(&launchPosition.x);
  packet.doFloat16(&launchPosition.y);
  launchPosition.z = 0.0f;
  packet.doFloat16(&speed);
}

void BulletSwarm::local_impact(HitSphere* sphere, V3 at) {
  Bullet::local_impact(sphere, at);
  ServerScope server;
  // The flash borrows the head's skin, so a shot without one shows none.
  if (server.bActive || !headSprite.pSkin) return;
  GameWorld* controller = currentGameController();
  if (controller && controller->effectLayer)
    controller->effectLayer->addChild(new FlashEffect(headSprite.pSkin, at, 0xFFFFFFFFu, 1.0f, 4.0));
}

bool BulletSwarm::acceptsCall(bool bAcceptable, const char16_t* why) {
  // Without a replication role there is nobody to reject the call to; the caller still gets false
  // and drops it.
  if (!bAcceptable && ReplicationRole::current) ReplicationRole::current->rejectCall(why);
  return bAcceptable;
}

void BulletSwarm::local_launch(QelBase* parent, V3 at, float angle, float newSpeed) {
  if (!acceptsCall(finite(at) && std::isfinite(angle) && std::isfinite(newSpeed),
                   u"a swarm shot launched with values that are not finite"))
    return;
  noteLaunchFrame();
  local_construct(parent);
  // Read only after local_construct, which is given the parent; the flag later picks the list of
  // spheres to test.
  bPlayerShot = playerOwner.get() != nullptr;
  launchPosition = at;
  heading = angle;
  headingDir = V3(std::cos(angle), std::sin(angle), 0.0f);
  speed = newSpeed;
}

void BulletSwarm::local_setCourse(V3 point, V3 tangent) {
  if (!acceptsCall(finite(point) && finite(tangent), u"a swarm course with values that are not finite")) return;
  // The rotation about z by the heading.
  const float c = std::cos(heading), s = std::sin(heading);
  // At a heading of 90 degrees the point (100, 20) becomes (-20, 100); launched from (300, 50) it
  // lies at (280, 150). The tangent is a direction, so it is turned but not shifted.
  const V3 turnedPoint(point.x * c - point.y * s, point.x * s + point.y * c, point.z);
  const V3 turnedTangent(tangent.x * c - tangent.y * s, tangent.x * s + tangent.y * c, tangent.z);
  course.addSegment(launchPosition + turnedPoint, turnedTangent);
}

void BulletSwarm::local_setEnd(float distance) {
  // Zero is accepted: a hit can lie right at the start of the course.
  if (!acceptsCall(std::isfinite(distance) && distance >= 0.0f, u"a swarm shot's end that is negative or not finite"))
    return;
  endDistance = distance;
  bEnded = true;
  headSprite.bNoRender = true;
}

void BulletSwarm::launch(QelBase* parent, V3 at, float angle, float newSpeed) {
  RPC_BulletSwarm_launch::call(this, parent, at, angle, newSpeed);
}
void BulletSwarm::setCourse(V3 point, V3 tangent) { RPC_BulletSwarm_setCourse::call(this, point, tangent); }
void BulletSwarm::setEnd(float distance) { RPC_BulletSwarm_setEnd::call(this, distance); }
void BulletSwarm::launchShot(PlayerInfo* owner, V3 start, float angle, float newSpeed) {
  launch(owner, start, angle, newSpeed);
}
