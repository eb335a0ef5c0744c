// The four formations taking turns, waves 13 and 88: the builds' censuses
// (alike on both sides, nothing sent, draws for the eggs or spheres in
// cell order), the still closed path, the grids' start, stations and
// circuits, the cells' looks, the grids moving on together every 6 s, a
// broken egg's Morblet flying curves, and wave 13 flown to its end.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "enemies/BarrierSphere.h"
#include "enemies/EggShell2.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "enemies/MorbletEggLayer.h"
#include "nav/AnimatedPath.h"
#include "nav/NavFollowPath.h"
#include "nav/NavFollowPathBetween.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGotoCurve.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"
#include "object/RPCCall.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "support/game/WavePilot.h"
#include "world/GameWorld.h"
#include "world/ProfileData.h"

namespace Wave4CyclicGroupsTest {

// Runs waves 13 and 88 in a session of one server and one client and checks what the build leaves
// behind and how it then moves. Two tests run the build directly and read its log of
// registrations, calls and draws, or the built objects themselves. The other three play a game
// moved on with setWave and watch the server's objects from a condition polled while frames run.
// They share these path offsets: four stations, then 1.0, which on the closed path is the same
// point as 0.
constexpr float kStations[5] = {0.0f, 0.29f, 0.5f, 0.695f, 1.0f};
// A value as the calls carry it: a 16-bit float.
float sent(float v) { return Wire::float16Value(v); }

TEST(Wave4CyclicGroups, BothBuildsAreAlikeOnBothSidesAndDrawForTheEggsAndSpheresInCellOrder) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const WaveCensus::Result first = WaveCensus::build(h, 13);
  // The counts are by line prefix, and prefixes joined by a bar are summed: 1 + 4 + 4 + 16 + 48 +
  // 8 + 8 + 48 = 137 objects, and the four grids' start points make 141. The 48 Morblets include
  // the eight inside the eggs. The 104 draws fit two per Morblet and one per egg, 96 + 8.
  WaveBuild::expectBuildCounts(first, {{"register AnimatedPath ", 1},
                                       {"register FormationGrid ", 4},
                                       {"register NavFollowPath ", 4},
                                       {"register NavFollowPathBetween ", 16},
                                       {"register Morblet ", 48},
                                       {"register EggShell2 ", 8},
                                       {"register NavGotoCurve ", 8},
                                       {"register NavGlueToGrid ", 48},
                                       // The builder's own objects, the grids' start points included.
                                       {"register AnimatedPath |register FormationGrid |register NavFollowPath |register NavFollowPathBetween |"
                                        "register Morblet |register EggShell2 |register NavGotoCurve |"
                                        "register NavGlueToGrid |register NavPoint ",
                                        141},
                                       {"draw ", 104}});
  // Per grid the cells x by y: the eggs follow the Morblets of (1, 1) and
  // (1, 2).
  std::string cells;
  // Only lines that start with the prefix count, and reading begins at the wave's creation, so
  // earlier registrations in the log cannot slip into the order.
  for (const std::string& line : first.server.from("call RPC_Wave_createWave")) {
    if (line.rfind("register Morblet ", 0) == 0) cells += 'M';
    if (line.rfind("register EggShell2 ", 0) == 0) cells += 'E';
  }
  // Three columns of four cells, column by column: four Morblets for x = 0, then M, ME, ME, M for
  // x = 1, then four more. A change of the loop order moves the E's, even where the totals stay
  // the same.
  std::string grid = "MMMMMMEMEMMMMM";
  EXPECT_EQ(cells, grid + grid + grid + grid);
  EXPECT_EQ(first.server.count("call RPC_EggShell_construct"), 8);

  // Built in the same session, after wave 13. Here the spheres take the eggs' cells: 40 layers and
  // 8 spheres fill the 48 cells, and 8 of the 88 draws are the spheres' angles.
  WaveBuild::expectBuildCounts(WaveCensus::build(h, 88), {{"register MorbletEggLayer ", 40},
                                                          {"register BarrierSphere ", 8},
                                                          {"register Morblet ", 0},
                                                          {"call RPC_Enemy_setOptional", 8},
                                                          {"draw getF 6.28318548 = ", 8},
                                                          {"draw ", 88}});
  // The result is true when the two sides differ, so half a second of play must pass without a
  // difference.
  EXPECT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
}

