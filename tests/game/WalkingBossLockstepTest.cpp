// The walking bosses' waves in lock step, from the build to the wave's end:
// a scripted pilot flies the client's ship, dodges the grenades, knives and
// droppings it can and fires at the nearest boss until its shots alone have
// worn every boss down. Wave 19 is the special forces alone, wave 89 both
// bosses at once. The replicated worlds agree field by field after every net
// tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/BossSpecialNeeds2.h"
#include "bosses/WalkingBossBody.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/ProfileData.h"

namespace WalkingBossLockstepTest {

namespace {

constexpr double kStep = 1.0 / 30;

std::vector<int32_t> bossUids(QelBase* layer) {
  std::vector<int32_t> uids;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* b = dynamic_cast<WalkingBossBody*>(it.get<QelBase>()); b && !b->bDead) uids.push_back(b->objectUID);
  return uids;
}

class WalkingBossLockstep : public ::testing::TestWithParam<int32_t> {};

TEST_P(WalkingBossLockstep, ThePilotsShotsWinTheWaveAlikeOnBothSides) {
  const int32_t wave = GetParam();
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = kStep});
  h.profile().startChapter = 1;
  h.start();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  GameWorld* server = h.serverRoot()->getGameWorld();
  // Lives enough that the game does not end while the pilot learns the fight.
  h.asServer([&] {
    firstPlayer(h.serverRoot())->setLives(99);
    h.serverRoot()->getGameController()->setWave(wave);
  });
  WavePilot pilot(h);
  std::vector<int32_t> uids;
  const size_t count = wave == 89 ? 2u : 1u;
  ASSERT_TRUE(pilot.flyUntil([&] { return (uids = bossUids(server->enemyLayer)).size() == count; }, int(20 / kStep)))
      << h.firstDifference.describe();
  const bool killed = pilot.flyUntil(
      [&] {
        for (int32_t uid : uids)
          if (h.onServer<WalkingBossBody>(uid)) return false;
        return true;
      },
      int(600 / kStep));
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  std::string left;
  for (int32_t uid : uids)
    if (auto* b = h.onServer<WalkingBossBody>(uid))
      left += " " + std::string(dynamic_cast<BossSpecialNeeds2*>(b) ? "needs" : "forces") + " " + std::to_string(b->health) + " lives " +
              std::to_string(firstPlayer(h.serverRoot())->lives);
  ASSERT_TRUE(killed) << "health left:" << left;
  const bool done = pilot.flyUntil([&] { return server->state == GameWorld::GAMESTATE_WAVE_DONE; }, int(20 / kStep));
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  EXPECT_TRUE(done) << "state " << server->state;
  EXPECT_EQ(server->waveStats.enemiesKilled, int32_t(count));
  EXPECT_EQ(h.netRandomState(0).index, h.netRandomState(GameSessionHarness::SERVER).index);
}

INSTANTIATE_TEST_SUITE_P(Waves, WalkingBossLockstep, ::testing::Values(19, 89),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           return "Wave" + std::to_string(info.param);
                         });

}  // namespace

}  // namespace WalkingBossLockstepTest
