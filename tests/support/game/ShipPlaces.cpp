#include "support/game/ShipPlaces.h"

#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "ship/ShieldRing.h"
#include "ship/Satellite.h"
#include "support/net/RunAsRole.h"
#include "enemies/MorblingEnemy.h"
#include "pickups/CollectibleGravityBounce.h"
#include "world/Corona.h"
#include "world/GameObject.h"
#include "world/PlayerObject.h"
#include "world/ShipDock.h"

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
  return dynamic_cast<const ShipDock*>(o) || (satellite && satellite->getDock());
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
    auto* morbling = dynamic_cast<MorblingEnemy*>(object);
    const auto* original = dynamic_cast<const MorblingEnemy*>(server.lookupObject(uid));
    if (!morbling || !original) continue;
    pulses.push_back({morbling, morbling->scale});
    morbling->scale = original->scale;
  }
  for (const auto& [uid, object] : client.objectMap) {
    auto* pickup = dynamic_cast<Collectible*>(object);
    const auto* original = dynamic_cast<const Collectible*>(server.lookupObject(uid));
    if (!pickup || !original) continue;
    auto* falling = dynamic_cast<CollectibleGravityBounce*>(pickup);
    const auto* originalFalling = dynamic_cast<const CollectibleGravityBounce*>(original);
    pickups.push_back({pickup, pickup->position, pickup->rotation, falling ? falling->velocity : V3()});
    if (falling && originalFalling) falling->velocity = originalFalling->velocity;
    place(client, *pickup, original->position, original->rotation);
  }
  for (const auto& [uid, object] : client.objectMap) {
    auto* corona = dynamic_cast<Corona*>(object);
    const auto* original = dynamic_cast<const Corona*>(server.lookupObject(uid));
    if (!corona || !original) continue;
    coronas.push_back({corona, corona->fade.value, corona->fade.t, corona->sizeFactor});
    corona->fade.value = original->fade.value;
    corona->fade.t = original->fade.t;
    corona->sizeFactor = original->sizeFactor;
  }
}

ShipPlaces::~ShipPlaces() {
  for (const Place& p : kept) place(client, *p.ship, p.position, p.rotation, p.netPosition, p.heading);
  for (const Follower& f : followers) place(client, *f.object, f.position, f.rotation);
  for (const auto& [morbling, scale] : pulses) morbling->scale = scale;
  for (const Glow& g : coronas) {
    g.corona->fade.value = g.fade;
    g.corona->fade.t = g.progress;
    g.corona->sizeFactor = g.size;
  }
  for (const Pickup& p : pickups) {
    if (auto* falling = dynamic_cast<CollectibleGravityBounce*>(p.pickup)) falling->velocity = p.velocity;
    place(client, *p.pickup, p.position, p.rotation);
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
