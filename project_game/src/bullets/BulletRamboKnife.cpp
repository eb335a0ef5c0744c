/*
 * Flies a straight shot and tests a line segment, not a point, against spheres. Each deciding tick
 * moves first and then builds the blade from the new position and heading, so the test matches
 * where the knife now is.
 */
#include "bullets/BulletRamboKnife.h"

#include <cmath>

#include "fx/EffectRules.h"
#include "gfx/Skin.h"
#include "object/Packet.h"
#include "rpc/BulletRamboKnifeRPCTable.h"
#include "world/HitSphere.h"

QEL_REGISTER_CLASS(BulletRamboKnife, Bullet, QEL_FACTORY(BulletRamboKnife));

BulletRamboKnife::BulletRamboKnife() { setSkin(EffectRules::findSkin(u"specialForcesLimbs:4")); }

void BulletRamboKnife::tick(double, double delta) {
  flyStraight(speed, delta);
  // The blade is placed once for the whole walk.
  if (!decidesHits()) return;
  const Blade b = blade();
  runEnemyRules([&b](const HitSphere& s) { return b.touches(s); });
}

BulletRamboKnife::Blade BulletRamboKnife::blade() {
  // Without a skin the blade has length 0 and shrinks to the point at the position.
  const float w = pSkin ? pSkin->width : 0.0f;
  return Blade{local2world(V3(-0.5f * w, 0.0f, 0.0f)), std::cos(heading), std::sin(heading),
               std::cos(heading + EffectRules::kPi / 2.0f), std::sin(heading + EffectRules::kPi / 2.0f), w};
}

bool BulletRamboKnife::bladeTouches(const HitSphere& sphere) { return blade().touches(sphere); }

bool BulletRamboKnife::Blade::touches(const HitSphere& sphere) const {
  const V3 v = sphere.center - back;
  const float r = sphere.radius;
  const float along = dx * v.x + dy * v.y;
  // With length 40 and radius 10, centers from -10 to 50 along the blade go on to the closer
  // tests.
  if (along < -r || along > length + r) return false;
  if (along < r && r * r > lengthSquared(v)) return true;
  if (along < 0.0f) return false;
  // This is the distance to the blade's line, not to its tip: with radius 10, a center 9 past the
  // tip and 9 aside still counts.
  return std::fabs(nx * v.x + ny * v.y) < r;
}

void BulletRamboKnife::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  packet.doFloat16(&speed);
}

void BulletRamboKnife::local_launch(float x, float y, float angle, float newSpeed) {
  launchStraight(x, y, angle);
  speed = newSpeed;
}

void BulletRamboKnife::launch(float x, float y, float angle, float newSpeed) {
  RPC_BulletRamboKnife_launch::call(this, x, y, angle, newSpeed);
}
