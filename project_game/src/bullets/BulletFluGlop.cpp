/*
 * Flies a shot straight ahead and turns its impact into a wider burst. On the machine that decides
 * hits, tick moves the shot, looks for a target and then checks visibility; where the shot is
 * shown it also advances the frames. local_impact divides the burst by scope: the shockwave is
 * spawned where no client scope is active, the ring and sound play where no server scope is.
 */
#include "bullets/BulletFluGlop.h"

#include "bullets/SatelliteShot.h"
#include "fx/EffectRules.h"
#include "gfx/Texture.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/ServerScope.h"
#include "rpc/BulletFluGlopRPCTable.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/ReleasedShockwave.h"

QEL_REGISTER_CLASS(BulletFluGlop, Bullet, QEL_FACTORY(BulletFluGlop));

BulletFluGlop::BulletFluGlop() : frameSheet(SatelliteShot::frameSheetNamed(u"bulletFluGlop")) {
  damage = 1000;
  damageFlags = 0x80;
  // A random starting phase keeps glops fired together from animating in step.
  framePhase = EffectRules::random();
  setSkin(frameSheet->skins.front());
}

int32_t BulletFluGlop::frameOfCycle(int32_t n, float phase) {
  // The phase is folded at one half: with 4 frames, 0.25 gives frame 2 and 0.875 gives frame 1,
  // while 0.5 would give 4 and is capped to 3.
  const float u = phase < 0.5f ? phase : 1.0f - phase;
  return frameOfPhase(n, 2.0f * u, n - 1);
}

float BulletFluGlop::straightSpeed() const { return speed; }

void BulletFluGlop::tick(double, double delta) {
  if (waitsForNextFrame()) return;
  flyStraight(speed, delta);
  // Only a server's copy decides hits; a machine without a role runs none of
  // the rules.
  if (decidesHits()) {
    if (GameWorld* controller = currentGameController())
      hitFirstTarget(controller->enemyHitSphereList,
                     [this](const HitSphere& s) { return SatelliteShot::reaches(s, position, kReach); });
    // A shot that has just ended for being out of view skips its animation.
    if (endIfInvisible()) return;
  }
  ServerScope server;
  if (!server.bActive) animate(delta);
}

void BulletFluGlop::animate(double dt) {
  framePhase = wrapPhase(float(double(framePhase) + dt));
  Skin* frame = frameSheet->skins[size_t(frameOfCycle(int32_t(frameSheet->skins.size()), framePhase))];
  if (frame != pSkin) setSkin(frame);
}

void BulletFluGlop::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  packet.doFloat16(&speed);
}

void BulletFluGlop::local_impact(HitSphere* sphere, V3 at) {
  Bullet::local_impact(sphere, at);
  {
    // The shockwave's calls go out to the clients from inside the impact.
    ClientScope client;
    // Without a player owner no shockwave is spawned, though the ring and sound below still play
    // where shown.
    if (auto* owner = static_cast<PlayerInfo*>(playerOwner.get()); owner && !client.bActive)
      ReleasedShockwave::spawn(owner, position, kBlastRadius, kBlastStartDamage, kBlastEndDamage,
                               kBlastDamageTypes, kBlastRate);
  }
  ServerScope server;
  if (server.bActive) return;
  // The ring shares position and kBlastRadius with the shockwave, so the drawing matches the area
  // that hurts.
  SatelliteShot::addRing(position, kRingColour, kBlastRadius, 1.0);
  SatelliteShot::playAt(u"bulletFluGlopSound", position, -0.1f, 0.1f);
}

void BulletFluGlop::local_launch(QelBase* parent, float x, float y, float angle, float newSpeed) {
  noteLaunchFrame();
  launchStraight(x, y, angle, parent);
  speed = newSpeed;
}

void BulletFluGlop::launch(PlayerInfo* parent, float x, float y, float, float angle, float newSpeed) {
  RPC_BulletFluGlop_launch::call(this, parent, x, y, angle, newSpeed);
}

void BulletFluGlop::launchShot(PlayerInfo* owner, V3 start, float heading, float newSpeed) {
  launch(owner, start.x, start.y, 0.0f, heading, newSpeed);
}
