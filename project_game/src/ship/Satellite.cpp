/*
 * Moves a satellite each tick along one of two paths, picked by whether it holds a dock: a glide
 * that follows the dock with recoil on top, or a free drift with bounces and a limited life.
 * Changes that all machines must share go out through the senders at the end, whose work is done
 * by the local_ methods of the same names. Off the pure clients the tick itself decides bounces
 * and expiry and sends them. Two frame stamps, written by motion calls and drift steps, keep a
 * free satellite from moving twice in one frame.
 */
#include "ship/Satellite.h"

#include <cmath>
#include <numbers>

#include "audio/Sound.h"
#include "base/ErrorManager.h"
#include "base/GameRandom.h"
#include "engine/ResourceManager.h"
#include "fx/EffectHooks.h"
#include "fx/EffectRules.h"
#include "fx/FlashEffect.h"
#include "fx/MeshRenderable.h"
#include "net/NetRole.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "object/ServerScope.h"
#include "ship/Dock.h"
#include "ship/PlayerObject.h"
#include "ship/SatelliteFlamethrower.h"
#include "ship/SatelliteFlugun.h"
#include "ship/SatelliteMicrogun.h"
#include "ship/SatelliteRocket.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "rpc/SatelliteRPCTable.h"

QEL_REGISTER_CLASS(Satellite, GameObject, QEL_FACTORY(Satellite));

namespace SatelliteFile {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kGlowScale = 0.4f;
constexpr double kGlowAnimRate = 4.0;
// The ring and the flash of a used-up satellite.
constexpr int kRingRepeats = 6;
constexpr float kRingRadius = 100.0f;
constexpr double kRingLag = 0.5;
constexpr double kRingRate = 2.0;
constexpr double kFlashRate = 2.0;
constexpr float kFlashSize = 2.0f;

// A missing engine, an unknown name or a resource that is not a Sound leaves the call silent. The
// two zeros are the pitch range, so the sound plays unvaried.
void playAt(const char16_t* name, V3 at) {
  auto* sound = qelCore && qelCore->pResourceManager
                    ? dynamic_cast<Sound*>(qelCore->pResourceManager->find(false, name))
                    : nullptr;
  if (sound) GameObject::playSoundAt(sound, at, 0.0f, 0.0f);
}

// The engine's frame, or -1 without an engine (then every tick moves).
int32_t currentFrame() { return qelCore ? qelCore->frameNumber : -1; }

} // namespace SatelliteFile

namespace SF = SatelliteFile;

Satellite::Satellite() : corona(EffectRules::findSkin(u"godcorona1:0"), 0.0f, SF::kGlowAnimRate) {
  corona.color = kGlowColour;
  corona.scale = V3(SF::kGlowScale, SF::kGlowScale, corona.scale.z);
}

// The static cast relies on the type checks made before the link is set, in netSerializeState and
// local_install; another place that sets it must check too.
Dock* Satellite::getDock() const { return static_cast<Dock*>(dock.get()); }

void Satellite::tick(double time, double delta) {
  GameObject::tick(time, delta);
  // The satellite faces the way the starfields move.
  if (const GameWorld* gc = currentGameController()) heading = gc->backgroundDirection.value;
  headingDir = V3(std::cos(heading), std::sin(heading), 0.0f);
  rotation.z = heading;
  updateXform();
  if (getDock()) tickDocked(time, delta);
  else tickFree(time, delta);
}

void Satellite::tickDocked(double time, double delta) {
  const Dock* d = getDock();
  recoil.tick(time, delta);
  // The dock moves with its ship, so the target of the glide is renewed each tick before the glide
  // advances.
  dockFollow.to = d->position;
  dockFollow.tick(time, delta);
  const PlayerInfo* player = d->getOwner();
  const PlayerObject* ship = player ? PlayerObject::of(player) : nullptr;
  // The kick runs along the ship's heading, not the satellite's own, and is zero without an owner
  // or ship. A recoil of -8 puts the satellite 8 units behind its place on the dock.
  const V3 kick = ship ? ship->headingDir * recoil.value : V3();
  // Built afresh from the glide's value, which never includes the kick, so recoil cannot pile up
  // from tick to tick.
  position = dockFollow.value + kick;
  updateXform();
}

