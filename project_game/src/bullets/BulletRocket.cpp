/*
 * Carries a rocket from launch to blast. The tick flies it and, on the deciding machine, looks for
 * an enemy in reach; the frames and the trail follow where the shot is shown. The impact splits
 * its work by role: the layer is cleared on each machine, the shockwave is spawned off the
 * clients, and the rings, shake and sound are left out on a server.
 */
#include "bullets/BulletRocket.h"

#include "bullets/SatelliteShot.h"
#include "fx/EffectRules.h"
#include "gfx/Texture.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/ServerScope.h"
#include "rpc/BulletRocketRPCTable.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/ReleasedShockwave.h"

QEL_REGISTER_CLASS(BulletRocket, Bullet, QEL_FACTORY(BulletRocket));

// The sheet is fetched in the initializer list because the body already takes the first skin from
// it.
BulletRocket::BulletRocket() : frameSheet(SatelliteShot::frameSheetNamed(u"satelliteRocket")) {
  damage = 5000;
  damageFlags = 2;
  exhaust.width = 16.0f;
  exhaust.speed = 256.0f;
  exhaust.colour = 0xFFFF4000u;
  framePhase = EffectRules::random();
  setSkin(frameSheet->skins.front());
}

float BulletRocket::straightSpeed() const { return speed; }

void BulletRocket::tick(double time, double delta) {
  if (waitsForNextFrame()) return;
  flyStraight(speed, delta);
  // Only a server's copy decides hits; a machine without a role runs none of
  // the rules.
  if (decidesHits()) {
    if (GameWorld* controller = currentGameController())
      hitFirstTarget(controller->enemyHitSphereList,
                     [this](const HitSphere& s) { return SatelliteShot::reaches(s, position, kReach); });
    // A rocket that ends here returns before its frames and trail are advanced.
    if (endIfInvisible()) return;
  }
  ServerScope server;
  if (!server.bActive) animate(time, delta);
}

void BulletRocket::animate(double time, double dt) {
  // At 4 cycles a second a step of 0.05 s adds 0.2 to the phase; wrapping keeps it within one
  // cycle.
  framePhase = wrapPhase(float(double(framePhase) + dt * double(kFrameRate)));
  const int32_t n = int32_t(frameSheet->skins.size());
  Skin* frame = frameSheet->skins[size_t(frameOfPhase(n, framePhase, n - 1))];
  // The skin is set only when the frame changes, as several ticks can fall on the same frame.
  if (frame != pSkin) setSkin(frame);
  // The nozzle is taken after the flight step, so the trail starts behind the rocket's new
  // position and blows against its heading.
  exhaust.nozzle = local2world(V3(-kTailOffset, 0.0f, 0.0f));
  exhaust.direction = heading + EffectRules::kPi;
  exhaust.tick(time, dt);
}

void BulletRocket::render() {
  exhaust.render();
  GameObject::render();
}

void BulletRocket::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  packet.doFloat16(&speed);
}

void BulletRocket::local_impact(HitSphere* sphere, V3 at) {
  Bullet::local_impact(sphere, at);
  GameWorld* controller = currentGameController();
  // Each machine clears its own copy of the layer.
  if (controller && controller->enemyBulletLayer) controller->enemyBulletLayer->sendReleaseChildren();
  {
    // The shockwave's calls go out to the clients from inside the impact.
    ClientScope client;
    // A rocket without a player owner releases no shockwave, and a client does not spawn one of
    // its own. The surrounding braces end the client scope before the shown effects begin.
    if (auto* owner = static_cast<PlayerInfo*>(playerOwner.get()); owner && !client.bActive)
      ReleasedShockwave::spawn(owner, position, kBlastRadius, kBlastStartDamage, kBlastEndDamage,
                               kBlastDamageTypes, kBlastRate);
  }
  ServerScope server;
  if (server.bActive) return;
  for (const Ring& ring : kRings) SatelliteShot::addRing(position, ring.colour, kBlastRadius, ring.rate);
  // On a client the shake's call is not sent: it shakes this screen alone.
  if (controller) controller->shakeScreen(0.1f, 1.5f);
  SatelliteShot::playAt(u"explosionMissile", position, 0.0f, 0.25f);
}

void BulletRocket::local_launch(QelBase* parent, float x, float y, float angle, float newSpeed) {
  // Marks the launch frame that waitsForNextFrame checks, so that the first flight step comes a
  // frame later.
  noteLaunchFrame();
  launchStraight(x, y, angle, parent);
  speed = newSpeed;
}

void BulletRocket::launch(PlayerInfo* parent, float x, float y, float, float angle, float newSpeed) {
  RPC_BulletRocket_launch::call(this, parent, x, y, angle, newSpeed);
}

void BulletRocket::launchShot(PlayerInfo* owner, V3 start, float heading, float newSpeed) {
  launch(owner, start.x, start.y, 0.0f, heading, newSpeed);
}
