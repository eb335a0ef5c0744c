/*
 * Turns a held trigger into timed shots. Off the pure clients, tick runs the trigger first; it
 * sends the start, loop, fire and stop calls, and these run the local_ hooks that the kinds
 * override. A table row supplies each kind's timings, sheets and shot geometry, copied in by
 * setKind or read again when a shot is made. The shot count ties it together: local_fire raises
 * it, the packet carries it, the gauge shows it, and reaching the ammunition ends the satellite.
 */
#include "ship/SatelliteGun.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "base/ErrorManager.h"
#include "engine/ResourceManager.h"
#include "fx/EffectRules.h"
#include "gfx/Texture.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"
#include "world/PlayerShot.h"
#include "rpc/SatelliteGunRPCTable.h"

QEL_REGISTER_CLASS(SatelliteGun, Satellite, QEL_FACTORY(SatelliteGun));

namespace {

constexpr double kLoopFade = 0.25;

// Microgun, flamethrower, flu-gun, rocket.
const SatelliteGun::KindRow kKinds[Satellite::kTypes] = {
    {125, 0.75, 0.095, 0.1, u"satelliteMicrogun", u"satelliteMicrogunAmmo", 10.0f, 4.0f, 3000.0f, -8.0f, 4.0f},
    {100, 0.25, 0.095, 0.1, u"satelliteFlamethrower", u"satelliteFlamethrowerAmmo", 0.0f, 0.0f, 0.0f, -2.0f, 4.0f},
    {15, 0.0, 1.0, 0.35, u"satelliteFlugun", u"satelliteFlugunAmmo", 20.0f, 0.0f, 256.0f, -8.0f, 2.0f},
    {3, 0.0, 999.0, 3.0, nullptr, nullptr, 0.0f, 0.0f, 100.0f, 0.0f, 0.0f},
};

// The sheet of the name with at least one frame; one without frames is as
// missing as one that is not there.
Texture* sheetWithFrames(const char16_t* name) {
  // A row without a sheet name is allowed and gives null, which the users of the sheets test for.
  if (!name) return nullptr;
  Texture* sheet = EffectRules::findSheet(name);
  if (sheet->skins.empty()) QEL_FATAL(u"Could not find resource '%s'.", UString(name));
  return sheet;
}

} // namespace

SatelliteGun::SatelliteGun() {
  dockKind = kGunDockKind;
  ammoGauge.bDecoration = true;
}

// A gun used up by its own shot may go without a stopFireLoop call, so the sound is ended here
// too.
SatelliteGun::~SatelliteGun() { loopSound.stop(kLoopFade); }

const SatelliteGun::KindRow& SatelliteGun::kindRow(int32_t type) {
  if (type < 0 || type >= kTypes) QEL_FATAL(u"Unknown Satellite type.");
  return kKinds[type];
}

void SatelliteGun::setKind(int32_t type) {
  const KindRow& row = kindRow(type);
  satelliteType = type;
  ammunition = row.ammunition;
  spinUpTime = row.spinUpTime;
  loopInterval = row.loopInterval;
  refireDelay = row.refireDelay;
  bodySheet = sheetWithFrames(row.bodySheet);
  ammoSheet = sheetWithFrames(row.ammoSheet);
  // A kind without sheets keeps no skin from here, and drawAbove then leaves out its gauge.
  if (bodySheet) setSkin(bodySheet->skins[0]);
  if (ammoSheet) ammoGauge.setSkin(ammoSheet->skins[0]);
}

Skin* SatelliteGun::frameOf(const Texture* sheet, int32_t index) {
  if (!sheet || sheet->skins.empty()) return nullptr;
  const auto n = int32_t(sheet->skins.size());
  return sheet->skins[size_t(std::clamp(index, 0, n - 1))];
}

void SatelliteGun::updateAmmoGauge() {
  if (!ammoSheet) return;
  // 25 shots of 100 give 0.25. Ammunition of 0 counts as fully used, which also avoids the
  // division.
  const float used = ammunition > 0 ? std::clamp(float(shotsFired) / float(ammunition), 0.0f, 1.0f) : 1.0f;
  ammoGauge.setSkin(EffectRules::frameByPhase(*ammoSheet, used));
}

void SatelliteGun::netPostReplicate() {
  Satellite::netPostReplicate();
  // A replicated count arrives without local_fire having run here, so the gauge must be brought up
  // to date separately.
  updateAmmoGauge();
}

void SatelliteGun::tick(double time, double delta) {
  {
    // Inside the scope the server's calls go out to the clients.
    ClientScope client;
    // The trigger runs before the move, so a shot starts where the last tick left the satellite,
    // while its recoil already shows in this tick's move.
    if (!client.bActive) runTrigger(time, delta);
  }
  Satellite::tick(time, delta);
  // The looks come after the move because followGauge copies the position and rotation just set.
  if (isOffServer()) tickLooks(time, delta);
}

void SatelliteGun::tickLooks(double, double) {}

