#include "support/game/ShipInPlay.h"

#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

namespace {

// Every ship of the side's player records, or of those that have one.
template <class F>
void forEachShip(MyRootObject* root, F&& f) {
  QelBase* list = root ? root->playerInfoList.get() : nullptr;
  if (!list) return;
  for (ChildIterator it(list, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* player = dynamic_cast<PlayerInfo*>(it.get<QelBase>());
    if (PlayerObject* ship = player ? player->getShip() : nullptr) f(*ship);
  }
}

bool allInPlay(MyRootObject* root) {
  bool bAll = true;
  forEachShip(root, [&](PlayerObject& ship) { bAll = bAll && ship.state == PlayerObject::STATE_IN_PLAY; });
  return bAll;
}

}  // namespace

bool putShipsInPlay(GameSessionHarness& h, int maxFrames) {
  h.asServer([&] {
    forEachShip(h.serverRoot(), [](PlayerObject& ship) {
      for (ChildIterator it(&ship.hitSpheres, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
        if (auto* sphere = dynamic_cast<HitSphere*>(it.get<QelBase>())) sphere->setEnabled(true);
      ship.gotoState(PlayerObject::STATE_IN_PLAY, 0.0);
    });
  });
  return h.runUntil(
             [&] {
               for (int i = 0; i < h.clientCount(); ++i)
                 if (!allInPlay(h.clientRoot(i))) return false;
               return true;
             },
             maxFrames) &&
         !h.firstDifference;
}
