#include "support/game/ShipPlaces.h"

#include "net/NetRole.h"
#include "support/net/RunAsRole.h"
#include "world/PlayerObject.h"

namespace {

void place(NetRole& role, PlayerObject& ship, V3 position, V3 rotation, V3 netPosition, float heading) {
  ship.position = position;
  ship.rotation = rotation;
  ship.netPosition = netPosition;
  ship.heading = heading;
  runAsRole(role, [&] { ship.updateXform(); });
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
}

ShipPlaces::~ShipPlaces() {
  for (const Place& p : kept) place(client, *p.ship, p.position, p.rotation, p.netPosition, p.heading);
}

std::shared_ptr<void> ShipPlaces::aside(NetRole& server, NetRole& client) {
  return std::make_shared<ShipPlaces>(server, client);
}
