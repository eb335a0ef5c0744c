// Waves 62, 65 and 92: their censuses (alike on both sides, nothing sent),
// the highway's lane heights, the weave's turrets sinking into their row,
// the highway's vehicles driving left to right in the swaying area's frame,
// and the squares dropping from 1.35 H and leaving to their side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/ChaingunTurret.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGroup.h"
#include "enemies/EnemyTargetArea.h"
#include "enemies/FormationGrid.h"
#include "nav/NavFollowPathBetween.h"
#include "nav/NavGotoPoint.h"
#include "nav/Navigator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "support/game/WavePilot.h"
#include "waves/Wave4LaneHighway.h"
#include "world/GameController.h"
#include "world/GameWorld.h"

namespace TrafficWavesTest {

namespace {

// Checks three waves at two depths: the first two tests look only at what a wave builds and at a
// plain height function, while the TrafficPlay tests play the wave in a live session. Those call
// start first, which moves the session to the wave and sets server, then step it with fly, which
// also reports whether the two sides have drifted apart. Positions, children and commands are read
// straight from the server's world between steps.
TEST(TrafficWaves, TheBuildsAreAlikeOnBothSides) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const struct {
    int32_t wave;
    // The space closing each key ends the class name, so that EnemyGenerator stays apart from
    // EnemyGeneratorN and Morblet from MorbletEggLayer. The counts tie together: wave 65 has 3 + 6
    // + 24 + 96 = 129 members with one NavKill each, and wave 92 has 10 × 2 + 30 × 2 = 80 draws.
    std::vector<WaveBuild::Count> counts;
  } cases[] = {
      {62,
       {{"register ChaingunTurret ", 3},
        {"register AnimatedPath ", 4},
        {"register EnemyGeneratorN ", 1},
        {"register EnemyGroup ", 5},
        {"register EnemyGenerator ", 20},
        {"register MorblingEnemy ", 80},
        {"register NavFollowPathBetween ", 80},
        {"call RPC_NavFollowPathBetween_setFlag ", 32},
        {"register NavKill ", 80},
        {"draw ", 0}}},
      // 3 eggs with their zappers, 6 egg layers, 24 Morblets, 96 morblings;
      // an egg's construct draws once, a Morblet's twice.
      {65,
       {{"register EnemyTargetArea ", 1},
        {"register EggShell2 ", 3},
        {"register UfoSaucerZapper ", 3},
        {"register NavGotoCurve ", 3},
        {"register MorbletEggLayer ", 6},
        {"register Morblet ", 24},
        {"register MorblingEnemy ", 96},
        {"register NavGotoPoint ", 129},
        {"register NavKill ", 129},
        {"draw ", 63}}},
      // Per square two draws, then its three zappers' two each.
      {92,
       {{"register FormationGrid ", 10},
        {"register EnemyGroup ", 20},
        {"register MorbletZapper ", 30},
        {"register MorblingEnemy ", 60},
        {"register NavGlueToGrid ", 90},
        {"register NavDelay ", 10},
        {"register NavKill ", 10},
        {"draw getF 600 ", 10},
        {"draw getF 180 ", 10},
        {"draw ", 80}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    WaveBuild::expectBuildCounts(WaveCensus::build(h, c.wave), c.counts);
  }
}

TEST(TrafficWaves, LaneHeightsAreCutTowardZero) {
  // The four lanes lie 100, 150, 210 and 280 below h, so at 240 the lowest falls under zero, to
  // -40.
  const struct {
    float h;
    int32_t heights[4];
  } cases[] = {{384.0f, {284, 234, 174, 104}}, {240.0f, {140, 90, 30, -40}}, {300.0f, {200, 150, 90, 20}}};
  for (const auto& c : cases)
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(Wave4LaneHighway::laneHeight(c.h, i), c.heights[i]) << c.h << " " << i;
}

// A solo game moved to a wave, flown by a pilot that holds its fire.
class TrafficPlay : public ::testing::Test {
 protected:
  void start(int32_t wave) {
    // The exceptions to the comparison are in place before the session starts, so they hold from
    // its first frame.
    h.ignoredProperties.insert("pSkin");
    h.comparer.ignoredOfClass[ChaingunTurret::staticClass()] = {"rotation.z", "(state bytes)"};
    h.start();
    server = h.serverRoot()->getGameWorld();
    pilot.bFire = false;
    h.asServer([&] { h.serverRoot()->getGameController()->setWave(wave); });
    // Waits at most 400 frames, 20 s at this step, for the wave's first enemy. A failed ASSERT
    // leaves only this function, not the test that called it.
    ASSERT_TRUE(pilot.flyUntil([&] { return !WaveBuild::childrenOf<Enemy>(server->enemyLayer).empty(); }, 20 * 20))
        << h.firstDifference.describe();
  }
  bool fly(int frames) {
    // The condition never holds, so flyUntil's own result tells nothing; what counts is whether a
    // difference turned up.
    pilot.flyUntil([] { return false; }, frames);
    return !h.firstDifference;
  }

  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = 0.05}};
  GameWorld* server = nullptr;
  // Built from h, so it must stay declared after it.
  WavePilot pilot{h};
};

TEST_F(TrafficPlay, TheWeavesTurretsSinkIntoTheirRowAndOneSwarmFliesAtATime) {
  start(62);
  const auto turrets = WaveBuild::childrenOf<ChaingunTurret>(server->enemyLayer);
  ASSERT_EQ(turrets.size(), 3u);
  const float xs[3] = {-266.4f, 0.0f, 266.4f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(turrets[size_t(i)]->position.x, xs[i], 0.2f) << i;
    EXPECT_GT(turrets[size_t(i)]->position.y, 290.0f) << i;
  }
  // 228 units at 100 a second, eased.
  ASSERT_TRUE(fly(int(2.4 * 20))) << h.firstDifference.describe();
  // A drop of 228 that ends at 84 began at 312. It takes 2.28 s, so the 48 frames flown, 2.4 s,
  // see it finished.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(turrets[size_t(i)]->position.y, 84.0f, 0.01f) << i;
  // The census counts five groups in this wave; the outer one here must hold a single swarm at
  // this moment.
  const auto swarms = WaveBuild::childrenOf<EnemyGroup>(WaveBuild::childrenOf<EnemyGroup>(server->enemyLayer)[0]);
  EXPECT_EQ(swarms.size(), 1u) << "one swarm at a time";
}

TEST_F(TrafficPlay, HighwayVehiclesDriveLeftToRightInTheAreasFrame) {
  start(65);
  ASSERT_TRUE(fly(3 * 20)) << h.firstDifference.describe();
  const auto area = WaveBuild::childrenOf<EnemyTargetArea>(server->enemyLayer);
  ASSERT_EQ(area.size(), 1u);
  int driving = 0;
  for (EnemyGenerator* lane : WaveBuild::childrenOf<EnemyGenerator>(server->enemyLayer)) {
    for (Enemy* v : WaveBuild::childrenOf<Enemy>(lane)) {
      auto* drive = dynamic_cast<NavGotoPoint*>(v->navigator->currentCommand);
      ASSERT_NE(drive, nullptr);
      // The drive's goal is tied to the area, so the vehicle moves along with its sway.
      EXPECT_EQ(drive->getTarget(), area[0]);
      // Copied, since the next frame moves the vehicle. Each vehicle is thus checked one frame
      // later than the one before.
      const V3 before = v->position;
      ASSERT_TRUE(fly(1)) << h.firstDifference.describe();
      EXPECT_GT(v->position.x, before.x);
      ++driving;
    }
  }
  // Without this the test would pass with no vehicles at all, as the loops would check nothing.
  EXPECT_GT(driving, 4);
}

TEST_F(TrafficPlay, SquaresDropFromAboveAndLeaveToTheirSide) {
  start(92);
  // Walks generator, group and grid afresh at each call, because squares come and go between
  // calls.
  const auto squares = [&] {
    std::vector<FormationGrid*> grids;
    for (EnemyGenerator* g : WaveBuild::childrenOf<EnemyGenerator>(server->enemyLayer))
      for (EnemyGroup* s : WaveBuild::childrenOf<EnemyGroup>(g))
        for (FormationGrid* f : WaveBuild::childrenOf<FormationGrid>(s)) grids.push_back(f);
    return grids;
  };
  ASSERT_EQ(squares().size(), 1u);
  FormationGrid* first = squares()[0];
  // 1.35 × 240 = 324; the tolerance allows for the fall since the square appeared.
  EXPECT_NEAR(first->position.y, 324.0f, 6.0f);
  const float x = first->position.x;
  // Square 0 leaves to -1.25 W; shooting its crew down brings square 1 at once.
  const auto moves = WaveBuild::childrenOf<NavGotoPoint>(first->navigator);
  ASSERT_FALSE(moves.empty());
  // The last command queued is the exit: -1.25 × 400 = -500.
  EXPECT_EQ(moves.back()->to.x, -500.0f);
  ASSERT_TRUE(fly(20)) << h.firstDifference.describe();
  EXPECT_NEAR(first->position.x, x, 0.01f) << "straight down";
  // Kept because the square is gone after the kills, when the pointer can no longer be used.
  const int32_t uid = first->objectUID;
  h.asServer([&] {
    for (Enemy* e : WavePilot::enemiesInPlay(*server)) e->onKilled(nullptr);
  });
  ASSERT_TRUE(fly(3)) << h.firstDifference.describe();
  EXPECT_EQ(h.onServer<FormationGrid>(uid), nullptr);
  ASSERT_EQ(squares().size(), 1u);
  // A new UID shows that this is the next square and not the first one still standing.
  EXPECT_NE(squares()[0]->objectUID, uid);
}

}  // namespace

}  // namespace TrafficWavesTest
