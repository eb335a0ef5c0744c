/*
 * Flies a shot at the steady speed of its variant row and, off the pure clients, tests for enemies
 * around the new position. launchShot hands over to launch, whose remote call leads to
 * local_launch; tick and local_impact do the rest.
 */
#include "bullets/BulletNeutron.h"

#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/ParticleGroup.h"
#include "object/ServerScope.h"
#include "rpc/NeutronRPCTable.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"

QEL_REGISTER_CLASS(BulletNeutron, Bullet, QEL_FACTORY(BulletNeutron));

const BulletNeutron::Variant BulletNeutron::variants[3] = {
    {"BulletNeutron", u"bulletNeutron:0", 3.0f, 175, 512.0f},
    {"BulletNeutron1", u"bulletNeutron:1", 5.0f, 300, 544.0f},
    {"BulletNeutron2", u"bulletNeutron:2", 8.0f, 500, 576.0f},
};

template class BulletVariant<BulletNeutron, 1>;
template class BulletVariant<BulletNeutron, 2>;

BulletNeutron::BulletNeutron() {
  damageFlags = 8;
  applyVariant(variants[0]);
}

void BulletNeutron::applyVariant(const Variant& variant) {
  setSkin(EffectRules::findSkin(variant.skin));
  hitRadius = variant.hitRadius;
  damage = variant.damage;
  speed = variant.speed;
}

// Must name the same speed that tick passes to flyStraight: 512, 544 or 576 by variant.
float BulletNeutron::straightSpeed() const { return speed; }

void BulletNeutron::tick(double, double delta) {
  if (waitsForNextFrame()) return;
  flyStraight(speed, delta);
  if (isPureClient()) return;
  hitEnemiesWithin(hitRadius);
  endIfInvisible();
}

void BulletNeutron::local_impact(HitSphere* sphere, V3 at) {
  Bullet::local_impact(sphere, at);
  ServerScope server;
  // Bullet's impact has already run at this point, so leaving here skips the picture and nothing
  // else.
  if (server.bActive || EffectHooks::detail() < 1) return;
  GameWorld* controller = currentGameController();
  if (!controller || !controller->effectLayer) return;
  // Drawn after the layer check, so a missing layer costs no random step. A draw of 0.25 points
  // the vent a quarter turn round.
  const float direction = EffectRules::random() * EffectRules::kTwoPi;
  controller->effectLayer->addChild(new ParticleGroup(ParticleGroup::vents, 1, at, 50.0f, 100.0f, direction,
                                                      EffectRules::kTwoPi, 0xFF80FF00u, 1.0));
}

void BulletNeutron::local_launch(QelBase* parent, V3 at, float angle) {
  launchStraight(at.x, at.y, angle, parent);
  noteLaunchFrame();
}
void BulletNeutron::launch(QelBase* parent, V3 at, float angle) {
  RPC_BulletNeutron_launch::call(this, parent, at, angle);
}
// The speed argument is ignored; the variant row has set the shot's speed.
void BulletNeutron::launchShot(PlayerInfo* owner, V3 start, float angle, float) { launch(owner, start, angle); }
