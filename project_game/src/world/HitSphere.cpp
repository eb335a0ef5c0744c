#include "world/HitSphere.h"

#include <bit>
#include <cmath>

#include "base/Format.h"
#include "engine/ResourceManager.h"
#include "fonts/FontGDI.h"
#include "gfx/Renderable.h"
#include "gfx/Skin.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "world/FastAsin.h"
#include "world/GameWorld.h"
#include "world/GameObject.h"
#include "world/WorldCalls.h"

QEL_REGISTER_CLASS(HitSphere, QelBase, QEL_FACTORY(HitSphere));

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kSphereHalfPi = 1.5707964f;

constexpr UColor kColourPlain = 0xFF40FF00u;
constexpr UColor kColourPrimary = 0xFFFFFF00u;
constexpr UColor kColourImmuneOdd = 0xFFFFFF00u;
constexpr UColor kColourImmuneEven = 0xFFFF0000u;
constexpr UColor kColourDisabled = 0xFF800000u;
constexpr UColor kColourHarmless = 0xFF000000u;
constexpr UColor kColourFactor = 0xFFFFFFFFu;

// The unit heading of an angle and the heading a quarter turn left of it, in
// the plane: the projections on them leave z out.
struct Axes {
  explicit Axes(float angle)
      : along(std::cos(angle), std::sin(angle), 0.0f),
        across(std::cos(angle + kSphereHalfPi), std::sin(angle + kSphereHalfPi), 0.0f) {}
  V3 along, across;
};

} // namespace

HitSphere::HitSphere() : owner(this) {}

HitSphere::~HitSphere() { owner.set(nullptr); }

void HitSphere::netSerializeState(Packet& packet) {
  QelBase::netSerializeState(packet);
  QelBase* object = owner.get();
  packet.doPointer2(&object);
  if (!packet.isWriting() && !packet.hasError()) {
    if (object && !dynamic_cast<GameObject*>(object)) packet.failRead(u"a hit sphere owner that is no game object");
    else owner.set(object);
  }
  packet.doBoolean(&bEnabled);
  packet.doBoolean(&bPrimary);
  packet.doBoolean(&bObstacle);
  packet.doFloat16(&offset.x);
  packet.doFloat16(&offset.y);
  packet.doFloat16(&baseRadius);
  uint32_t factorBits = std::bit_cast<uint32_t>(damageFactor);
  packet.doU32(&factorBits);
  packet.doFloat16(&center.x);
  packet.doFloat16(&center.y);
  if (!packet.isWriting()) {
    damageFactor = std::bit_cast<float>(factorBits);
    offset.z = 0.0f;
    center.z = 0.0f;
    previousCenter = center;
  }
}

void HitSphere::local_attach(GameObject* newOwner, V3 newOffset, float newBaseRadius) {
  owner.set(newOwner);
  offset = newOffset;
  baseRadius = newBaseRadius;
  radius = newBaseRadius;
  update();
}

void HitSphere::local_setEnabled(bool flag) { bEnabled = flag; }

void HitSphere::local_setPrimary(bool flag) { bPrimary = flag; }

void HitSphere::local_setObstacle(bool flag) { bObstacle = flag; }

void HitSphere::local_setDamageFactor(float factor) { damageFactor = factor; }

void HitSphere::local_damageOwner(GameObject* attacker, int32_t amount, int32_t damageFlags, bool capped,
                                  V3 hitPosition) {
  if (GameObject* object = getOwner()) object->damage(attacker, amount, uint32_t(damageFlags), capped, hitPosition, this);
}

void HitSphere::attach(GameObject* newOwner, V3 newOffset, float newBaseRadius) {
  RPC_HitSphere_attach::call(this, newOwner, newOffset, newBaseRadius);
}

void HitSphere::setEnabled(bool flag) { RPC_HitSphere_setEnabled::call(this, flag); }

void HitSphere::damageOwner(GameObject* attacker, int32_t amount, uint32_t damageFlags, bool capped, float x, float y,
                            float z) {
  RPC_HitSphere_damageOwner::call(this, attacker, amount, int32_t(damageFlags), capped, V3{x, y, z});
}

GameObject* HitSphere::getOwner() const { return static_cast<GameObject*>(owner.get()); }

void HitSphere::update() {
  // The frame's first update keeps where the sphere started from.
  if (qelCore->frameNumber != lastUpdateFrame) {
    previousCenter = center;
    lastUpdateFrame = qelCore->frameNumber;
  }
  GameObject* object = getOwner();
  if (!object) return;
  center = object->local2world(offset);
  radius = std::fabs(object->scale.x) * baseRadius;
  if (const GameWorld* GC = currentGameController()) {
    // The play field's y grows upward: top is above bottom.
    const GameWorld::Rect& field = GC->visibleRect;
    bOnScreen = !(center.x + radius < field.left || center.x - radius > field.right ||
                  center.y - radius > field.top || center.y + radius < field.bottom);
  }
}

