/*
 * Turns one random number into a player: an index is drawn over the list's child count, then
 * looked up among the children that really are a PlayerInfo. The two draws differ in their
 * generator, and synchronised also needs a role. A missing or empty list returns before anything
 * is drawn.
 */
#include "enemies/PlayerPick.h"

#include <vector>

#include "base/GameRandom.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "world/GameServices.h"
#include "world/PlayerInfo.h"

namespace PlayerPickFile {

// Every player, hidden ones included (as the session root counts them).
std::vector<PlayerInfo*> players(QelBase* list) {
  std::vector<PlayerInfo*> out;
  for (ChildIterator it(list, uint32_t(CHILD_INCLUDE_HIDDEN)); !it.bAtEnd; it.step())
    if (auto* player = dynamic_cast<PlayerInfo*>(it.get<QelBase>())) out.push_back(player);
  return out;
}

}  // namespace PlayerPickFile

PlayerInfo* PlayerPick::synchronised() {
  QelBase* list = GameServices::get().playerInfoList();
  const uint32_t n = list ? uint32_t(list->getChildCount()) : 0;
  if (n == 0 || !THEROLE) return nullptr;
  const uint32_t i = THEROLE->netRandom.getI(n);
  const std::vector<PlayerInfo*> found = PlayerPickFile::players(list);
  // A count of 4 with 3 players found makes index 3 give null, so callers must expect no player.
  return i < found.size() ? found[i] : nullptr;
}

PlayerInfo* PlayerPick::local() {
  QelBase* list = GameServices::get().playerInfoList();
  const uint32_t n = list ? uint32_t(list->getChildCount()) : 0;
  if (n == 0) return nullptr;
  const uint32_t i = gameRandomNext() % n;
  const std::vector<PlayerInfo*> found = PlayerPickFile::players(list);
  return i < found.size() ? found[i] : nullptr;
}
