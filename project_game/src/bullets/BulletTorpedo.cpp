/*
 * Flies a torpedo straight ahead and draws it as a hull with a separate propeller on top. tick
 * moves it first, so the hit test uses the new position, and goes no further once runEnemyRules
 * returns true. animate runs just on a side that does not decide hits. launch sends the call;
 * local_launch sets heading and speed from it.
 */
#include "bullets/BulletTorpedo.h"

#include "fx/AirBubble.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "gfx/Texture.h"
#include "object/Packet.h"
#include "rpc/BulletTorpedoRPCTable.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"

QEL_REGISTER_CLASS(BulletTorpedo, Bullet, QEL_FACTORY(BulletTorpedo));

BulletTorpedo::BulletTorpedo() : frameSheet(EffectRules::findSheet(u"torpedo")) {
  // Two skins are the least that works: back() is the hull, and animate passes n - 2, which is 0
  // for two skins and would be negative for one.
  if (frameSheet->skins.size() < 2) QEL_FATAL(u"Could not find resource '%s'.", u"torpedo:1");
  framePhase = EffectRules::random();
  setSkin(frameSheet->skins.back());
}

void BulletTorpedo::tick(double, double delta) {
  flyStraight(speed, delta);
  if (runEnemyRules([this](const HitSphere& s) { return s.sweepContains(position, kReach); })) return;
  if (!decidesHits()) animate(delta);
}

void BulletTorpedo::animate(double dt) {
  framePhase = wrapPhase(float(double(framePhase) + dt * kPropellerRate));
  const int32_t n = int32_t(frameSheet->skins.size());
  propeller.setSkin(frameSheet->skins[size_t(frameOfPhase(n, framePhase, n - 2))]);
  propeller.setPostXform(xform);
  if (EffectHooks::detail() < 1) return;
  bubbleTimer += dt;
  if (bubbleTimer < bubbleInterval) return;
  bubbleTimer = 0.0;
  // All three draws come before the controller check, so the random sequence advances alike
  // whether or not a bubble is added.
  const float r1 = EffectRules::random();
  const float r2 = EffectRules::random();
  const float r3 = EffectRules::random();
  GameWorld* controller = currentGameController();
  if (controller && controller->underlayLayer)
    controller->underlayLayer->addChild(new AirBubble(propeller.boundsCentre, 1.0f + 3.0f * r2, 0xFFFFFFFFu,
                                                      0.5 + double(r1), heading + EffectRules::kPi, 5.0f));
  bubbleInterval = 0.01 + 0.19 * double(r3);
}

void BulletTorpedo::render() {
  GameObject::render();
  propeller.render();
}

void BulletTorpedo::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  packet.doFloat16(&speed);
}

void BulletTorpedo::local_launch(float x, float y, float angle, float newSpeed) {
  launchStraight(x, y, angle);
  speed = newSpeed;
}

void BulletTorpedo::launch(float x, float y, float, float angle, float newSpeed) {
  RPC_BulletTorpedo_launch::call(this, x, y, angle, newSpeed);
}
