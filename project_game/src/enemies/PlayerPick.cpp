#include "enemies/PlayerPick.h"

#include <vector>

#include "base/GameRandom.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "world/GameServices.h"
#include "world/PlayerInfo.h"

namespace PlayerPickFile {

// The shown players with a ship, or every player, hidden ones included (as
// the session root counts them).
std::vector<PlayerInfo*> players(QelBase* list, bool bWithShip) {
  std::vector<PlayerInfo*> out;
  for (ChildIterator it(list, bWithShip ? 0u : uint32_t(CHILD_INCLUDE_HIDDEN)); !it.bAtEnd; it.step())
    if (auto* player = dynamic_cast<PlayerInfo*>(it.get<QelBase>()); player && (!bWithShip || player->getShip()))
      out.push_back(player);
  return out;
}

}  // namespace PlayerPickFile

PlayerInfo* PlayerPick::withShip() {
  QelBase* list = GameServices::get().playerInfoList();
  if (!list) return nullptr;
  const std::vector<PlayerInfo*> found = PlayerPickFile::players(list, true);
  if (found.empty()) return nullptr;
  return found[gameRandomNext() % uint32_t(found.size())];
}

PlayerInfo* PlayerPick::synchronised() {
  QelBase* list = GameServices::get().playerInfoList();
  const uint32_t n = list ? uint32_t(list->getChildCount()) : 0;
  if (n == 0 || !THEROLE) return nullptr;
  const uint32_t i = THEROLE->netRandom.getI(n);
  const std::vector<PlayerInfo*> found = PlayerPickFile::players(list, false);
  return i < found.size() ? found[i] : nullptr;
}