void SatelliteGun::render() {
  drawBeneath();
  Satellite::render();
  drawAbove();
}

void SatelliteGun::drawAbove() {
  if (ammoSheet) ammoGauge.render();
}

void SatelliteGun::followGauge() {
  ammoGauge.position = position;
  ammoGauge.rotation = rotation;
  ammoGauge.updateXform();
  loopSound.updatePan(position);
}

bool SatelliteGun::isOffServer() {
  ServerScope server;
  return !server.bActive;
}

void SatelliteGun::playInSlot(SoundSlot& slot, const char16_t* name) {
  auto* sound = qelCore && qelCore->pResourceManager
                    ? dynamic_cast<Sound*>(qelCore->pResourceManager->find(false, name))
                    : nullptr;
  if (sound) slot.play(sound, position, 1.0f, 0.0, 1.0f);
}

void SatelliteGun::fadeOut(SoundSlot& slot, double seconds) { slot.stop(seconds); }

void SatelliteGun::playAt(const char16_t* name, V3 at, float low, float high) {
  auto* sound = qelCore && qelCore->pResourceManager
                    ? dynamic_cast<Sound*>(qelCore->pResourceManager->find(false, name))
                    : nullptr;
  if (sound) GameObject::playSoundAt(sound, at, low, high);
}

void SatelliteGun::fireKindShot(QelBase* shot, V3 at, float angle, float barrel, float turn) {
  // Fatal while satelliteType is still its default, so a kind must call setKind before it can
  // fire.
  const KindRow& row = kindRow(satelliteType);
  const float across = row.across * barrel;
  const float c = std::cos(angle), s = std::sin(angle);
  // Ahead and across are turned by the angle. With ahead 10, across 4 and barrel 1, an angle of 0
  // starts the shot at (+10, +4) from the point, and 90 degrees at (-4, +10).
  const V3 start(at.x + row.ahead * c - across * s, at.y + row.ahead * s + across * c, at.z);
  launchPlayerShot(shot, start, angle + turn, row.speed);
  if (row.recoilRate > 0.0f) setAim(row.recoil, row.recoilRate);
}

bool SatelliteGun::isTriggerHeld() const {
  if (!getDock()) return false;
  const auto* player = dynamic_cast<const PlayerInfo*>(playerOwner.get());
  const PlayerShip* ship = player ? player->getShip() : nullptr;
  return ship && ship->state == PlayerShip::STATE_IN_PLAY && player->bSatelliteFireDown;
}

// One call makes at most one shot. With a spin-up of 0.75 and an interval of 0.095, holding fires
// once 0.75 s have built up, then whenever the loop timer reaches 0.095. With an interval of 999
// and a refire delay of 3, holding on means 999 s to the next shot, but letting go and pressing
// again needs only 3 s since the last.
void SatelliteGun::runTrigger(double time, double delta) {
  const bool wasLooping = bLooping;
  bLooping = false;
  bool fireNow = false;
  if (isTriggerHeld()) {
    // The exact comparison works because a release stores exactly 0, so this marks the first frame
    // of a press.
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
  // Comparing with the state at entry sends each loop call once per change, not every frame.
  if (wasLooping && !bLooping) stopFireLoop();
  if (!wasLooping && bLooping) startFireLoop();
  // Firing comes after startFireLoop, so the loop is on before its first shot.
  if (fireNow) {
    fire();
    lastShotTime = time;
    // Reset rather than reduced by the interval: time beyond it is dropped, so steps of 0.02 s
    // fire every 0.1 s, not every 0.095 s.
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
  // Every machine counts, but only one that is not a pure client ends the satellite. With
  // ammunition 3, the third shot makes the count 3 and passes this test.
  if (client.bActive || shotsFired < ammunition) return;
  expire();
  // This only marks the satellite, so the kind's code after its base call still runs and the last
  // shot is made.
  bDead = true;
}

void SatelliteGun::launchPlayerShot(QelBase* shot, V3 at, float angle, float speed) {
  auto* launched = dynamic_cast<PlayerShot*>(shot);
  if (!launched) {
    // An object of the wrong class was still created for this call, so it is released here; null
    // needs nothing.
    if (shot) shot->release();
    return;
  }
  // The order matters: the shot is registered, then given its owner and motion, then
  // post-replicated, and only then handed to the layer.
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

// The z is dropped here, so every side gets a start point in the plane of play.
void SatelliteGun::sendFire(V3 at, float angle) { RPC_SatelliteGun_fire::call(this, V3(at.x, at.y, 0.0f), angle); }
void SatelliteGun::startFiring() { RPC_SatelliteGun_startFiring::call(this); }
void SatelliteGun::stopSpinUp() { RPC_SatelliteGun_stopSpinUp::call(this); }
void SatelliteGun::startFireLoop() { RPC_SatelliteGun_startFireLoop::call(this); }
void SatelliteGun::stopFireLoop() { RPC_SatelliteGun_stopFireLoop::call(this); }
