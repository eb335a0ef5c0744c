// Waves 86, 87, 110 and 115: their build censuses (alike on both sides,
// nothing sent), the flowers' petal loop and spawn points, the covers'
// walls, the block's columns and the triangles' squads and corners; then in
// play a flower's rings one after another, the cover enemies' curves looping
// from side to side, the block's weave about its places and the triangles'
// 16 s laps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "enemies/Astronaut5.h"
#include "enemies/Barrier5.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/EnemyTargetArea.h"
#include "enemies/Morblet.h"
#include "enemies/MorbletEggLayer.h"
#include "enemies/MorbletZapper.h"
#include "enemies/MorblingEnemy.h"
#include "nav/AnimatedPath.h"
#include "nav/NavCommand.h"
#include "nav/Navigator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"

namespace FlowersToTrianglesWavesTest {

namespace {

// Where a navigator was placed by its last set position, before any tick.
V3 placeOf(const Enemy& e) { return e.navigator->previousCommand ? e.navigator->previousCommand->position : V3(); }

float distance2d(V3 a, V3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class CensusOf : public ::testing::Test {
 protected:
  void SetUp() override { h.start(); }
  GameSessionHarness h{{.gameType = 2, .clients = 1, .timeStep = 1.0 / 60}};
};

TEST_F(CensusOf, Wave86ThreeFlowersOfFourRingsAndFourMorblets) {
  WaveBuild::expectBuildCounts(WaveCensus::build(h, 86), {{"register AnimatedPath ", 1},
                                                          {"register EnemyTargetArea ", 6},
                                                          {"register NavGotoCurve ", 3},
                                                          {"register EnemyGeneratorN ", 6},
                                                          {"register EnemyGenerator ", 12},
                                                          {"register MorblingEnemy ", 192},
                                                          {"register NavFollowPath ", 192},
                                                          {"register Morblet ", 12},
                                                          // 12 centre points, and the start places of
                                                          // the anchors, morblings and Morblets.
                                                          {"register NavPoint ", 12 + 6 + 192 + 12},
                                                          // Two for each Morblet's looks.
                                                          {"draw ", 24}});
  WaveBuild::onServer(h, 86, [](GameController& gc) {
    const auto paths = WaveBuild::childrenOf<AnimatedPath>(gc.enemyLayerBack);
    ASSERT_EQ(paths.size(), 1u);
    // The path keeps its vertices as 16-bit floats.
    V3 p, t;
    paths[0]->path.getVertex(1, &p, &t);
    EXPECT_NEAR(p.x, 43.301f, 0.03f);
    EXPECT_NEAR(p.y, 25.0f, 0.02f);
    paths[0]->path.getVertex(9, &p, &t);
    EXPECT_NEAR(t.x, 20.0f, 0.02f);
    EXPECT_NEAR(t.y, 0.0f, 0.02f);
    EXPECT_TRUE(paths[0]->bLooping);
    // C0, R0, C1, R1, C2, R2, then P0, Q0, P1, Q1, P2, Q2.
    const auto areas = WaveBuild::childrenOf<EnemyTargetArea>(gc.enemyLayer);
    const auto queues = WaveBuild::childrenOf<EnemyGeneratorN>(gc.enemyLayer);
    ASSERT_EQ(areas.size(), 6u);
    ASSERT_EQ(queues.size(), 6u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(placeOf(*areas[size_t(2 * i)]).x, -200.0f + 200.0f * float(i)) << i;
      EXPECT_EQ(areas[size_t(2 * i + 1)]->navigator->orientationMode, 0) << i;
      const float spawnX = -400.0f + 400.0f * float(i);
      for (auto* ring : WaveBuild::childrenOf<EnemyGenerator>(queues[size_t(2 * i)]->reserveContainer.get())) {
        const auto members = WaveBuild::childrenOf<MorblingEnemy>(ring->reserveContainer.get());
        ASSERT_EQ(members.size(), 16u);
        for (auto* m : members) {
          EXPECT_EQ(placeOf(*m).x, spawnX);
          EXPECT_EQ(placeOf(*m).y, 276.0f);
        }
      }
      const auto centres = WaveBuild::childrenOf<Morblet>(queues[size_t(2 * i + 1)]->reserveContainer.get());
      ASSERT_EQ(centres.size(), 4u);
      for (auto* m : centres) EXPECT_EQ(placeOf(*m).x, spawnX);
    }
  });
}

TEST_F(CensusOf, Wave87TwoCoversAndFortyHoppers) {
  WaveBuild::expectBuildCounts(WaveCensus::build(h, 87), {{"register AnimatedPath ", 6},
                                                          {"register Barrier5_2 ", 12},
                                                          {"register Barrier5_1 ", 16},
                                                          {"register Barrier5_0 ", 20},
                                                          {"register NavFollowPath ", 48},
                                                          {"register EnemyGeneratorN ", 1},
                                                          {"register MorblingEnemy ", 16},
                                                          {"register Morblet ", 8},
                                                          {"register MorbletEggLayer ", 8},
                                                          {"register MorbletZapper ", 8},
                                                          {"register NavGotoCurve ", 320},
                                                          {"draw ", 2 * 24}});
  WaveBuild::onServer(h, 87, [](GameController& gc) {
    // The first wall's path on the left: from (-W, -0.6 H) to (0.5 W, H) mirrored.
    const auto paths = WaveBuild::childrenOf<AnimatedPath>(gc.enemyLayerBack);
    ASSERT_EQ(paths.size(), 6u);
    V3 p, t;
    paths[0]->path.getVertex(0, &p, &t);
    EXPECT_NEAR(p.x, -400.0f, 1e-3f);
    EXPECT_NEAR(p.y, -144.0f, 1e-3f);
    EXPECT_EQ(t.x, 200.0f);
    paths[5]->path.getVertex(0, &p, &t);
    EXPECT_NEAR(p.y, -216.0f, 1e-3f);
    paths[5]->path.getVertex(1, &p, &t);
    EXPECT_NEAR(p.x, 40.0f, 0.04f);
    EXPECT_EQ(t.y, 190.0f);
    for (Barrier5* b : WaveBuild::childrenOf<Barrier5>(gc.enemyLayer)) EXPECT_FALSE(b->bCountsForWave);
    // Pairs share a frame and mirror each other.
    auto* master = WaveBuild::childrenOf<EnemyGeneratorN>(gc.enemyLayer).at(0);
    const auto waiting = WaveBuild::childrenOf<Enemy>(master->reserveContainer.get());
    ASSERT_EQ(waiting.size(), 40u);
    for (size_t i = 0; i < 40; ++i) {
      EXPECT_NEAR(placeOf(*waiting[i]).x, i % 2 == 0 ? 440.0f : -440.0f, 1e-3f) << i;
      EXPECT_EQ(waiting[i]->navigator->loopMode, 2);
      EXPECT_EQ(dynamic_cast<MorblingEnemy*>(waiting[i]) != nullptr, i < 16) << i;
    }
    EXPECT_NE(dynamic_cast<MorbletEggLayer*>(waiting[24]), nullptr);
    EXPECT_NE(dynamic_cast<MorbletZapper*>(waiting[39]), nullptr);
  });
}

TEST_F(CensusOf, Wave110FourteenColumnsWithTwoSquareHoles) {
  WaveBuild::expectBuildCounts(WaveCensus::build(h, 110), {{"register EnemyGenerator ", 1},
                                                           {"register EnemyGroup ", 14},
                                                           {"register NavGotoBezier ", 14},
                                                           {"register MorblingEnemy ", 80},
                                                           {"register Astronaut5 ", 2},
                                                           {"register NavOscillate ", 82},
                                                           // Each astronaut's sway phase.
                                                           {"draw ", 2}});
  WaveBuild::onServer(h, 110, [](GameController& gc) {
    auto* generator = WaveBuild::childrenOf<EnemyGenerator>(gc.enemyLayer).at(0);
    const auto columns = WaveBuild::childrenOf<EnemyGroup>(generator->reserveContainer.get());
    ASSERT_EQ(columns.size(), 14u);
    const int sizes[14] = {7, 7, 7, 7, 4, 4, 5, 5, 4, 4, 7, 7, 7, 7};
    for (size_t j = 0; j < 14; ++j) {
      const auto members = WaveBuild::childrenOf<Enemy>(columns[j]);
      EXPECT_EQ(int(members.size()), sizes[j]) << j;
      for (Enemy* e : members) {
        const V3 at = placeOf(*e);
        const int k = int(std::lround((at.y + 120.0f) / 40.0f));
        EXPECT_NEAR(at.y, -120.0f + 40.0f * float(k), 1e-3f);
        EXPECT_EQ(at.x, k % 2 == 1 ? 20.0f : 0.0f);
        EXPECT_EQ(dynamic_cast<Astronaut5*>(e) != nullptr, (j == 6 || j == 7) && k == 3) << j << " " << k;
      }
    }
  });
}

TEST_F(CensusOf, Wave115SixRingsAndThirtyTwoSquads) {
  WaveBuild::expectBuildCounts(WaveCensus::build(h, 115), {{"register AnimatedPath ", 6},
                                                           {"register EnemyGeneratorN ", 1},
                                                           {"register EnemyGenerator ", 1},
                                                           {"register EnemyGroup ", 32},
                                                           {"register MorblingEnemy ", 30},
                                                           {"register MorbletZapper ", 7},
                                                           {"register MorbletEggLayer ", 11},
                                                           {"register Morblet ", 32},
                                                           {"register NavGotoBezier ", 80},
                                                           {"register NavFollowPathBetween ", 80},
                                                           // Two in every Morblet's construct, no other.
                                                           {"draw ", 2 * 50}});
  WaveBuild::onServer(h, 115, [](GameController& gc) {
    const auto rings = WaveBuild::childrenOf<AnimatedPath>(gc.enemyLayerBack);
    ASSERT_EQ(rings.size(), 6u);
    V3 p, t;
    const V3 corners[3] = {V3(0.0f, -250.0f, 0.0f), V3(259.8076f, 200.0f, 0.0f), V3(-259.8076f, 200.0f, 0.0f)};
    for (int m = 0; m < 3; ++m) {
      rings[5]->path.getVertex(m, &p, &t);
      EXPECT_NEAR(p.x, corners[m].x, 0.125f) << m;
      EXPECT_NEAR(p.y, corners[m].y, 1e-3f) << m;
    }
    EXPECT_TRUE(rings[5]->bLooping);
    auto* master = WaveBuild::childrenOf<EnemyGeneratorN>(gc.enemyLayer).at(0);
    auto* squads = WaveBuild::childrenOf<EnemyGenerator>(master->reserveContainer.get()).at(0);
    const auto groups = WaveBuild::childrenOf<EnemyGroup>(squads->reserveContainer.get());
    ASSERT_EQ(groups.size(), 32u);
    const int riders[32] = {6, 1, 2, 2, 3, 2, 4, 1, 3, 2, 3, 1, 5, 1, 2, 3,
                            3, 1, 4, 1, 4, 2, 2, 1, 5, 2, 2, 2, 3, 1, 5, 1};
    for (size_t w = 0; w < 32; ++w) EXPECT_EQ(int(WaveBuild::childrenOf<Enemy>(groups[w]).size()), riders[w]) << w;
    const auto first = WaveBuild::childrenOf<Enemy>(groups[0]);
    EXPECT_NE(dynamic_cast<MorblingEnemy*>(first[0]), nullptr);
    EXPECT_NE(dynamic_cast<MorbletZapper*>(first[1]), nullptr);
    EXPECT_NE(dynamic_cast<MorbletEggLayer*>(first[3]), nullptr);
    EXPECT_EQ(first[5]->getClass(), Morblet::staticClass());
  });
}

// A solo game moved to a wave, from the frame its build has run, flown by a
// pilot that holds its fire.
class PlayOf : public ::testing::Test {
 protected:
  void begin(int32_t wave) {
    h.start();
    server = h.serverRoot()->getGameWorld();
    h.asServer([&] { h.serverRoot()->getGameController()->setWave(wave); });
    pilot.bFire = false;
    ASSERT_TRUE(h.runUntil([&] { return server->getCurrentWave() && server->enemyLayer->pFirstChild; }, 20 * 20))
        << h.firstDifference.describe();
  }
  bool fly(double seconds) {
    pilot.flyUntil([] { return false; }, int(std::lround(seconds / kStep)));
    return !h.firstDifference;
  }
  void kill(Enemy* e) {
    h.asServer([&] { e->onKilled(nullptr); });
  }

  // A step that sums exactly to the generators' quarter and tenth seconds.
  static constexpr double kStep = 0.03125;
  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = kStep}};
  GameWorld* server = nullptr;
  WavePilot pilot{h};
};

TEST_F(PlayOf, Wave86AFlowersNextRingComesOnlyOnceItsLastMemberIsShot) {
  begin(86);
  const auto queues = WaveBuild::childrenOf<EnemyGeneratorN>(server->enemyLayer);
  const auto areas = WaveBuild::childrenOf<EnemyTargetArea>(server->enemyLayer);
  ASSERT_EQ(queues.size(), 6u);
  EnemyGeneratorN* rings = queues[0];
  ASSERT_TRUE(h.runUntil([&] { return WaveBuild::childrenOf<EnemyGenerator>(rings).size() == 1; }, 2))
      << h.firstDifference.describe();
  EnemyGenerator* first = WaveBuild::childrenOf<EnemyGenerator>(rings).at(0);
  // The ring's last member is out 4.75 s after the ring.
  EXPECT_TRUE(pilot.flyUntil([&] { return !first->reserveContainer.hasMember(); }, int(5.0 / kStep)));
  EXPECT_EQ(WaveBuild::childrenOf<EnemyGenerator>(rings), std::vector<EnemyGenerator*>{first});
  const auto members = WaveBuild::childrenOf<MorblingEnemy>(first);
  ASSERT_EQ(members.size(), 16u);
  // Glided in, every member circles its hub between the notches and the tips.
  ASSERT_TRUE(fly(2.0)) << h.firstDifference.describe();
  for (MorblingEnemy* m : members) {
    const float r = distance2d(m->position, areas[1]->position);
    EXPECT_GT(r, 45.0f);
    EXPECT_LT(r, 105.0f);
  }
  // The flower's Morblet sits on its centre anchor.
  const auto centre = WaveBuild::childrenOf<Morblet>(queues[1]);
  ASSERT_EQ(centre.size(), 1u);
  // A frame behind the anchor, which drifts 25 units a second.
  EXPECT_LT(distance2d(centre[0]->position, areas[0]->position), 1.0f);
  for (size_t i = 0; i + 1 < members.size(); ++i) kill(members[i]);
  ASSERT_TRUE(fly(3.0)) << h.firstDifference.describe();
  EXPECT_EQ(WaveBuild::childrenOf<EnemyGenerator>(rings), std::vector<EnemyGenerator*>{first});
  EXPECT_EQ(WaveBuild::childrenOf<EnemyGenerator>(rings->reserveContainer.get()).size(), 3u);
  kill(members.back());
  ASSERT_TRUE(pilot.flyUntil(
      [&] {
        const auto now = WaveBuild::childrenOf<EnemyGenerator>(rings);
        return now.size() == 1 && now[0] != first;
      },
      2 * 20));
  EXPECT_EQ(WaveBuild::childrenOf<EnemyGenerator>(rings->reserveContainer.get()).size(), 2u);
}

TEST_F(PlayOf, Wave87SixteenMorblingsFirstWhoseCurvesLoopFromSideToSide) {
  begin(87);
  auto* master = WaveBuild::childrenOf<EnemyGeneratorN>(server->enemyLayer).at(0);
  ASSERT_TRUE(fly(kStep)) << h.firstDifference.describe();
  const auto out = WaveBuild::childrenOf<Enemy>(master);
  ASSERT_EQ(out.size(), 16u);
  for (Enemy* e : out) EXPECT_NE(dynamic_cast<MorblingEnemy*>(e), nullptr);
  // Eight curves hold two crossings; more crossings mean the chain looped.
  Enemy* hopper = out[0];
  const float w = 400.0f;
  int side = 1, crossings = 0;
  for (int i = 0; i < int(60.0 / kStep) && !h.firstDifference; ++i) {
    ASSERT_FALSE(hopper->bDead);
    fly(kStep);
    const float x = hopper->position.x;
    if (x * float(side) < -0.4f * w) {
      side = -side;
      ++crossings;
    }
  }
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
  EXPECT_GE(crossings, 3);
  // Every barrier has glided onto its wall: the first of the left's first
  // wall on the side edge.
  const auto barriers = WaveBuild::childrenOf<Barrier5>(server->enemyLayer);
  ASSERT_EQ(barriers.size(), 48u);
  EXPECT_NEAR(barriers[0]->position.x, -400.0f, 0.5f);
  EXPECT_NEAR(barriers[0]->position.y, -144.0f, 0.5f);
  EXPECT_NEAR(barriers[5]->position.x, -200.0f, 0.5f);
  EXPECT_NEAR(barriers[5]->position.y, 240.0f, 0.5f);
}

TEST_F(PlayOf, Wave87EndsTwoSecondsAfterItsFortiethEnemyWithTheBarriersUnshot) {
  begin(87);
  auto* master = WaveBuild::childrenOf<EnemyGeneratorN>(server->enemyLayer).at(0);
  // Shot down sixteen at a time as the generator lets them in.
  int shot = 0;
  for (int round = 0; round < 10 && shot < 40; ++round) {
    ASSERT_TRUE(fly(0.5)) << h.firstDifference.describe();
    for (Enemy* e : WaveBuild::childrenOf<Enemy>(master))
      if (!e->bDead) kill(e), ++shot;
  }
  EXPECT_EQ(shot, 40);
  // Up to 2 s on the barriers stay; then they go and the wave is over.
  ASSERT_TRUE(fly(1.8)) << h.firstDifference.describe();
  EXPECT_EQ(WaveBuild::liveIn<Barrier5>(server->enemyLayer), 48);
  EXPECT_EQ(server->wave, 87);
  EXPECT_TRUE(pilot.flyUntil([&] { return WaveBuild::liveIn<Barrier5>(server->enemyLayer) == 0; }, int(0.5 / kStep)));
  EXPECT_TRUE(pilot.flyUntil([&] { return server->wave == 88; }, int(10.0 / kStep))) << h.firstDifference.describe();
}

TEST_F(PlayOf, Wave110TheColumnsSettleInTurnAndEachEnemyWeavesAboutItsPlace) {
  begin(110);
  auto* generator = WaveBuild::childrenOf<EnemyGenerator>(server->enemyLayer).at(0);
  ASSERT_TRUE(fly(5.0)) << h.firstDifference.describe();
  const auto columns = WaveBuild::childrenOf<EnemyGroup>(generator);
  ASSERT_EQ(columns.size(), 14u);
  for (size_t j = 0; j < 14; ++j) {
    const int c = j % 2 == 0 ? int(j / 2) : 13 - int(j / 2);
    EXPECT_NEAR(columns[j]->position.x, -320.0f + 640.0f * float(c) / 13.0f, 0.01f) << j;
    EXPECT_NEAR(columns[j]->position.y, 60.0f, 0.01f) << j;
  }
  // Column 6's bottom morbling has its place at (0, -0.5 H) about the
  // column: it weaves 10 across and up about it at most, comes back where
  // it was after 4 s and is away from it between.
  const auto crew = WaveBuild::childrenOf<MorblingEnemy>(columns[6]);
  ASSERT_FALSE(crew.empty());
  Enemy* morbling = *std::min_element(crew.begin(), crew.end(),
                                      [](Enemy* a, Enemy* b) { return a->position.y < b->position.y; });
  const V3 place = columns[6]->position + V3(0.0f, -120.0f, 0.0f);
  const V3 start = morbling->position;
  float farthest = 0.0f;
  for (int i = 0; i < int(4.0 / kStep); ++i) {
    ASSERT_TRUE(fly(kStep)) << h.firstDifference.describe();
    EXPECT_LE(std::fabs(morbling->position.x - place.x), 10.01f);
    EXPECT_LE(std::fabs(morbling->position.y - place.y), 10.01f);
    farthest = std::max(farthest, distance2d(morbling->position, start));
  }
  EXPECT_GT(farthest, 5.0f);
  EXPECT_LT(distance2d(morbling->position, start), 0.05f);
}

TEST_F(PlayOf, Wave115TheRidersLapTheirRingsEvery16Seconds) {
  begin(115);
  ASSERT_TRUE(fly(14.0)) << h.firstDifference.describe();
  auto* master = WaveBuild::childrenOf<EnemyGeneratorN>(server->enemyLayer).at(0);
  auto* squads = WaveBuild::childrenOf<EnemyGenerator>(master).at(0);
  const auto groups = WaveBuild::childrenOf<EnemyGroup>(squads);
  ASSERT_EQ(groups.size(), 32u);
  const auto first = WaveBuild::childrenOf<Enemy>(groups[0]);
  ASSERT_EQ(first.size(), 6u);
  // The riders are found again by UID: one that dies in the flight is gone.
  std::vector<V3> at;
  std::vector<int32_t> uids;
  for (Enemy* e : first) {
    at.push_back(e->position);
    uids.push_back(e->objectUID);
  }
  const auto rider = [&](size_t k) { return h.onServer<Enemy>(uids[k]); };
  ASSERT_TRUE(fly(8.0)) << h.firstDifference.describe();
  // Ring 5's rider may already have rammed the ship in the lane (below).
  for (size_t k = 0; k < 6; ++k) {
    Enemy* e = rider(k);
    if (k < 5) {
      ASSERT_NE(e, nullptr) << k;
    }
    if (e) {
      EXPECT_GT(distance2d(e->position, at[k]), 40.0f) << k;
    }
  }
  ASSERT_TRUE(fly(8.0)) << h.firstDifference.describe();
  // Ring 5's lower corner at -250 sweeps through the ship's lane, where its
  // rider rams the ship; the five inner riders are back on their places.
  for (size_t k = 0; k < 5; ++k) {
    Enemy* e = rider(k);
    ASSERT_NE(e, nullptr) << k;
    EXPECT_LT(distance2d(e->position, at[k]), 0.5f) << k;
  }
}

}  // namespace

}  // namespace FlowersToTrianglesWavesTest
