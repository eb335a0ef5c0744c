#include "support/game/ShipPlaces.h"

#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "ship/ShieldRing.h"
#include "ship/Satellite.h"
#include "support/net/RunAsRole.h"
#include "enemies/MorblingEnemy.h"
#include "pickups/Collectible.h"
#include "world/GameObject.h"
#include "ship/PlayerObject.h"
#include "ship/Dock.h"

namespace {

void place(NetRole& role, PlayerObject& ship, V3 position, V3 rotation, V3 netPosition, float heading) {
  ship.position = position;
  ship.rotation = rotation;
  ship.netPosition = netPosition;
  ship.heading = heading;
  runAsRole(role, [&] { ship.updateXform(); });
}

void place(NetRole& role, Renderable& object, V3 position, V3 rotation) {
  object.position = position;
  object.rotation = rotation;
  runAsRole(role, [&] { object.updateXform(); });
}

// A dock, or a satellite on one: it stands where its machine's ship is.
bool followsShip(const QelBase* o) {
  const auto* satellite = dynamic_cast<const Satellite*>(o);
  return dynamic_cast<const Dock*>(o) || (satellite && satellite->getDock());
}

}  // namespace

ShipPlaces::ShipPlaces(NetRole& server, NetRole& client_) : client(client_) {
  for (const auto& [uid, object] : client.objectMap) {
    auto* ship = dynamic_cast<PlayerObject*>(object);
    const auto* original = dynamic_cast<const PlayerObject*>(server.lookupObject(uid));
    if (!ship || !original) continue;
    kept.push_back({ship, ship->position, ship->rotation, ship->netPosition, ship->heading});
    place(client, *ship, original->position, original->rotation, original->netPosition, original->heading);
    keepAttachmentPlaces(server, *ship);
  }
  for (const auto& [uid, object] : client.objectMap) {
    auto* follower = dynamic_cast<Renderable*>(object);
    const auto* original = dynamic_cast<const Renderable*>(server.lookupObject(uid));
    if (!follower || !original || !followsShip(follower)) continue;
    followers.push_back({follower, follower->position, follower->rotation});
    place(client, *follower, original->position, original->rotation);
  }
  for (const auto& [uid, object] : client.objectMap) {
    auto* own = dynamic_cast<Renderable*>(object);
    const auto* original = dynamic_cast<const Renderable*>(server.lookupObject(uid));
    const bool bPulse = dynamic_cast<MorblingEnemy*>(object), bSpin = dynamic_cast<Collectible*>(object);
    if (!own || !original || (!bPulse && !bSpin)) continue;
    ownLooks.push_back({own, own->scale, own->rotation});
    if (bPulse) own->scale = original->scale;
    if (bSpin) own->rotation = original->rotation;
  }
}

ShipPlaces::~ShipPlaces() {
  for (const Place& p : kept) place(client, *p.ship, p.position, p.rotation, p.netPosition, p.heading);
  for (const Follower& f : followers) place(client, *f.object, f.position, f.rotation);
  for (const OwnLook& look : ownLooks) {
    look.object->scale = look.scale;
    look.object->rotation = look.rotation;
  }
  for (const auto& [attachment, look] : keptAttachments) {
    attachment->position = look.position;
    attachment->color = look.color;
    if (auto* ring = dynamic_cast<ShieldRing*>(attachment)) ring->timeLeft = look.timeLeft;
    runAsRole(client, [&] { attachment->updateXform(); });
  }
}

void ShipPlaces::keepAttachmentPlaces(NetRole& server, PlayerObject& ship) {
  QelBase* holder = ship.attachments.get();
  if (!holder) return;
  for (ChildIterator it(holder, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* attachment = dynamic_cast<GameObject*>(it.get<QelBase>());
    const auto* original = attachment ? dynamic_cast<const GameObject*>(server.lookupObject(attachment->objectUID)) : nullptr;
    if (!original) continue;
    auto* ring = dynamic_cast<ShieldRing*>(attachment);
    const auto* originalRing = dynamic_cast<const ShieldRing*>(original);
    keptAttachments.emplace_back(attachment, Look{attachment->position, attachment->color, ring ? ring->timeLeft : 0.0});
    attachment->position = original->position;
    attachment->color = original->color;
    if (ring && originalRing) ring->timeLeft = originalRing->timeLeft;
    runAsRole(client, [&] { attachment->updateXform(); });
  }
}

std::shared_ptr<void> ShipPlaces::aside(NetRole& server, NetRole& client) {
  return std::make_shared<ShipPlaces>(server, client);
}
