// Wave 3's arches: the ring sizes by the play field's height, the build's
// census alike on both sides, each member's place on its arch, and the
// generator keeping four arches in play, the next entering when one falls.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "nav/Navigator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "waves/WaveAmphitheatre.h"
#include "world/GameController.h"
#include "world/GameWorld.h"

namespace WaveAmphitheatreTest {

namespace {

TEST(WaveAmphitheatre, RingSizesGrowWithTheRadiusAndThePlayfieldHeight) {
  const struct {
    float h;
    std::vector<int32_t> sizes;
    int32_t total;
  } cases[] = {{360.0f, {3, 5, 7, 10, 12, 14, 16, 18}, 85}, {240.0f, {3, 5, 6, 7, 9, 10, 12, 13}, 65}};
  for (const auto& c : cases) {
    std::vector<int32_t> sizes;
    int32_t total = 0;
    for (int32_t n = 0; n < WaveAmphitheatre::RINGS; ++n) {
      sizes.push_back(WaveAmphitheatre::ringSize(c.h, n));
      total += sizes.back();
    }
    EXPECT_EQ(sizes, c.sizes) << "H " << c.h;
    EXPECT_EQ(total, c.total) << "H " << c.h;
  }
  EXPECT_FLOAT_EQ(WaveAmphitheatre::ringRadius(360.0f, 3), 348.4f);
}

TEST(WaveAmphitheatre, TheBuildIsAlikeOnBothSidesWithTwoDrawsPerMorblet) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const WaveCensus::Result census = WaveCensus::build(h, 3);
  EXPECT_EQ(census.server.count("state 6 W 400 H 240"), 1);
  WaveBuild::expectBuildCounts(census, {{"register AnimatedPath ", 1},
                                        {"register EnemyGeneratorN ", 1},
                                        {"register EnemyGroup ", 8},
                                        {"register NavFollowPathRanged ", 16},
                                        {"register MorblingEnemy ", 30},
                                        {"register Morblet ", 35},
                                        {"draw ", 70},
                                        {"sent ", 0}});
}

// A solo game from the first chapter, moved to wave 3.
class WaveAmphitheatrePlay : public ::testing::Test {
 protected:
  void SetUp() override {
    h.start();
    server = h.serverRoot()->getGameWorld();
    h.asServer([&] { h.serverRoot()->getGameController()->setWave(3); });
    ASSERT_TRUE(h.runUntil([&] { return generator() && active().size() == 4; }, 20 * 60)) << h.firstDifference.describe();
  }
  EnemyGeneratorN* generator() {
    const auto found = WaveBuild::childrenOf<EnemyGeneratorN>(server->enemyLayer);
    return found.empty() ? nullptr : found[0];
  }
  // The arches in play, oldest first.
  std::vector<EnemyGroup*> active() { return WaveBuild::childrenOf<EnemyGroup>(generator()); }

  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = 1.0 / 60}};
  GameWorld* server = nullptr;
};

TEST_F(WaveAmphitheatrePlay, FourArchesEnterAtOnceAndTheFifthWhenOneFalls) {
  std::vector<EnemyGroup*> arches = active();
  ASSERT_EQ(arches.size(), 4u);
  // The first ring's right end, on its quarter circle of radius 100.
  const auto first = WaveBuild::childrenOf<MorblingEnemy>(arches[0]);
  ASSERT_EQ(first.size(), 3u);
  std::vector<int32_t> uids;
  for (MorblingEnemy* m : first) uids.push_back(m->objectUID);
  ASSERT_FALSE(h.runFrames(3 * 60)) << h.firstDifference.describe();
  ASSERT_NE(h.onServer<MorblingEnemy>(uids[0]), nullptr);
  const V3 offset = first[0]->navigator->position - arches[0]->navigator->position;
  EXPECT_NEAR(offset.x, 70.71f, 0.01f);
  EXPECT_NEAR(offset.y, -29.29f, 0.01f);
  // The arches stand on the rail in order, the oldest lowest.
  for (size_t i = 1; i < arches.size(); ++i)
    EXPECT_LT(arches[i - 1]->navigator->position.y, arches[i]->navigator->position.y) << i;
  EXPECT_EQ(WaveBuild::childrenOf<Morblet>(arches[1]).size(), 5u);

  // The place of the lowest arch, which the next takes once it has gone.
  const float lowest = arches[0]->navigator->position.y;
  h.asServer([&] {
    for (const int32_t uid : uids)
      if (auto* m = h.onServer<MorblingEnemy>(uid); m && !m->bDead) m->onKilled(nullptr);
  });
  ASSERT_FALSE(h.runFrames(60)) << h.firstDifference.describe();
  const std::vector<EnemyGroup*> now = active();
  ASSERT_EQ(now.size(), 4u);
  EXPECT_EQ(now[0], arches[1]);
  // Ring 4 has come in: nine morblings at H 240.
  EXPECT_EQ(WaveBuild::childrenOf<MorblingEnemy>(now[3]).size(), 9u);
  // Within two seconds the others have slid down a place.
  ASSERT_FALSE(h.runFrames(2 * 60)) << h.firstDifference.describe();
  EXPECT_NEAR(now[0]->navigator->position.y, lowest, 1.0f);
}

}  // namespace

}  // namespace WaveAmphitheatreTest
