// Waves 25, 80, 97, 40 and 112: their censuses alike on both sides, the
// danger strip of wave 25, one formation of wave 25 at a time, wave 80's
// stages only after the stage before them, wave 97's shields and saucer
// line, the parade's places, and a freed saucer of wave 112 waiting,
// warning, firing and curving while one in an intact egg never moves. The
// scripted pilot's own fire wins waves 25, 80, 97 and 112 in a solo game
// (wave 40 is won in lock step with the other pilot wins), and 30 s of
// waves 80 and 112 under its fire keep the worlds alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "enemies/BarrierSphere.h"
#include "gfx/Quad.h"
#include "enemies/Barrier5_2.h"
#include "enemies/EggShell2.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/EnemyTargetArea.h"
#include "enemies/FormationGrid.h"
#include "enemies/MorbletEggLayer.h"
#include "enemies/MorbletZapper.h"
#include "enemies/UfoSaucerBeam.h"
#include "ingame/WarningStrip.h"
#include "nav/NavAttack.h"
#include "nav/NavDelay.h"
#include "nav/NavGotoCurve.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "support/game/WavePilot.h"
#include "waves/WaveQuadrantReinforcements.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"

namespace GridAndLeaderWavesTest {

namespace {

// The classes registered by a build, in order, of those named.
std::string registrations(const WaveCensus::Trace& trace, const std::set<std::string>& classes) {
  std::string order;
  for (const std::string& line : trace.from("call RPC_Wave_createWave")) {
    if (line.rfind("register ", 0) != 0) continue;
    const std::string cls = line.substr(9, line.find(' ', 9) - 9);
    if (classes.count(cls)) order += cls + " ";
  }
  return order;
}

class GridAndLeaderCensus : public ::testing::Test {
 protected:
  void SetUp() override { h.start(); }
  GameSessionHarness h{{.gameType = 2, .clients = 1, .timeStep = 1.0 / 60}};
};

TEST_F(GridAndLeaderCensus, Wave25BuildsTwoFormationsOfFortyEight) {
  const WaveCensus::Result census = WaveCensus::build(h, 25);
  EXPECT_EQ(census.server.count("state 6 W 400 H 240"), 1);
  WaveBuild::expectBuildCounts(census, {{"register EnemyGeneratorN ", 1},
                                        {"register EnemyGroup ", 4},
                                        {"register FormationGrid ", 2},
                                        {"register MorblingEnemy ", 36},
                                        {"register Morblet ", 36},
                                        {"register Barrier5_0 ", 24},
                                        {"register NavGotoBezier ", 2},
                                        {"register NavGotoBezierSqueeze ", 2},
                                        {"register NavGlueToGrid ", 96}});
  // A column of the first formation, morbling, two Morblets, morbling; of the
  // second, barrier, morbling or Morblet by the column, barrier.
  const std::string order = registrations(
      census.server, {"EnemyGroup", "FormationGrid", "MorblingEnemy", "Morblet", "Barrier5_0", "NavGlueToGrid"});
  std::string first = "EnemyGroup EnemyGroup FormationGrid ", second = first;
  for (int c = 0; c < 12; ++c) {
    first += "MorblingEnemy NavGlueToGrid Morblet NavGlueToGrid Morblet NavGlueToGrid MorblingEnemy NavGlueToGrid ";
    const std::string middle = c % 2 == 0 ? "MorblingEnemy" : "Morblet";
    second += "Barrier5_0 NavGlueToGrid " + middle + " NavGlueToGrid " + middle + " NavGlueToGrid Barrier5_0 NavGlueToGrid ";
  }
  EXPECT_EQ(order, first + second);
}

TEST_F(GridAndLeaderCensus, Wave80BuildsFourQuadrantsOfSixStages) {
  const WaveCensus::Result census = WaveCensus::build(h, 80);
  WaveBuild::expectBuildCounts(census, {{"register FormationGrid ", 1},
                                        {"register EnemyGeneratorN ", 4},
                                        {"register EnemyGenerator ", 24},
                                        {"register BarrierSphere ", 4},
                                        {"register MorbletZapper ", 8},
                                        {"register MorbletEggLayer ", 16},
                                        {"register Morblet ", 32},
                                        {"register MorblingEnemy ", 120},
                                        {"register NavGotoBezier ", 180},
                                        {"register NavGlueToGrid ", 180},
                                        {"draw ", 116}});
  const std::string order =
      registrations(census.server, {"FormationGrid", "EnemyGeneratorN", "EnemyGenerator", "BarrierSphere"});
  EXPECT_EQ(order.rfind("FormationGrid EnemyGeneratorN EnemyGenerator BarrierSphere EnemyGenerator ", 0), 0u)
      << order;
  // The sphere's angle is drawn after it is registered, before its construct.
  const std::vector<std::string> built = census.server.from("register BarrierSphere ");
  ASSERT_GE(built.size(), 2u);
  EXPECT_EQ(built[1].rfind("draw getF 6.28318548 ", 0), 0u) << built[1];
}

TEST_F(GridAndLeaderCensus, Wave97BuildsFiftyObjects) {
  const WaveCensus::Result census = WaveCensus::build(h, 97);
  WaveBuild::expectBuildCounts(census, {{"register AnimatedPath ", 1},
                                        {"register Barrier5_2 ", 4},
                                        {"register NavGotoBezier ", 4},
                                        {"register FormationGrid ", 1},
                                        {"register NavFollowPath ", 1},
                                        {"register MorbletZapper ", 18},
                                        {"register NavGlueToGrid ", 18},
                                        {"register UfoSaucerBeam ", 1},
                                        // The saucer's wait and the grid's placing.
                                        {"register NavPoint ", 2},
                                        {"register NavGotoPoint ", 1}});
}

TEST_F(GridAndLeaderCensus, Wave40BuildsALeaderEightMarkersAndThirtyTwoPilots) {
  const WaveCensus::Result census = WaveCensus::build(h, 40);
  WaveBuild::expectBuildCounts(census, {{"register EnemyTargetArea |register MorbletEggLayer ", 41},
                                        {"register MorbletEggLayer ", 32},
                                        {"register NavGotoBezier ", 33},
                                        {"draw ", 64}});
}

TEST_F(GridAndLeaderCensus, Wave112BuildsFourLanesOfEightEggs) {
  const WaveCensus::Result census = WaveCensus::build(h, 112);
  WaveBuild::expectBuildCounts(census, {{"register EnemyTargetArea ", 1},
                                        {"register AnimatedPath ", 4},
                                        {"register EggShell2 ", 32},
                                        {"register UfoSaucerBeam ", 12},
                                        {"register NavGotoBezier ", 1},
                                        {"register NavFollowPath ", 32},
                                        {"register NavDelay ", 12},
                                        {"register NavAttack ", 24},
                                        {"register NavGotoCurve ", 12},
                                        {"draw ", 32}});
  // Eggs 0, 3 and 6 of a lane hold the saucers.
  const std::string order = registrations(census.server, {"AnimatedPath", "EggShell2", "UfoSaucerBeam"});
  std::string lane = "AnimatedPath ";
  for (int j = 0; j < 8; ++j) lane += j % 3 == 0 ? "EggShell2 UfoSaucerBeam " : "EggShell2 ";
  EXPECT_EQ(order, lane + lane + lane + lane);
}

}  // namespace

}  // namespace GridAndLeaderWavesTest

