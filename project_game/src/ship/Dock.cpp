/*
 * Keeps a dock at its place beside the owner's ship, carries the satellite installed in it, and
 * decides which satellites fit. Changes start in the senders at the end, whose calls are carried
 * out by the local_ bodies. A reference from a packet or a call is checked for its class before it
 * enters a link, and the unchecked casts in getSatellite and getOwner rest on that.
 */
#include "ship/Dock.h"

#include <cmath>

#include "engine/ResourceManager.h"
#include "net/NetRole.h"
#include "net/PointerPacket.h"
#include "object/ClientScope.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/ReplicationRole.h"
#include "ship/Satellite.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"
#include "rpc/DockRPCTable.h"

QEL_REGISTER_CLASS(Dock, Renderable, QEL_FACTORY(Dock));

namespace {

constexpr int32_t kDockGameSolo = 0;

// Reads a reference into the link when its object is of the class;
// otherwise the packet is corrupt and the link stays.
template <class T>
void doTypedRef(Packet& packet, TargetLink& link, const char16_t* what) {
  QelBase* object = link.get();
  packet.doPointer2(&object);
  // After a failed read the object is not to be relied on, so the link keeps its old target. A
  // null object passes the check below and empties the link.
  if (packet.isWriting() || packet.hasError()) return;
  if (object && !dynamic_cast<T*>(object)) {
    packet.failRead(what);
    return;
  }
  link.set(object);
}

void reject(const char16_t* what) {
  if (ReplicationRole::current) ReplicationRole::current->rejectCall(what);
}

} // namespace

Dock::Dock() {
  if (qelCore && qelCore->pResourceManager) skinFamily = qelCore->pResourceManager->find(false, u"dock");
  bHidden = true;
}

Dock::~Dock() {
  // The link is emptied before the release, so that it never points at a satellite the release has
  // freed.
  if (QelBase* s = satellite.get()) {
    satellite.set(nullptr);
    s->release();
  }
}

Satellite* Dock::getSatellite() const { return static_cast<Satellite*>(satellite.get()); }
PlayerInfo* Dock::getOwner() const { return static_cast<PlayerInfo*>(owner.get()); }

void Dock::tick(double time, double delta) {
  QelBase::tick(time, delta);
  const PlayerInfo* player = getOwner();
  if (const PlayerObject* ship = player ? PlayerObject::of(player) : nullptr) {
    const GameWorld* gc = currentGameController();
    // The same heading as in PlayerObject::placeShip, so docks and ship turn together. At a
    // heading of pi/2 the offset (-20, 50) becomes (-50, -20): left of the ship and a little
    // behind it.
    const float h = gc ? gc->backgroundDirection.value : ship->heading;
    const float c = std::cos(h), s = std::sin(h);
    // Built on netPosition, not position, so the ship's heading kick does not carry the docks
    // along.
    position = ship->netPosition + V3(offset.x * c - offset.y * s, offset.x * s + offset.y * c, offset.z);
    updateXform();
  }
  if (highlight == HIGHLIGHT_TARGET) {
    rotation.z += float(delta) * kTargetSpin;
    updateXform();
  }
  if (Satellite* sat = getSatellite()) {
    sat->tick(time, delta);
    if (sat->bDead) {
      satellite.set(nullptr);
      sat->release();
    }
  }
}

void Dock::render() {
  Renderable::render();
  if (Satellite* sat = getSatellite()) sat->render();
}

void Dock::netSerializeState(Packet& packet) {
  QelBase::netSerializeState(packet);
  // Reading and writing share these calls, so their order is the packet's layout and must be the
  // same on both ends.
  packet.doVarInt(&acceptedKind);
  doTypedRef<PlayerInfo>(packet, owner, u"a dock's owner that is no player record");
  doTypedRef<Dock>(packet, innerDock, u"an inner dock that is no dock");
  packet.doFloat16(&offset.x);
  packet.doFloat16(&offset.y);
  offset.z = 0.0f;
  doTypedRef<Satellite>(packet, satellite, u"a dock's satellite that is no satellite");
  packet.doVarInt(&highlight);
  packet.doBoolean(&bLocked);
}

void Dock::netSerializeExtra(bool, PointerPacket& packet) {
  packet.doKnownObject(this);
  doTypedRef<Satellite>(packet, satellite, u"a saved dock's satellite that is no satellite");
}

bool Dock::acceptsKindOf(const QelBase* candidate) const {
  const auto* s = dynamic_cast<const Satellite*>(candidate);
  return s && s->dockKind == acceptedKind;
}

void Dock::local_setParameters(int32_t kind, QelBase* newOwner, QelBase* newInnerDock, V3 newOffset) {
  // Both references are checked before the first assignment, so a rejected call leaves the dock
  // unchanged. Null is accepted for either.
  if ((newOwner && !dynamic_cast<PlayerInfo*>(newOwner)) || (newInnerDock && !dynamic_cast<Dock*>(newInnerDock))) {
    reject(u"a dock's owner or inner dock of another class");
    return;
  }
  acceptedKind = kind;
  owner.set(newOwner);
  innerDock.set(newInnerDock);
  offset = V3(newOffset.x, newOffset.y, 0.0f);
}

void Dock::local_setSatellite(QelBase* newSatellite) {
  // Null is a valid argument that only takes the old satellite out, as when the ship is destroyed.
  // An object of another class also casts to null, so the next line tells the two apart.
  auto* incoming = dynamic_cast<Satellite*>(newSatellite);
  if (newSatellite && !incoming) {
    reject(u"a dock given no satellite");
    return;
  }
  GameWorld* gc = currentGameController();
  // Must come before the link is set, since getSatellite reads that link and the old satellite
  // would otherwise not get back into the layer.
  if (Satellite* old = getSatellite()) {
    old->install(nullptr);
    if (gc && gc->satelliteLayer) gc->satelliteLayer->sendAddChild(old);
  }
  satellite.set(incoming);
  if (!incoming) return;
  if (gc && gc->satelliteLayer) gc->satelliteLayer->sendRemoveChild(incoming);
  incoming->install(this);
  // A satellite of no kind (one a peer made of the base class) has no name
  // to show and no tally to count.
  if (!incoming->hasKnownType()) return;
  // The kind checked above is also the index into the progress tally below.
  if (PlayerInfo* player = getOwner()) player->giveBonus(kSatelliteBonus, incoming->satelliteType);
  ClientScope client;
  const auto* role = dynamic_cast<const NetRole*>(ReplicationRole::current);
  const int32_t game = role ? role->gameType : kDockGameSolo;
  if (!client.bActive && game == kDockGameSolo && gc)
    MissionProgress::countOne(gc->progress.satellites[incoming->satelliteType]);
}

void Dock::local_setFlag(bool bFlag) { bLocked = bFlag; }

void Dock::setParameters(int32_t kind, PlayerInfo* newOwner, Dock* newInnerDock, V3 newOffset) {
  RPC_Dock_setParameters::call(this, kind, newOwner, newInnerDock, newOffset);
}
void Dock::setSatellite(GameObject* newSatellite) { RPC_Dock_setSatellite::call(this, newSatellite); }
void Dock::setFlag(bool bFlag) { RPC_Dock_setFlag::call(this, bFlag); }

bool Dock::isFreeFor(const QelBase* candidate) const {
  if (bLocked || satellite.get() || !acceptsKindOf(candidate)) return false;
  // The inner dock is asked anew each time: if it loses its satellite, an empty outer dock closes
  // again.
  const auto* inner = dynamic_cast<const Dock*>(innerDock.get());
  return !inner || inner->satellite.get();
}
