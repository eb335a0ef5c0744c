#include "ship/SatelliteGun.h"

#include "fx/EffectRules.h"
#include "gfx/Texture.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"
#include "world/PlayerShot.h"
#include "rpc/SatelliteGunRPCTable.h"

QEL_REGISTER_CLASS(SatelliteGun, Satellite, QEL_FACTORY(SatelliteGun));

SatelliteGun::SatelliteGun() { dockKind = kGunDockKind; }

void SatelliteGun::tick(double time, double delta) {
  {
    // Inside the scope the server's calls go out to the clients.
    ClientScope client;
    if (!client.bActive) runTrigger(time, delta);
  }
  Satellite::tick(time, delta);
}

bool SatelliteGun::isTriggerHeld() const {
  if (!getDock()) return false;
  const auto* player = dynamic_cast<const PlayerInfo*>(playerOwner.get());
  const PlayerShip* ship = player ? player->getShip() : nullptr;
  return ship && ship->state == PlayerShip::STATE_IN_PLAY && player->bSatelliteFireDown;
}

void SatelliteGun::runTrigger(double time, double delta) {
  const bool wasLooping = bLooping;
  bLooping = false;
  bool fireNow = false;
  if (isTriggerHeld()) {
    if (spinTimer == 0.0) startFiring();
    spinTimer += delta;
    if (spinTimer >= spinUpTime) {
      if (wasLooping) {
        loopTimer += delta;
        bLooping = true;
        fireNow = loopTimer >= loopInterval;
      } else if (time >= lastShotTime + refireDelay) {
        // Until then the gun waits, trigger held, and tries again each frame.
        bLooping = true;
        fireNow = true;
        loopTimer = 0.0;
      }
    }
  } else {
    if (spinTimer > 0.0) stopSpinUp();
    spinTimer = 0.0;
  }
  if (wasLooping && !bLooping) stopFireLoop();
  if (!wasLooping && bLooping) startFireLoop();
  if (fireNow) {
    fire();
    lastShotTime = time;
    loopTimer = 0.0;
  }
}

void SatelliteGun::netSerializeState(Packet& packet) {
  Satellite::netSerializeState(packet);
  packet.doVarInt(&shotsFired);
}

void SatelliteGun::fire() { sendFire(position, heading); }

void SatelliteGun::local_fire(V3, float) {
  ++shotsFired;
  if (GameWorld* gc = currentGameController()) ++gc->waveStats.satelliteShotsFired;
  ClientScope client;
  if (client.bActive || shotsFired < ammunition) return;
  expire();
  bDead = true;
}

void SatelliteGun::setGun(const GunValues& values) {
  satelliteType = values.type;
  ammunition = values.ammunition;
  spinUpTime = values.spinUpTime;
  loopInterval = values.loopInterval;
  refireDelay = values.refireDelay;
}

void SatelliteGun::showBodyFrame(const char16_t* sheetName) {
  const Texture* sheet = EffectRules::findSheet(sheetName);
  if (!sheet->skins.empty()) setSkin(sheet->skins[0]);
}

void SatelliteGun::launchPlayerShot(QelBase* shot, V3 at, float angle, float speed) {
  auto* launched = dynamic_cast<PlayerShot*>(shot);
  if (!launched) {
    if (shot) shot->release();
    return;
  }
  if (ReplicationRole::current) ReplicationRole::current->registerObject(shot, 0);
  launched->launchShot(static_cast<PlayerInfo*>(playerOwner.get()), at, angle, speed);
  shot->sendNetPostReplicate();
  shot->sendNetPostReplicateLate();
  GameWorld* gc = currentGameController();
  if (gc && gc->playerBulletLayer)
    gc->playerBulletLayer->sendAddChild(shot);
  else
    shot->release();
}

void SatelliteGun::sendFire(V3 at, float angle) { RPC_SatelliteGun_fire::call(this, V3(at.x, at.y, 0.0f), angle); }
void SatelliteGun::startFiring() { RPC_SatelliteGun_startFiring::call(this); }
void SatelliteGun::stopSpinUp() { RPC_SatelliteGun_stopSpinUp::call(this); }
void SatelliteGun::startFireLoop() { RPC_SatelliteGun_startFireLoop::call(this); }
void SatelliteGun::stopFireLoop() { RPC_SatelliteGun_stopFireLoop::call(this); }
