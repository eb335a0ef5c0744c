// The generator-held clusters of wave 93: the build's census, the grid and
// the corners that step 50 lower each time, nothing in play after the build,
// the four releases of a cluster 0.25 s apart, and a wave that stays open
// while a generator still holds a member.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "enemies/EnemyGenerator.h"
#include "enemies/MorbletEggLayer.h"
#include "nav/NavGotoBezier.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "support/game/WavePilot.h"
#include "world/GameWorld.h"
#include "world/ProfileData.h"

namespace WaveClassic2x2ETest {

constexpr int32_t kWave = 93;

TEST(WaveClassic2x2E, TheBuildIsAlikeOnBothSidesWithTwelveGeneratorsAndTheirEggLayers) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  WaveBuild::expectBuildCounts(WaveCensus::build(h, kWave), {{"register EnemyGenerator ", 12},
                                                             {"register MorbletEggLayer ", 48},
                                                             // The builder's own objects.
                                                             {"register EnemyGenerator |register MorbletEggLayer |"
                                                              "register NavGotoBezier |register NavPoint |"
                                                              "register NavDelay ",
                                                              492},
                                                             {"call RPC_EnemyGenerator_addMember", 48},
                                                             {"draw ", 96}});
  EXPECT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
}

TEST(WaveClassic2x2E, ItsClustersCentreAt204And84AndEachCornerLies50BelowTheOneBefore) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  WaveBuild::onServer(h, kWave, [&](GameController& gc) {
    EXPECT_TRUE(WavePilot::enemiesInPlay(gc).empty()) << "every member waits in its generator";
    const auto generators = WaveBuild::childrenOf<EnemyGenerator>(gc.enemyLayer);
    ASSERT_EQ(generators.size(), 12u);
    std::set<float> rows;
    for (EnemyGenerator* g : generators) {
      const auto members = WaveBuild::childrenOf<MorbletEggLayer>(g->reserveContainer.get());
      ASSERT_EQ(members.size(), 4u);
      V3 firstStart;
      WaveBuild::childrenOf<NavGotoBezier>(members[0]->navigator)[0]->path.getVertex(0, &firstStart, nullptr);
      for (size_t k = 0; k < members.size(); ++k) {
        MorbletEggLayer* m = members[k];
        NavGotoBezier* entry = WaveBuild::childrenOf<NavGotoBezier>(m->navigator)[0];
        V3 start, centre;
        entry->path.getVertex(0, &start, nullptr);
        entry->path.getVertex(1, &centre, nullptr);
        EXPECT_EQ(start, firstStart) << "one start point for the cluster";
        EXPECT_EQ(std::fabs(start.x), 440.0f);
        EXPECT_EQ(start.y, -276.0f);
        rows.insert(centre.y);
        const auto corners = WaveBuild::childrenOf<NavPoint>(m->navigator);
        ASSERT_EQ(corners.size(), 4u);
        // Members 0 and 2 end their round on the same side of the square
        // as they began it: 150 lower (16-bit floats: within their step of
        // 0.125 at these heights).
        if (k % 2 == 0) {
          EXPECT_NEAR(corners[0]->position.y - corners[3]->position.y, 150.0f, 0.25);
        }
        for (int c = 0; c < 4; ++c) {
          EXPECT_NEAR(std::fabs(corners[c]->position.x - centre.x), 29.698484f, 0.25);
          EXPECT_NEAR(std::fabs(corners[c]->position.y + 50.0f * float(c) - centre.y), 29.698484f, 0.25);
        }
      }
      // Member 0's first corner is the upper left one (3 pi / 4).
      V3 centre;
      WaveBuild::childrenOf<NavGotoBezier>(members[0]->navigator)[0]->path.getVertex(1, &centre, nullptr);
      const NavPoint* first = WaveBuild::childrenOf<NavPoint>(members[0]->navigator)[0];
      EXPECT_LT(first->position.x, centre.x);
      EXPECT_GT(first->position.y, centre.y);
    }
    EXPECT_EQ(rows, (std::set<float>{204.0f, 84.0f}));
  });
}

TEST(WaveClassic2x2E, AClusterReleasesAQuarterSecondApartAndTheWaveStaysOpenWhileMembersWait) {
  // A step that divides the interval exactly, so that each release falls on
  // the frame its interval ends.
  const double step = 1.0 / 64;
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = step});
  h.profile().startChapter = 1;
  h.start();
  GameWorld* server = h.serverRoot()->getGameWorld();
  h.asServer([&] { h.serverRoot()->getGameController()->setWave(kWave); });
  ASSERT_TRUE(
      h.runUntil([&] { return WaveBuild::childrenOf<EnemyGenerator>(server->enemyLayer).size() == 12; }, 20 * 60));
  const auto generators = WaveBuild::childrenOf<EnemyGenerator>(server->enemyLayer);
  ASSERT_EQ(generators.size(), 12u);
  EnemyGenerator* first = generators[0];
  // The first may have gone on the build's frame already, the others wait.
  std::vector<MorbletEggLayer*> members = WaveBuild::childrenOf<MorbletEggLayer>(first);
  for (MorbletEggLayer* m : WaveBuild::childrenOf<MorbletEggLayer>(first->reserveContainer.get())) members.push_back(m);
  ASSERT_EQ(members.size(), 4u);
  EXPECT_LE(WaveBuild::childrenOf<MorbletEggLayer>(first).size(), 1u);
  std::vector<int> releasedAt(4, -1);
  for (size_t k = 0; k < members.size(); ++k)
    if (members[k]->getParent() == first) releasedAt[k] = h.frames;
  // Every released member is shot down at once: only the reserves are left.
  ASSERT_TRUE(h.runUntil(
      [&] {
        for (size_t k = 0; k < members.size(); ++k)
          if (releasedAt[k] < 0 && members[k]->getParent() == first) releasedAt[k] = h.frames;
        for (Enemy* e : WavePilot::enemiesInPlay(*server)) h.asServer([&] { e->onKilled(nullptr); });
        if (first->reserveContainer.hasMember()) {
          EXPECT_LT(server->state, GameWorld::GAMESTATE_WAVE_DONE) << "frame " << h.frames;
        }
        return releasedAt[3] >= 0;
      },
      120));
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  for (int k = 1; k < 4; ++k) EXPECT_EQ(double(releasedAt[k] - releasedAt[k - 1]) * step, 0.25);
  EXPECT_EQ(double(releasedAt[3] - releasedAt[0]) * step, 0.75);
  // With every reserve empty and every member gone the wave ends.
  ASSERT_TRUE(h.runUntil(
      [&] {
        for (Enemy* e : WavePilot::enemiesInPlay(*server)) h.asServer([&] { e->onKilled(nullptr); });
        return server->state >= GameWorld::GAMESTATE_WAVE_DONE;
      },
      10 * 60));
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
}

}  // namespace WaveClassic2x2ETest