namespace {

// The walk of the swept tests: does a sphere of the radius, on its way from
// previous to current, come closer than reach to q? Positions run from the
// current center (t = 0) back toward the previous one, which is never tested
// itself, at most a diameter apart.
bool sweepReaches(const V3& current, const V3& previous, float radius, const V3& q, float reach) {
  const V3 back = previous - current;
  const float moved2 = lengthSquared(back);
  const float diameter = 2.0f * radius;
  const float reach2 = reach * reach;
  if (diameter * diameter > moved2) return reach2 > lengthSquared(q - current);
  if (radius == 0.0f) return false;
  // Every position walked lies within the distance moved of the current
  // centre, so a point farther than reach + that distance is out of reach.
  // As (a + b)^2 <= 2a^2 + 2b^2 this rules out most points before the square
  // root; the small extra factor keeps rounding from ruling out a hit.
  const float fromCurrent2 = lengthSquared(q - current);
  if (fromCurrent2 > 2.0002f * (reach2 + moved2)) return false;
  const double positions = double(std::sqrt(moved2) / diameter) + 1.0;
  // Past the int range (or not a number) there is nothing sensible to walk.
  if (!(positions >= 1.0 && positions < 2147483648.0)) return false;
  const int32_t n = int32_t(positions);
  const float step = float(1.0 / double(n));
  float t = 0.0f;
  for (int32_t i = 0; i < n; ++i, t += step) {
    // The linear easing from the current center toward the previous one.
    const V3 p = current + back * t;
    if (reach2 > lengthSquared(q - p)) return true;
  }
  return false;
}

} // namespace

bool HitSphere::sweepContains(const V3& point, float extraRadius) const {
  return sweepReaches(center, previousCenter, radius, point, radius + extraRadius);
}

bool HitSphere::sweepIntersects(const HitSphere& other) const {
  return sweepReaches(center, previousCenter, radius, other.center, radius + other.radius);
}

bool HitSphere::intersectsBeam(const V3& origin, float angle, float length, float halfWidth, bool sweep,
                               float* distance, float* angleOut) const {
  const Axes axes(angle);
  const V3 d = center - origin;
  const float r = radius;
  const float along = dot(axes.along, d);
  if (along < -r || along > r + length) return false;
  if (along < r && r * r > lengthSquared(d)) {
    // The origin lies inside: the hit is at the origin, facing away from the center.
    if (distance) *distance = 0.0f;
    if (angleOut) *angleOut = std::atan2(d.y, d.x) + kPi;
    return true;
  }
  if (along < 0.0f) return false;
  const float perp = dot(axes.across, d);
  if (std::fabs(perp) < r + halfWidth) {
    const float hit = along - r * std::cos(FastAsin::get(std::fabs(perp) / r));
    if (distance) *distance = hit;
    if (hit > length) return false;
    const V3 h = origin + axes.along * hit;
    if (angleOut) *angleOut = std::atan2(h.y - center.y, h.x - center.x);
    return true;
  }
  if (sweep) {
    const V3 pd = previousCenter - origin;
    const float perpPrevious = dot(axes.across, pd);
    if (perpPrevious * perp < 0.0f) {
      // The center crossed the line: the hit lies between its two distances
      // from the origin, by the ratio of its distances from the line.
      const float a = std::fabs(perpPrevious), b = std::fabs(perp);
      const float fromPrevious = pd.length();
      if (distance) *distance = fromPrevious + (d.length() - fromPrevious) * a / (a + b);
      if (angleOut) *angleOut = angle + kPi;
      return true;
    }
  }
  return false;
}

bool HitSphere::isInSector(const V3& origin, float angle, float spread, bool sweep) const {
  const Axes axes(angle);
  const V3 d = center - origin;
  const float along = dot(axes.along, d);
  if (along < 0.0f) return false;
  const float perp = dot(axes.across, d);
  // How far the sphere's edge lies from the axis.
  const float gap = std::fabs(perp) - radius;
  if (std::sin(spread * 0.5f) * along > gap) return true;
  if (!sweep) return false;
  const V3 pd = previousCenter - origin;
  if (dot(axes.along, pd) < 0.0f) return false;
  return dot(axes.across, pd) * perp < 0.0f;
}

void HitSphere::debugDraw() {
  auto* skin = dynamic_cast<Skin*>(qelCore->pResourceManager->find(true, u"debugCircle:0"));
  if (!skin) return;
  UColor colour = bPrimary ? kColourPrimary : kColourPlain;
  if (damageFactor == 0.0f) colour = (qelCore->frameNumber & 1) ? kColourImmuneOdd : kColourImmuneEven;
  if (!bEnabled) colour = kColourDisabled;
  const GameObject* object = getOwner();
  if (object && object->bHarmless) colour = kColourHarmless;

  // Scaled so that the circle's drawn radius is the sphere's.
  const float s = radius / (skin->width * 0.5f);
  Renderable drawn;
  drawn.pSkin = skin;
  drawn.position = center;
  drawn.scale = V3{s, s, 1.0f};
  drawn.color = colour;
  drawn.updateXform();
  drawn.render();

  if (damageFactor != 1.0f && qelCore->pDefaultFont)
    qelCore->pDefaultFont->drawTextAt(center.x, center.y, center.z, kColourFactor, 0,
                                      formatString(u"%.2lf", double(damageFactor)));
}
