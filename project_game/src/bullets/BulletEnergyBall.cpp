/*
 * Flies a large ball that survives its hits and is drawn entirely through its glow child. The
 * launch stores size, and netPostReplicate copies it into the scale, which sets the hit reach.
 * Each tick moves the ball, carries the glow along, applies the enemy rules and then animates the
 * glow.
 */
#include "bullets/BulletEnergyBall.h"

#include "bullets/Sun.h"
#include "fx/EffectRules.h"
#include "object/Packet.h"
#include "rpc/BulletEnergyBallRPCTable.h"
#include "world/HitSphere.h"

QEL_REGISTER_CLASS(BulletEnergyBall, Bullet, QEL_FACTORY(BulletEnergyBall));

BulletEnergyBall::BulletEnergyBall() {
  bDestroyOnImpact = false;
  setSkin(EffectRules::findSkin(u"sun:0"));
  scale = V3(kInitialScale, kInitialScale, 1.0f);
  updateXform();
  glow = new Sun(V3{}, 0xFFFFFFFFu, EffectRules::findSkin(u"godcorona2:0"), 1.0f, 0xFFFFC000u, 1.0f);
  addChild(glow);
}

void BulletEnergyBall::tick(double time, double delta) {
  flyStraight(speed, delta);
  glow->setPostXform(xform);
  // A size of 2 reaches 100; the initial scale of 1.25 would reach 62.5.
  const float reach = kReachPerScale * scale.x;
  if (runEnemyRules([&](const HitSphere& s) { return s.sweepContains(position, reach); })) return;
  // Time and delta are multiplied alike so that the glow's clock stays consistent: a step of 0.02
  // s becomes 0.32 s.
  glow->tick(time * 16.0, delta * 16.0);
}

void BulletEnergyBall::render() { glow->render(); }

void BulletEnergyBall::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  packet.doFloat16(&speed);
  packet.doFloat16(&size);
  packet.doU32(&color);
}

void BulletEnergyBall::netPostReplicate() {
  GameObject::netPostReplicate();
  scale.x = size;
  scale.y = size;
  updateXform();
}

void BulletEnergyBall::local_launch(float x, float y, float angle, float newSpeed, float newSize, uint32_t colour) {
  launchStraight(x, y, angle);
  speed = newSpeed;
  size = newSize;
  color = colour;
}

void BulletEnergyBall::launch(float x, float y, float, float angle, float newSpeed, float newSize, uint32_t colour) {
  RPC_BulletEnergyBall_launch::call(this, x, y, angle, newSpeed, newSize, colour);
}