void Satellite::tickFree(double time, double delta) {
  // Skipped when a motion call or an earlier step already placed the satellite for this frame; a
  // second step would put it ahead of the other machines.
  if (!hasMovedThisFrame()) driftFor(delta);
  {
    // The scope stays open over the whole block because setMotion and expire send from inside it.
    ClientScope client;
    if (!client.bActive) {
      // Turned back only while moving out, so that one outside the field
      // that already heads inwards is not turned again.
      if (const GameWorld* gc = currentGameController()) {
        const GameWorld::Rect& r = gc->visibleRect;
        bool bBounced = false;
        // Each axis is tested alone, so a corner can turn both. Past the right edge, a drift of
        // (120, 50) becomes (-120, 50); next frame x is negative and the test fails even if the
        // satellite is still outside.
        if ((position.x < r.left && drift.x < 0.0f) || (position.x > r.right && drift.x > 0.0f)) {
          drift.x = -drift.x;
          bBounced = true;
        }
        if ((position.y > r.top && drift.y > 0.0f) || (position.y < r.bottom && drift.y < 0.0f)) {
          drift.y = -drift.y;
          bBounced = true;
        }
        if (bBounced) setMotion(position, drift);
      }
      lifeLeft -= delta;
      // Only machines that are not pure clients count the life down; clients learn of the end
      // through the expire call. The return skips the glow's tick for a dead satellite.
      if (lifeLeft < 0.0) {
        expire();
        bDead = true;
        return;
      }
    }
  }
  ServerScope server;
  if (!server.bActive) corona.tick(time, delta);
}

void Satellite::render() {
  if (!getDock()) {
    // The glow is placed at drawing time, so it matches wherever ticks or motion calls last left
    // the satellite.
    corona.position = position;
    corona.updateXform();
    corona.render();
  }
  GameObject::render();
}

void Satellite::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  // The double passes through a float and is assigned back when writing too, so the sender's own
  // value is cut to float precision as well.
  float t = float(timeInState);
  packet.doFloat16(&t);
  timeInState = double(t);
  QelBase* d = dock.get();
  packet.doPointer2(&d);
  // Only a successful read touches the link. A null reference is valid and means undocked, so it
  // clears the dock.
  if (!packet.isWriting() && !packet.hasError()) {
    if (d && !dynamic_cast<Dock*>(d))
      packet.failRead(u"a satellite's dock of another class");
    else
      dock.set(d);
  }
  dockFollow.netSerializeState(packet);
  packet.doFloat16(&drift.x);
  packet.doFloat16(&drift.y);
  drift.z = 0.0f;
}

void Satellite::local_spawn(V3 point) {
  position = V3(point.x, point.y, 0.0f);
  updateXform();
  NetRole* role = THEROLE;
  if (!role) return;
  // All machines must make these draws in the same number and order, or their generators part. A
  // spread of 0 in quadrant 1 gives 11.25 + 90 = 101.25 degrees, so the drift never runs along an
  // axis.
  const float spread = role->netRandom.getF(SF::kPi / 8.0f);
  const auto quadrant = float(role->netRandom.getI(4));
  const float angle = spread + SF::kPi / 16.0f + quadrant * (SF::kPi / 2.0f);
  const float speed = role->netRandom.getF(100.0f) + 100.0f;
  drift = V3(std::cos(angle) * speed, std::sin(angle) * speed, 0.0f);
}

bool Satellite::hasMovedThisFrame() const {
  const int32_t frame = SF::currentFrame();
  // Without an engine the frame is -1, which equals the stamps' starting value; the range test
  // keeps that from counting as moved.
  return frame >= 0 && (motionFrame == frame || driftFrame == frame);
}

void Satellite::driftFor(double delta) {
  position = position + drift * float(delta);
  updateXform();
  driftFrame = SF::currentFrame();
}