TEST(Wave4CyclicGroups, ThePathGridsAndCellsOfTheFirstVariant) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  WaveBuild::onServer(h, 13, [&](GameController& gc) {
    const auto paths = WaveBuild::childrenOf<AnimatedPath>(gc.enemyLayerBack);
    ASSERT_EQ(paths.size(), 1u);
    AnimatedPath* path = paths[0];
    EXPECT_TRUE(path->bLooping);
    EXPECT_EQ(path->speed, 0.0f);
    ASSERT_EQ(path->path.getSegmentCount(), 4);
    // The side vertices at 0.666 W, as the calls carry them.
    const V3 vertices[4] = {{0, 240, 0}, {sent(266.4f), 0, 0}, {0, 0, 0}, {sent(-266.4f), 0, 0}};
    // Compared exactly, which works only because the expected side vertices went through the same
    // 16-bit rounding; 266.4 itself has no exact 16-bit form.
    for (int v = 0; v < 4; ++v) {
      V3 p;
      path->path.getVertex(v, &p, nullptr);
      EXPECT_EQ(p, vertices[v]) << v;
    }
    const auto grids = WaveBuild::childrenOf<FormationGrid>(gc.enemyLayer);
    ASSERT_EQ(grids.size(), 4u);
    for (int g = 0; g < 4; ++g) {
      SCOPED_TRACE(g);
      Navigator* nav = grids[g]->navigator;
      // The start point is already the previous command when the build is done, so it is looked
      // for there and not as the current command.
      auto* start = dynamic_cast<NavPoint*>(nav->previousCommand);
      ASSERT_NE(start, nullptr);
      EXPECT_EQ(start->position, V3(0, 480, 0));
      EXPECT_EQ(nav->loopMode, 3);
      const auto approach = WaveBuild::childrenOf<NavFollowPath>(nav);
      ASSERT_EQ(approach.size(), 1u);
      // Grid g's approach ends at station g, the offset its first circuit leg starts from, so the
      // change of command causes no jump.
      EXPECT_EQ(approach[0]->offset, sent(kStations[g]));
      EXPECT_EQ(approach[0]->duration, 6.0);
      const auto circuit = WaveBuild::childrenOf<NavFollowPathBetween>(nav);
      ASSERT_EQ(circuit.size(), 4u);
      for (int k = 0; k < 4; ++k) {
        // For grid 2 the legs are 0.5 to 0.695, 0.695 to 1, 0 to 0.29 and 0.29 to 0.5. Only the
        // start index wraps; the stop is one entry further, so the closing leg runs on to 1 and
        // not backwards to 0.
        EXPECT_EQ(circuit[k]->startOffset, sent(kStations[(g + k) % 4]));
        EXPECT_EQ(circuit[k]->stopOffset, sent(kStations[(g + k) % 4 + 1]));
      }
    }
    // The cells: plain Morblets brightening by row, eggs in the middle
    // cells, each glued to its knot.
    const uint8_t bright[4] = {uint8_t(255.0f * sent(0.6f)), uint8_t(255.0f * sent(0.73333335f)),
                               uint8_t(255.0f * sent(0.8666667f)), 255};
    int eggs = 0, morblets = 0;
    for (Enemy* e : WaveBuild::childrenOf<Enemy>(gc.enemyLayer)) {
      // The grids lie in the same layer as their cells and are enemies too, so they are passed
      // over before a glue command is demanded.
      if (dynamic_cast<FormationGrid*>(e)) continue;
      const auto glue = WaveBuild::childrenOf<NavGlueToGrid>(e->navigator);
      ASSERT_EQ(glue.size(), 1u);
      const int32_t y = glue[0]->knotY, x = glue[0]->knotX;
      if (auto* egg = dynamic_cast<EggShell2*>(e)) {
        ++eggs;
        EXPECT_TRUE(x == 1 && (y == 1 || y == 2));
        auto* held = dynamic_cast<Morblet*>(egg->getContents());
        ASSERT_NE(held, nullptr);
        // The cast cuts off the fraction, so the rounding before it matters: 0.6 of 255 lies at
        // 153, and a slightly smaller 16-bit value would give 152.
        EXPECT_EQ(held->brightness, bright[y]);
        EXPECT_EQ(held->navigator->loopMode, 2);
        // A single curve in a looping navigator: the freed Morblet flies the same command
        // repeatedly, which is what ABrokenEggsMorbletFliesCurves counts.
        EXPECT_EQ(WaveBuild::childrenOf<NavGotoCurve>(held->navigator).size(), 1u);
      } else if (auto* m = dynamic_cast<Morblet*>(e)) {
        ++morblets;
        EXPECT_EQ(m->brightness, bright[y]);
        EXPECT_EQ(m->lookAt, 2);
        EXPECT_EQ(m->navigator->orientationMode, 1);
      }
    }
    // The Morblets held by eggs are not children of the layer, so 40 are found here and the other
    // 8 through getContents, 48 in all as registered.
    EXPECT_EQ(eggs, 8);
    EXPECT_EQ(morblets, 40);
  });
  WaveBuild::onServer(h, 88, [&](GameController& gc) {
    V3 side;
    WaveBuild::childrenOf<AnimatedPath>(gc.enemyLayerBack)[0]->path.getVertex(1, &side, nullptr);
    // The second variant's path is wider: 333 instead of 266.4 for the same vertex.
    EXPECT_EQ(side, V3(sent(333.0f), 0, 0));
    EXPECT_EQ(WaveBuild::liveIn<MorbletEggLayer>(gc.enemyLayer), 40);
    EXPECT_EQ(WaveBuild::liveIn<BarrierSphere>(gc.enemyLayer), 8);
  });
}

