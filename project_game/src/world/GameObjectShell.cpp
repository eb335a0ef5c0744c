/*
 * Gives an object its owning player: attach passes the owner to the replicated setter, and the
 * call's body first checks the type of the record that arrived.
 */
#include "world/GameObjectShell.h"
#include "rpc/GameObjectShellRPCTable.h"

#include "object/ReplicationRole.h"
#include "world/PlayerInfo.h"

QEL_REGISTER_CLASS(GameObjectShell, GameObject, QEL_FACTORY(GameObjectShell));

void GameObjectShell::attach(PlayerInfo* owner) { setPlayerOwner(owner); }

void local_GameObjectShell_attach(GameObjectShell* target, QelBase* owner) {
  auto* player = dynamic_cast<PlayerInfo*>(owner);
  // A null owner passes this test and attaches nobody.
  if (owner && !player) {
    if (ReplicationRole::current) ReplicationRole::current->rejectCall(u"an object attached to no player record");
    return;
  }
  target->attach(player);
}
