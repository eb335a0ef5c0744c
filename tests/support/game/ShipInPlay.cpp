/*
 * Forces the ships into play on the server, then waits for the clients to catch up. The server
 * pass counts the ships it changed; the wait reads only the client roots, so the new state has to
 * reach them through the frames that runUntil runs.
 */
#include "support/game/ShipInPlay.h"

#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

namespace {

// Every ship of the side's player records; how many.
template <class F>
int forEachShip(MyRootObject* root, F&& f) {
  int n = 0;
  QelBase* list = root ? root->getPlayerInfoList() : nullptr;
  if (!list) return 0;
  for (ChildIterator it(list); !it.bAtEnd; it.step()) {
    auto* player = dynamic_cast<PlayerInfo*>(it.get<QelBase>());
    if (PlayerObject* ship = player ? player->getShip() : nullptr) {
      f(*ship);
      ++n;
    }
  }
  return n;
}

// A root without a list or without ships gives true, as nothing clears bAll.
bool allInPlay(MyRootObject* root) {
  bool bAll = true;
  forEachShip(root, [&](PlayerObject& ship) { bAll = bAll && ship.state == PlayerObject::STATE_IN_PLAY; });
  return bAll;
}

}  // namespace

bool putShipsInPlay(GameSessionHarness& h, int maxFrames) {
  int ships = 0;
  h.asServer([&] {
    ships = forEachShip(h.serverRoot(), [](PlayerObject& ship) {
      for (ChildIterator it(&ship.hitSpheres, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
        if (auto* sphere = dynamic_cast<HitSphere*>(it.get<QelBase>())) sphere->setEnabled(true);
      ship.gotoState(PlayerObject::STATE_IN_PLAY, 0.0);
    });
  });
  // Without this return the wait could succeed at once, since clients that have no ships pass
  // allInPlay too.
  if (ships == 0) return false;
  return h.runUntil(
             [&] {
               for (int i = 0; i < h.clientCount(); ++i)
                 if (!allInPlay(h.clientRoot(i))) return false;
               return true;
             },
             maxFrames) &&
         !h.firstDifference;
}