// Compared after every net tick, unshot, for more than 30 s: the idle ship
// crashes into an egg, which turns by the kick on both sides alike.
TEST(Wave4CyclicGroups, TheGridsMoveOnTogetherEverySixSecondsFromStationToStation) {
  const double step = 1.0 / 60;
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = step});
  h.profile().startChapter = 1;
  h.start();
  GameWorld* server = h.serverRoot()->getGameWorld();
  h.asServer([&] { h.serverRoot()->getGameController()->setWave(13); });
  ASSERT_TRUE(h.runUntil([&] { return WaveBuild::childrenOf<FormationGrid>(server->enemyLayer).size() == 4; }, 20 * 60));
  // These pointers are kept for the whole run, which relies on the grids and the path staying in
  // the world while the wave is in play.
  const auto grids = WaveBuild::childrenOf<FormationGrid>(server->enemyLayer);
  AnimatedPath* path = WaveBuild::childrenOf<AnimatedPath>(server->enemyLayerBack)[0];
  std::vector<NavCommand*> current(4, nullptr);
  std::vector<int> changes;
  // Taken while the grids are still on their approach, so the first change seen is the approach's
  // end and counts as step 0.
  for (int g = 0; g < 4; ++g) current[g] = grids[g]->navigator->currentCommand;
  // Each egg's first rotation on the server, by UID; the eggs seen turned.
  std::map<int32_t, float> firstTurn;
  std::set<int32_t> turned;
  ASSERT_TRUE(h.runUntil(
      [&] {
        // Looked up by UID: a killed egg leaves its layer before the frame
        // that removes it.
        for (EggShell2* egg : WaveBuild::childrenOf<EggShell2>(server->enemyLayer)) firstTurn.emplace(egg->objectUID, egg->rotation.z);
        for (const auto& [uid, first] : firstTurn) {
          auto* egg = h.onServer<EggShell2>(uid);
          if (!egg || egg->rotation.z == first) continue;
          turned.insert(uid);
          // Exact equality on purpose: the client's egg must exist and have the very same rotation
          // and spin, not merely close ones.
          auto* copy = h.onClient<EggShell2>(0, uid);
          EXPECT_TRUE(copy && copy->rotation.z == egg->rotation.z && copy->spin == egg->spin) << "egg #" << uid;
        }
        int changed = 0;
        for (int g = 0; g < 4; ++g) {
          if (grids[g]->navigator->currentCommand == current[g]) continue;
          current[g] = grids[g]->navigator->currentCommand;
          ++changed;
        }
        if (changed == 0) return false;
        EXPECT_EQ(changed, 4) << "all four move on at once, frame " << h.frames;
        // Read before the push, so n is 0 for the change that ends the approach.
        const int n = int(changes.size());
        changes.push_back(h.frames);
        // Each grid has reached the station its next step leaves from.
        for (int g = 0; g < 4; ++g) {
          V3 station;
          float heading;
          // At step 2 grid 3 must stand at entry (3 + 2) % 4 = 1, offset 0.29. The offsets are not
          // rounded to 16 bits here; the tolerance of one unit takes up that difference.
          path->evaluate(&station, &heading, kStations[(g + n) % 4]);
          EXPECT_NEAR(grids[g]->navigator->position.x, station.x, 1.0) << "grid " << g << ", step " << n;
          EXPECT_NEAR(grids[g]->navigator->position.y, station.y, 1.0) << "grid " << g << ", step " << n;
        }
        // The approach and five circuit legs take about 36 s, within the limit of 40 s. Five legs
        // bring a grid past a whole round, so the circuit's repeat is covered too.
        return changes.size() == 6;
      },
      int(40 / step)))
      << "steps " << changes.size() << "; " << h.firstDifference.describe();
  // The first change has no predecessor to measure from, so five gaps are checked, each to within
  // two frames.
  for (size_t i = 1; i < changes.size(); ++i) EXPECT_NEAR(double(changes[i] - changes[i - 1]) * step, 6.0, 2 * step);
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
  EXPECT_GE(double(h.frames) * step, 30.0);
  // Without a turned egg the rotation comparison above would have passed without comparing
  // anything.
  EXPECT_FALSE(turned.empty()) << "no egg turned";
}