namespace GridAndLeaderWavesTest {

namespace {

// At the display's rate: a bolt's step stays within a morbling's width.
constexpr double kStep = 1.0 / 60;
constexpr int frames(double seconds) { return int(seconds / kStep + 0.5); }

// A solo game moved to a wave, from the frame its play has begun; the pilot
// keeps its lives. The worlds are compared after every net tick unless told.
class GridAndLeaderPlay : public ::testing::Test {
 protected:
  void startWave(int32_t wave, bool bCompare = true) {
    h = std::make_unique<GameSessionHarness>(
        GameSessionHarness::Options{.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = bCompare});
    // A zapper's wreck's own skin is its light frame, drawn only where the
    // game is shown.
    h->ignoredProperties.insert("pSkin");
    h->start();
    pilot = std::make_unique<WavePilot>(*h);
    server = h->serverRoot()->getGameController();
    h->asServer([&] {
      for (ChildIterator it(h->serverRoot()->getPlayerInfoList()); !it.bAtEnd; it.step())
        it.get<PlayerInfo>()->setLives(99);
      server->setWave(wave);
    });
    pilot->bFire = false;
    ASSERT_TRUE(pilot->flyUntil(
        [&] {
          if (watch) watch();
          return server->state == GameWorld::GAMESTATE_WAVE_PLAY;
        },
        frames(20)))
        << h->firstDifference.describe();
  }
  bool fly(int n) {
    pilot->flyUntil([] { return false; }, n);
    return !h->firstDifference;
  }
  // Flies with the pilot's fire until the wave is over, checking each frame;
  // the seconds it took.
  double winBy(int32_t wave, double most, const std::function<void()>& everyFrame) {
    pilot->bFire = true;
    const int start = h->frames;
    pilot->flyUntil(
        [&] {
          everyFrame();
          return server->wave == wave + 1;
        },
        frames(most));
    EXPECT_FALSE(h->firstDifference) << h->firstDifference.describe();
    EXPECT_EQ(server->wave, wave + 1) << "left " << WavePilot::enemiesInPlay(*server).size();
    const double seconds = double(h->frames - start) * kStep;
    std::printf("wave %d won in %.1f s\n", wave, seconds);
    return seconds;
  }

