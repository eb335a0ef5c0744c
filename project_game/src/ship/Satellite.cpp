#include "ship/Satellite.h"

#include <cmath>
#include <numbers>

#include "audio/Sound.h"
#include "base/ErrorManager.h"
#include "base/GameRandom.h"
#include "engine/ResourceManager.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "ship/Dock.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"
#include "rpc/DockRPCTable.h"

QEL_REGISTER_CLASS(Satellite, GameObject, QEL_FACTORY(Satellite));

Dock* Satellite::getDock() const { return static_cast<Dock*>(dock.get()); }

void Satellite::tick(double time, double delta) {
  GameObject::tick(time, delta);
  if (const Dock* d = getDock()) {
    position = d->position;
  } else {
    position = position + drift * float(delta);
  }
  updateXform();
}

void Satellite::netSerializeState(Packet& packet) {
  GameObject::netSerializeState(packet);
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  float t = float(timeInState);
  packet.doFloat16(&t);
  timeInState = double(t);
  QelBase* d = dock.get();
  packet.doPointer2(&d);
  if (!packet.isWriting() && !packet.hasError()) {
    if (d && !dynamic_cast<Dock*>(d))
      packet.failRead(u"a satellite's dock of another class");
    else
      dock.set(d);
  }
  packet.doFloat16(&drift.x);
  packet.doFloat16(&drift.y);
  drift.z = 0.0f;
}

void Satellite::local_install(QelBase* newDock) {
  auto* d = dynamic_cast<Dock*>(newDock);
  if (newDock && !d) {
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"a satellite installed on no dock");
    return;
  }
  if (d) {
    dock.set(d);
    local_setPlayerOwner(d->getOwner());
    auto* sound = qelCore && qelCore->pResourceManager
                      ? dynamic_cast<Sound*>(qelCore->pResourceManager->find(false, u"satelliteInstall"))
                      : nullptr;
    if (sound) playSoundAt(sound, position, 0.0f, 0.0f);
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
    const float pi = std::numbers::pi_v<float>;
    const float angle = std::atan2(position.y - from.y, position.x - from.x) + gameRandomFloat() * pi / 8.0f - pi / 16.0f;
    const float speed = gameRandomFloat() * 100.0f + 100.0f;
    setMotion(position, V3(std::cos(angle) * speed, std::sin(angle) * speed, 0.0f));
  }
  lifeLeft = kLifeWhenFree;
  local_setPlayerOwner(nullptr);
}

void Satellite::local_setMotion(V3 point, V3 velocity) {
  position = V3(point.x, point.y, 0.0f);
  updateXform();
  drift = V3(velocity.x, velocity.y, 0.0f);
}

void Satellite::local_spawn(V3 point) {
  position = V3(point.x, point.y, 0.0f);
  drift = V3();
  // Every satellite released into the world is a gun satellite; the copies
  // learn it here, since the replicated state does not carry it.
  dockKind = kGunDockKind;
  updateXform();
}

Satellite* Satellite::createByType(int32_t type) {
  if (type < 0 || type >= kTypes) QEL_FATAL(u"Unknown Satellite type.");
  auto* satellite = new Satellite();
  satellite->satelliteType = type;
  satellite->dockKind = kGunDockKind;
  return satellite;
}

Satellite* Satellite::createSpawned(int32_t type, V3 point) {
  Satellite* satellite = createByType(type);
  if (ReplicationRole::current) ReplicationRole::current->registerObject(satellite);
  satellite->spawn(point);
  return satellite;
}

void Satellite::install(Dock* newDock) { RPC_Satellite_install::call(this, newDock); }
void Satellite::setMotion(V3 point, V3 velocity) { RPC_Satellite_setMotion::call(this, point, velocity); }
void Satellite::spawn(V3 point) { RPC_Satellite_spawn::call(this, point); }
