/*
 * Flies a single-skin shot straight ahead and ends it on a hit or out of view. Every side moves
 * its own copy, while a pure client leaves tick before the hit and visibility checks.
 */
#include "bullets/BulletFork.h"

#include "fx/EffectRules.h"
#include "rpc/ForkRPCTable.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"

QEL_REGISTER_CLASS(BulletFork, Bullet, QEL_FACTORY(BulletFork));

// The row index is the class number, and the constructor applies row 0.
const BulletFork::Variant BulletFork::variants[2] = {
    {"BulletFork", u"bulletFork:0", 300},
    {"BulletFork1", u"bulletFork:1", 450},
};

template class BulletVariant<BulletFork, 1>;

BulletFork::BulletFork() {
  damageFlags = 64;
  applyVariant(variants[0]);
}

void BulletFork::applyVariant(const Variant& variant) {
  setSkin(EffectRules::findSkin(variant.skin));
  damage = variant.damage;
}

float BulletFork::straightSpeed() const { return speed; }

void BulletFork::tick(double, double delta) {
  if (waitsForNextFrame()) return;
  flyStraight(speed, delta);
  if (isPureClient()) return;
  hitEnemiesWithin(kReach);
  endIfInvisible();
}

void BulletFork::local_launch(QelBase* parent, V3 at, float angle) {
  launchStraight(at.x, at.y, angle, parent);
  noteLaunchFrame();
}
void BulletFork::launch(QelBase* parent, V3 at, float angle) { RPC_BulletFork_launch::call(this, parent, at, angle); }
// The speed passed in is dropped; the shot keeps its own.
void BulletFork::launchShot(PlayerInfo* owner, V3 start, float angle, float) { launch(owner, start, angle); }
