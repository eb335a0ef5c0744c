/*
 * Flies an enemy's dropping straight, tests it against ship spheres and cycles its skins.
 * createLaunched builds, registers and launches it, then marks the launch frame, which tick checks
 * before doing anything else. The animation runs only where hits are not decided.
 */
#include "bullets/BulletDroppings.h"

#include "fx/EffectRules.h"
#include "gfx/Texture.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "rpc/BulletDroppingsRPCTable.h"
#include "world/HitSphere.h"

QEL_REGISTER_CLASS(BulletDroppings, Bullet, QEL_FACTORY(BulletDroppings));

BulletDroppings::BulletDroppings()
    : frameSheet(EffectRules::findSheet(u"bulletDroppings")), framePhase(EffectRules::random()) {
  // Checked here because animate indexes the skins with n - 1 as its upper bound, which needs at
  // least one skin.
  if (frameSheet->skins.empty()) QEL_FATAL(u"Could not find resource '%s'.", u"bulletDroppings:0");
  setSkin(EffectRules::findSkin(u"debugGroup:0"));
}

void BulletDroppings::tick(double, double delta) {
  if (waitsForNextFrame()) return;
  flyStraight(speed, delta);
  // The reach stays at 8 whatever the launch scale: a dropping drawn at scale 2 still hits within
  // 8.
  if (runEnemyRules([this](const HitSphere& s) { return s.sweepContains(position, kReach); })) return;
  if (!decidesHits()) animate(delta);
}

void BulletDroppings::animate(double dt) {
  framePhase = wrapPhase(float(double(framePhase) + dt));
  // With 5 skins and phase 0.5, 5 x 0.5 = 2.5 shows skin 2.
  const int32_t n = int32_t(frameSheet->skins.size());
  setSkin(frameSheet->skins[size_t(frameOfPhase(n, framePhase, n - 1))]);
}

void BulletDroppings::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  packet.doFloat16(&speed);
}

void BulletDroppings::local_launch(float x, float y, float angle, float newSpeed, float newScale) {
  launchStraight(x, y, angle);
  speed = newSpeed;
  setScaleXY(newScale);
}

void BulletDroppings::launch(float x, float y, float, float angle, float newSpeed, float newScale) {
  RPC_BulletDroppings_launch::call(this, x, y, angle, newSpeed, newScale);
}

QelBase* BulletDroppings::createLaunched(V3 point, float angle, float newSpeed, float newScale) {
  auto* dropping = new BulletDroppings();
  // Registration comes before launch because the launch is an RPC call on this object; with no
  // current role it is skipped.
  if (ReplicationRole::current) ReplicationRole::current->registerObject(dropping);
  dropping->launch(point.x, point.y, point.z, angle, newSpeed, newScale);
  // The server drops it from an enemy's tick, after its bullet layer ticked,
  // while a client runs the attack before its own tick: every copy makes its
  // first step in the next frame.
  dropping->noteLaunchFrame();
  return dropping;
}