  std::unique_ptr<GameSessionHarness> h;
  std::unique_ptr<WavePilot> pilot;
  // Looks at each frame until the wave's play begins.
  std::function<void()> watch;
  GameController* server = nullptr;
};

TEST_F(GridAndLeaderPlay, Wave25ShowsItsDangerStripAndOneFormationAtATimeUntilBothAreShot) {
  // The strip as first seen: it goes once its time is up, so its look is
  // kept, not the strip.
  struct Seen {
    V3 position;
    float width = 0.0f;
    uint32_t colour = 0;
    bool bQuad = false;
  };
  std::vector<Seen> strips;
  watch = [&] {
    if (!strips.empty()) return;
    for (ChildIterator it(h->clientRoot(0)->getGameWorld()->underlayLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd;
         it.step())
      if (auto* s = dynamic_cast<WarningStrip*>(it.get<QelBase>())) {
        const auto* quad = dynamic_cast<Quad*>(s->pSkin);
        strips.push_back({s->position, quad ? quad->width : 0.0f, s->color, quad != nullptr});
      }
  };
  startWave(25, false);
  ASSERT_EQ(strips.size(), 1u);
  // From the logical 800 x 480 screen.
  EXPECT_EQ(strips[0].position, V3(144.0f, -216.0f, 0.0f));
  std::unique_ptr<WarningStrip> expected(WarningStrip::makeDangerZone(V3(), 200.0f));
  const auto* ring = dynamic_cast<Quad*>(expected->pSkin);
  ASSERT_TRUE(ring && strips[0].bQuad);
  EXPECT_EQ(strips[0].width, ring->width);
  EXPECT_EQ(strips[0].colour & 0xFFFFFFu, WarningStrip::DANGER_ZONE_COLOUR & 0xFFFFFFu);

  std::set<int32_t> gridsSeen;
  int most = 0;
  winBy(25, 240.0, [&] {
    const auto generators = WaveBuild::childrenOf<EnemyGeneratorN>(server->enemyLayer);
    int inPlay = 0;
    for (EnemyGeneratorN* g : generators) {
      for (EnemyGroup* outer : WaveBuild::childrenOf<EnemyGroup>(g)) {
        if (outer->bDead) continue;
        ++inPlay;
        for (FormationGrid* grid : WaveBuild::childrenOf<FormationGrid>(outer)) gridsSeen.insert(grid->objectUID);
      }
    }
    most = std::max(most, inPlay);
  });
  EXPECT_EQ(most, 1);
  EXPECT_EQ(gridsSeen.size(), 2u);
}

TEST_F(GridAndLeaderPlay, Wave80ShowsAQuadrantsZappersOnlyAfterItsSphereAndIsWon) {
  startWave(80, false);
  const auto quadrants = WaveBuild::childrenOf<EnemyGeneratorN>(server->enemyLayer);
  ASSERT_EQ(quadrants.size(), 4u);
  FormationGrid* grid = WaveBuild::childrenOf<FormationGrid>(server->enemyLayer).front();
  // 2.5 s in, each sphere rides its knot by the centre of the grid.
  ASSERT_TRUE(fly(frames(2.5))) << h->firstDifference.describe();
  const int knots[4][2] = {{5, 2}, {6, 2}, {5, 3}, {6, 3}};
  for (int q = 0; q < 4; ++q) {
    std::vector<BarrierSphere*> spheres;
    for (EnemyGenerator* stage : WaveBuild::childrenOf<EnemyGenerator>(quadrants[size_t(q)]))
      for (BarrierSphere* s : WaveBuild::childrenOf<BarrierSphere>(stage)) spheres.push_back(s);
    ASSERT_EQ(spheres.size(), 1u) << q;
    V3 knot;
    grid->getKnotPosition(&knot, knots[q][0], knots[q][1], nullptr, false);
    EXPECT_LT(std::hypot(spheres[0]->position.x - knot.x, spheres[0]->position.y - knot.y), 6.0f) << q;
    EXPECT_EQ(WaveBuild::liveIn<MorbletZapper>(quadrants[size_t(q)]), 0) << q;
  }
  int zappersSeen = 0;
  // A quadrant's generator goes once its last stage has gone.
  std::vector<int32_t> uids;
  for (EnemyGeneratorN* quadrant : quadrants) uids.push_back(quadrant->objectUID);
  winBy(80, 400.0, [&] {
    for (const int32_t uid : uids) {
      auto* quadrant = h->onServer<EnemyGeneratorN>(uid);
      if (!quadrant) continue;
      const int zappers = WaveBuild::liveIn<MorbletZapper>(quadrant);
      zappersSeen = std::max(zappersSeen, zappers);
      if (zappers > 0) {
        EXPECT_EQ(WaveBuild::liveIn<BarrierSphere>(quadrant), 0);
      }
    }
  });
  EXPECT_GT(zappersSeen, 0);
}

TEST_F(GridAndLeaderPlay, Wave97SetsItsShieldsLowAndFliesItsSaucerAlongTheTopUntilWon) {
  startWave(97, false);
  auto* saucer = WaveBuild::childrenOf<UfoSaucerBeam>(server->enemyLayer).front();
  ASSERT_TRUE(fly(frames(3.2))) << h->firstDifference.describe();
  const auto shields = WaveBuild::childrenOf<Barrier5_2>(server->enemyLayer);
  ASSERT_EQ(shields.size(), 4u);
  const float xs[4] = {-240.0f, -80.0f, 80.0f, 240.0f};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(shields[i]->position.x, xs[i], 0.01f) << i;
    EXPECT_NEAR(shields[i]->position.y, -120.0f, 0.01f) << i;
    EXPECT_TRUE(shields[i]->bOptional);
  }
  // The saucer keeps to its line near the top, waiting beyond the left edge,
  // crossing to beyond the right one and starting again from the left.
  std::string legs;
  for (int n = 0; n < frames(26.0); ++n) {
    ASSERT_TRUE(fly(1)) << h->firstDifference.describe();
    EXPECT_NEAR(saucer->position.y, 179.4f, 0.05f);
    EXPECT_GE(saucer->position.x, -440.001f);
    EXPECT_LE(saucer->position.x, 440.001f);
    const char at = saucer->position.x < -439.99f ? 'L' : saucer->position.x > 439.99f ? 'R' : '-';
    if (legs.empty() || legs.back() != at) legs += at;
  }
  EXPECT_EQ(legs.rfind("-RL-R", 0), 0u) << legs;
  winBy(97, 400.0, [] {});
}

TEST_F(GridAndLeaderPlay, Wave40PlacesEachPilotOnItsColumnMarker) {
  startWave(40);
  const auto areas = WaveBuild::childrenOf<EnemyTargetArea>(server->enemyLayer);
  const auto pilots = WaveBuild::childrenOf<MorbletEggLayer>(server->enemyLayer);
  ASSERT_EQ(areas.size(), 9u);
  ASSERT_EQ(pilots.size(), 32u);
  // Each creature stands at its place's height from its marker, whatever
  // the leader's sway (within the frame or two by which a frame follows
  // another), once it has flown in and long after.
  for (const double seconds : {4.5, 8.0}) {
    ASSERT_TRUE(fly(frames(seconds - (seconds > 5.0 ? 4.5 : 0.0)))) << h->firstDifference.describe();
    float worst = 0.0f;
    for (int j = 0; j < 8; ++j) {
      const EnemyTargetArea* marker = areas[size_t(1 + j)];
      for (int i = 0; i < 4; ++i) {
        const Enemy* e = pilots[size_t(4 * j + i)];
        const float y = 220.0f - float(i) / 3.0f * 200.0f;
        worst = std::max(worst, std::fabs(std::hypot(e->position.x - marker->position.x,
                                                     e->position.y - marker->position.y) - y));
      }
    }
    std::printf("at %.1f s the worst place is %.2f off\n", seconds, double(worst));
    EXPECT_LT(worst, 5.0f) << seconds;
  }
  // The markers spread 500 across, symmetric about the leader.
  const V3 left = areas[1]->position, right = areas[8]->position, leader = areas[0]->position;
  EXPECT_NEAR(std::hypot(right.x - left.x, right.y - left.y), 500.0f, 0.1f);
  EXPECT_NEAR((left.x + right.x) / 2.0f, leader.x, 0.1f);
}

TEST_F(GridAndLeaderPlay, Wave112FreesASaucerThatWaitsWarnsFiresAndCurvesWhileAnIntactEggsNeverMoves) {
  startWave(112);
  const auto eggs = WaveBuild::childrenOf<EggShell2>(server->enemyLayer);
  ASSERT_EQ(eggs.size(), 32u);
  auto* freed = dynamic_cast<UfoSaucerBeam*>(eggs[0]->getContents());
  auto* kept = dynamic_cast<UfoSaucerBeam*>(eggs[3]->getContents());
  ASSERT_TRUE(freed && kept);
  EXPECT_EQ(eggs[1]->getContents(), nullptr);
  const V3 keptAt = kept->position;
  ASSERT_TRUE(fly(frames(2.0))) << h->firstDifference.describe();
  h->asServer([&] { eggs[0]->onKilled(nullptr); });
  // The saucer's commands, in the order they run, with when each began.
  std::vector<std::pair<std::string, double>> runs;
  const int start = h->frames;
  V3 heldAt;
  float movedWhileHeld = 0.0f;
  for (int n = 0; n < frames(12.0); ++n) {
    ASSERT_TRUE(fly(1)) << h->firstDifference.describe();
    EXPECT_EQ(kept->position, keptAt);
    NavCommand* now = freed->navigator->currentCommand;
    std::string kind = dynamic_cast<NavDelay*>(now)       ? "wait"
                       : dynamic_cast<NavGotoCurve*>(now) ? "curve"
                       : dynamic_cast<NavAttack*>(now)
                           ? (static_cast<NavAttack*>(now)->attackType == UfoSaucerBeam::kWarning ? "warn" : "fire")
                           : "other";
    const double t = double(h->frames - start) * kStep;
    if (runs.empty() || runs.back().first != kind) {
      runs.emplace_back(kind, t);
      if (kind == "wait") heldAt = freed->position;
    }
    if (runs.size() <= 3)
      movedWhileHeld = std::max(movedWhileHeld, std::hypot(freed->position.x - heldAt.x, freed->position.y - heldAt.y));
  }
  ASSERT_GE(runs.size(), 6u);
  const char* order[6] = {"wait", "warn", "fire", "curve", "warn", "fire"};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(runs[i].first, order[i]) << i;
  EXPECT_NEAR(runs[1].second - runs[0].second, 1.0, 0.05);
  EXPECT_NEAR(runs[2].second - runs[1].second, 1.0, 0.05);
  EXPECT_NEAR(runs[3].second - runs[2].second, 1.0, 0.05);
  EXPECT_LT(movedWhileHeld, 0.01f);
  EXPECT_EQ(kept->position, keptAt);
}

TEST_F(GridAndLeaderPlay, Wave112IsWonByThePilotsFire) {
  startWave(112, false);
  winBy(112, 400.0, [] {});
}

// 30 s of waves 80 and 112 under the pilot's fire at the display's rate,
// the worlds compared after every net tick; the pilot shoots some of wave
// 112's eggs open.
class GridAndLeaderLockstep : public GridAndLeaderPlay, public ::testing::WithParamInterface<int32_t> {};

TEST_P(GridAndLeaderLockstep, ThirtySecondsOfThePilotsFireKeepTheWorldsAlike) {
  const int32_t wave = GetParam();
  startWave(wave);
  pilot->bFire = true;
  ASSERT_TRUE(fly(frames(30.0))) << "frame " << h->frames << ": " << h->firstDifference.describe();
  EXPECT_EQ(server->wave, wave);
  if (wave == 112) {
    EXPECT_LT(WaveBuild::liveIn<EggShell2>(server->enemyLayer), 32);
  }
  EXPECT_EQ(h->netRandomState(0).index, h->netRandomState(GameSessionHarness::SERVER).index);
}

INSTANTIATE_TEST_SUITE_P(Waves, GridAndLeaderLockstep, ::testing::Values(80, 112),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           return "Wave" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace GridAndLeaderWavesTest
