#include "pickups/CollectibleAtom.h"

#include "object/ReplicationRole.h"
#include "rpc/CollectibleAtomRPCTable.h"
#include "world/PlayerInfo.h"

QEL_REGISTER_CLASS(CollectibleAtom, Collectible, QEL_FACTORY(CollectibleAtom));

void CollectibleAtom::spawn(V3 point, PlayerInfo* player) { RPC_CollectibleAtom_spawn::call(this, point, player); }

void CollectibleAtom::local_spawn(V3 point, QelBase* player) {
  position = V3(point.x, point.y, 0.0f);
  if (player) linkedObject.set(player);
  velocity = backwardDrift();
}

void CollectibleAtom::tick(double time, double delta) {
  Collectible::tick(time, delta);
  drift(velocity, delta);
}

void CollectibleAtom::netSerializeState(Packet& packet) {
  Collectible::netSerializeState(packet);
  serializeDrift(packet, velocity);
}

QelBase* CollectibleAtom::createSpawned(V3 point, PlayerInfo* player) {
  auto* atom = new CollectibleAtom();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(atom);
  atom->spawn(point, player);
  return atom;
}