void Satellite::local_install(QelBase* newDock) {
  auto* d = dynamic_cast<Dock*>(newDock);
  // Null is a legal argument and means release; only an object that is not a Dock is turned down,
  // before anything changes.
  if (newDock && !d) {
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"a satellite installed on no dock");
    return;
  }
  if (d) {
    // The server catches a satellite after its free step of the frame; a
    // client told of the catch before that step takes it first, so that the
    // glide starts from the same point on every side.
    if (!getDock() && !hasMovedThisFrame())
      if (const NetRole* role = THEROLE) driftFor(role->timeStep);
    dock.set(d);
    local_setPlayerOwner(d->getOwner());
    // The glide onto the dock starts where the satellite was caught.
    dockFollow.from = position;
    dockFollow.to = position;
    dockFollow.value = position;
    dockFollow.t = 0.0f;
    SF::playAt(u"satelliteInstall", position);
    return;
  }
  // Thrown away from the ship that let it go, within 11.25 degrees.
  const auto* player = dynamic_cast<const PlayerInfo*>(playerOwner.get());
  const PlayerObject* ship = player ? PlayerObject::of(player) : nullptr;
  dock.set(nullptr);
  // The server decides the drift and sends it, even inside a call that every
  // side runs.
  ClientScope client;
  if (!client.bActive) {
    const V3 from = ship ? ship->position : V3();
    // Without a ship the throw points away from the origin. For a satellite straight above its
    // ship the base is 90 degrees, and a draw of 0.25 gives 90 + 5.625 - 11.25 = 84.375.
    const float away = std::atan2(position.y - from.y, position.x - from.x);
    const float angle = away + gameRandomFloat() * SF::kPi / 8.0f - SF::kPi / 16.0f;
    const float speed = gameRandomFloat() * 100.0f + 100.0f;
    setMotion(position, V3(std::cos(angle) * speed, std::sin(angle) * speed, 0.0f));
  }
  lifeLeft = kLifeWhenFree;
  local_setPlayerOwner(nullptr);
}

void Satellite::local_setMotion(V3 point, V3 velocity) {
  // The stamp makes tickFree skip its own step for the rest of this frame.
  motionFrame = SF::currentFrame();
  position = V3(point.x, point.y, 0.0f);
  updateXform();
  drift = V3(velocity.x, velocity.y, 0.0f);
}

void Satellite::local_setAim(float offset, float rate) {
  recoil.rate = rate;
  // The jump comes before the new target, so the value eases from the offset back to 0.
  recoil.set(offset);
  recoil.setTarget(0.0f, rate);
}

void Satellite::local_expire() {
  ServerScope server;
  if (server.bActive) return;
  if (GameWorld* gc = currentGameController(); gc && gc->effectLayer) {
    // At detail 0 only the ring is left out; the flash and the sound remain.
    if (EffectHooks::detail() >= 1)
      gc->effectLayer->addChild(new MeshRenderable(EffectRules::findQuad(u"ringC:0"), SF::kRingRepeats, position,
                                                   kGlowColour, SF::kRingRadius, SF::kRingLag, SF::kRingRate));
    gc->effectLayer->addChild(new FlashEffect(position, kGlowColour, SF::kFlashRate, SF::kFlashSize));
  }
  SF::playAt(u"negativeBeep", position);
}

Satellite* Satellite::createByType(int32_t type) {
  switch (type) {
    case 0: return new SatelliteMicrogun();
    case 1: return new SatelliteFlamethrower();
    case 2: return new SatelliteFlugun();
    case 3: return new SatelliteRocket();
    default: QEL_FATAL(u"Unknown Satellite type.");
  }
  return nullptr;
}

Satellite* Satellite::createSpawned(int32_t type, V3 point) {
  Satellite* satellite = createByType(type);
  // Registration precedes the spawn because spawn is a replicated call made on this very object.
  if (ReplicationRole::current) ReplicationRole::current->registerObject(satellite);
  satellite->spawn(point);
  return satellite;
}

void Satellite::spawn(V3 point) { RPC_Satellite_spawn::call(this, point); }
void Satellite::install(Dock* newDock) { RPC_Satellite_install::call(this, newDock); }
void Satellite::setMotion(V3 point, V3 velocity) { RPC_Satellite_setMotion::call(this, point, velocity); }
void Satellite::setAim(float offset, float rate) { RPC_Satellite_setAim::call(this, offset, rate); }
void Satellite::expire() { RPC_Satellite_expire::call(this); }
