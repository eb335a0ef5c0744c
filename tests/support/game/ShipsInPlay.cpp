/*
 * Runs the session until one check finds the ships in play on the server and on all clients
 * together. Each check starts again from the server, so a side that passed earlier must still
 * pass.
 */
#include "support/game/ShipsInPlay.h"

#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"

namespace {

bool shipsInPlay(const MyRootObject* root, bool bShieldGone) {
  const QelBase* list = root ? root->getPlayerInfoList() : nullptr;
  // An empty list has to fail here, as the loop below would let it pass.
  if (!list || !list->pFirstChild) return false;
  for (ChildIterator it(const_cast<QelBase*>(list), CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* record = dynamic_cast<PlayerInfo*>(it.get<QelBase>());
    const PlayerObject* ship = record ? PlayerObject::of(record) : nullptr;
    // One record without a ship fails the whole root.
    if (!ship || ship->state != PlayerObject::STATE_IN_PLAY || (bShieldGone && ship->isShielded())) return false;
  }
  return true;
}

}  // namespace

bool runUntilShipsInPlay(GameSessionHarness& h, bool bShieldGone, int maxFrames) {
  return h.runUntil(
      [&] {
        if (!shipsInPlay(h.serverRoot(), bShieldGone)) return false;
        for (int i = 0; i < h.clientCount(); ++i)
          if (!shipsInPlay(h.clientRoot(i), bShieldGone)) return false;
        return true;
      },
      maxFrames);
}