TEST(Wave4CyclicGroups, ABrokenEggsMorbletFliesCurves) {
  const double step = 1.0 / 60;
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = step});
  h.profile().startChapter = 1;
  h.start();
  GameWorld* server = h.serverRoot()->getGameWorld();
  h.asServer([&] { h.serverRoot()->getGameController()->setWave(13); });
  ASSERT_TRUE(h.runUntil([&] { return WaveBuild::liveIn<EggShell2>(server->enemyLayer) == 8; }, 20 * 60));
  // Longer than the 6 s approach, so the egg is broken while its grid is on the circuit.
  ASSERT_FALSE(h.runFrames(int(7 / step))) << h.firstDifference.describe();
  EggShell2* egg = WaveBuild::childrenOf<EggShell2>(server->enemyLayer)[0];
  // Fetched before the egg is broken, as the Morblet is followed by this pointer afterwards.
  auto* held = dynamic_cast<Morblet*>(egg->getContents());
  ASSERT_NE(held, nullptr);
  h.asServer([&] { egg->onKilled(nullptr); });
  const V3 at = egg->position;
  // A curve that starts again is the same command, its progress from 0.
  int curves = 0;
  NavCommand* last = nullptr;
  float lastProgress = 0.0f;
  ASSERT_TRUE(h.runUntil(
      [&] {
        auto* now = dynamic_cast<NavGotoCurve*>(held->navigator->currentCommand);
        // A fall in progress, say from 0.9 to 0.02, marks a restart of the same command. Any other
        // command in between sets last to null, so the next curve counts as new.
        if (now && (now != last || now->progress < lastProgress)) ++curves;
        last = now;
        lastProgress = now ? now->progress : 0.0f;
        return curves >= 3;
      },
      int(30 / step)))
      << "curves flown: " << curves;
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  EXPECT_FALSE(held->bDead);
  // Guards against curves that start and restart while the Morblet stays where the egg broke.
  EXPECT_GT(std::hypot(held->position.x - at.x, held->position.y - at.y), 1.0f);
}

// Flown without the comparison: a Morblet that a shot hurts without killing
// is knocked back a frame earlier on a client than on the server. The
// unshot flight is compared in WaveClassic2x2DTest.
TEST(Wave4CyclicGroups, ThePilotEndsTheFirstVariantAndTheGridsStay) {
  const double step = 1.0 / 60;
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = step, .bCompare = false});
  h.profile().startChapter = 1;
  h.start();
  GameWorld* server = h.serverRoot()->getGameWorld();
  GameWorld* client = h.clientRoot(0)->getGameWorld();
  h.asServer([&] { h.serverRoot()->getGameController()->setWave(13); });
  // The -1 means no moment without enemies has been seen yet; if it never comes, the final
  // comparison with 4 fails.
  int mostEggs = 0, gridsAtLastEnemy = -1;
  WavePilot pilot(h);
  const bool bDone = pilot.flyUntil(
      [&] {
        mostEggs = std::max(mostEggs, WaveBuild::liveIn<EggShell2>(server->enemyLayer));
        // Waiting for all eight eggs keeps the empty world before the build from passing for the
        // wave's end. The count is taken once, at the first moment no enemy is in play.
        if (mostEggs == 8 && gridsAtLastEnemy < 0 && WavePilot::enemiesInPlay(*server).empty())
          gridsAtLastEnemy = WaveBuild::liveIn<FormationGrid>(server->enemyLayer);
        // The client may already be in a later state when the server is seen done, so it is only
        // required to have got at least that far.
        return server->state == GameWorld::GAMESTATE_WAVE_DONE && client->state >= GameWorld::GAMESTATE_WAVE_DONE;
      },
      int(8 * 60 / step));
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  ASSERT_TRUE(bDone) << "state " << server->state << ", left " << WavePilot::enemiesInPlay(*server).size();
  EXPECT_EQ(mostEggs, 8);
  EXPECT_EQ(gridsAtLastEnemy, 4) << "the grids never count";
  // With the frame comparison off, this still shows that both sides' shared random generators
  // ended at the same index.
  EXPECT_EQ(h.netRandomState(0).index, h.netRandomState(GameSessionHarness::SERVER).index);
}

}  // namespace Wave4CyclicGroupsTest
