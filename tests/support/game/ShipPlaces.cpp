#include "support/game/ShipPlaces.h"

#include "net/NetRole.h"
#include "ship/Satellite.h"
#include "support/net/RunAsRole.h"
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
  }
  for (const auto& [uid, object] : client.objectMap) {
    auto* follower = dynamic_cast<Renderable*>(object);
    const auto* original = dynamic_cast<const Renderable*>(server.lookupObject(uid));
    if (!follower || !original || !followsShip(follower)) continue;
    followers.push_back({follower, follower->position, follower->rotation});
    place(client, *follower, original->position, original->rotation);
  }
}

ShipPlaces::~ShipPlaces() {
  for (const Place& p : kept) place(client, *p.ship, p.position, p.rotation, p.netPosition, p.heading);
  for (const Follower& f : followers) place(client, *f.object, f.position, f.rotation);
}

std::shared_ptr<void> ShipPlaces::aside(NetRole& server, NetRole& client) {
  return std::make_shared<ShipPlaces>(server, client);
}
