#include "pickups/CollectibleAtom.h"

#include "object/ReplicationRole.h"
#include "rpc/CollectibleAtomRPCTable.h"
#include "world/PlayerInfo.h"

QEL_REGISTER_CLASS(CollectibleAtom, Collectible, QEL_FACTORY(CollectibleAtom));

void CollectibleAtom::spawn(V3 point, PlayerInfo* player) { RPC_CollectibleAtom_spawn::call(this, point, player); }

void CollectibleAtom::local_spawn(V3 point, QelBase* player) {
  position = V3(point.x, point.y, 0.0f);
  if (player) linkedObject.set(player);
}

QelBase* CollectibleAtom::createSpawned(V3 point, PlayerInfo* player) {
  auto* atom = new CollectibleAtom();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(atom);
  atom->spawn(point, player);
  return atom;
}
