/*
 * Flies a shot that gains speed as it goes and, where hits are decided, strikes an enemy sphere
 * around its new position. launchShot hands over to launch, whose remote call leads to
 * local_launch; after that tick moves the bolt and local_impact adds the sparks. The current speed
 * is part of the serialized state because no variant row holds it.
 */
#include "bullets/BulletIon.h"

#include <bit>

#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/SparkEffect.h"
#include "object/Packet.h"
#include "object/ServerScope.h"
#include "rpc/IonRPCTable.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"

QEL_REGISTER_CLASS(BulletIon, Bullet, QEL_FACTORY(BulletIon));

const BulletIon::Variant BulletIon::variants[2] = {
    {"BulletIon", u"bulletIon:0", 6.0f, 100},
    {"BulletIon1", u"bulletIon:1", 10.0f, 200},
};

template class BulletVariant<BulletIon, 1>;

BulletIon::BulletIon() {
  damageFlags = 2;
  applyVariant(variants[0]);
}

void BulletIon::applyVariant(const Variant& variant) {
  setSkin(EffectRules::findSkin(variant.skin));
  hitRadius = variant.hitRadius;
  damage = variant.damage;
}

// Compares squares, which saves a root. With reach 6 and a sphere radius of 10 a point 15 away is
// inside, and one exactly 16 away is not.
bool BulletIon::withinReach(const HitSphere& sphere, V3 point, float reach) {
  const V3 d = point - sphere.center;
  const float r = reach + sphere.radius;
  return d.x * d.x + d.y * d.y + d.z * d.z < r * r;
}

void BulletIon::tick(double, double delta) {
  if (waitsForNextFrame()) return;
  // The new speed moves the bolt in the same tick.
  speed = speedAfter(delta);
  flyStraight(speed, delta);
  // The order counts: a pure client leaves before endIfInvisible could end its copy, and a bolt
  // that has just ended does not go on to the target walk.
  if (isPureClient() || endIfInvisible() || !decidesHits()) return;
  if (GameWorld* controller = currentGameController())
    hitFirstTarget(controller->enemyHitSphereList,
                   [this](const HitSphere& s) { return withinReach(s, position, hitRadius); });
}

// From 128, a tick of 0.05 s gives 128 + 384 * 0.05 = 147.2, and nextStepLength then gives 147.2 *
// 0.05 = 7.36.
float BulletIon::speedAfter(double delta) const { return float(double(speed) + double(acceleration) * delta); }

float BulletIon::nextStepLength(double delta) const { return float(double(speedAfter(delta)) * delta); }

void BulletIon::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  uint32_t bits = std::bit_cast<uint32_t>(speed);
  packet.doU32(&bits);
  speed = std::bit_cast<float>(bits);
}

void BulletIon::local_impact(HitSphere* sphere, V3 at) {
  Bullet::local_impact(sphere, at);
  ServerScope server;
  if (server.bActive || EffectHooks::detail() < 1) return;
  if (GameWorld* controller = currentGameController(); controller && controller->effectLayer)
    controller->effectLayer->addChild(new SparkEffect(3, at, 50.0f, 100.0f, 0.0f, EffectRules::kTwoPi, 0u, 0.4f, 2.0));
}

void BulletIon::local_launch(QelBase* parent, V3 at, float angle) {
  launchStraight(at.x, at.y, angle, parent);
  noteLaunchFrame();
}
void BulletIon::launch(QelBase* parent, V3 at, float angle) { RPC_BulletIon_launch::call(this, parent, at, angle); }
// The caller's speed is dropped, so it cannot change how the bolt starts.
void BulletIon::launchShot(PlayerInfo* owner, V3 start, float angle, float) { launch(owner, start, angle); }
