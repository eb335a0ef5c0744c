// Waves 12 and 96 (the split curtains), 22 (the swimmers), 28 (the marching
// columns) and 60 (the marching U): their censuses, alike on both sides; the
// curtains' paths and groups; the swimmers' draws, sizes and zigzags; the
// columns' places and their march up when the front one is shot; the
// curtain members' removal at their paths' end and the Clean sweep; the next
// swimmer coming when one is gone; the U's bomb; and each wave won by the
// scripted pilot's own aimed fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "enemies/Barrier5_0.h"
#include "enemies/Bomb.h"
#include "enemies/EggShell2.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "enemies/MorbletEggLayer.h"
#include "enemies/MorbletZapper.h"
#include "enemies/MorblingEnemy.h"
#include "ingame/WarningStrip.h"
#include "nav/AnimatedPath.h"
#include "nav/NavFollowPathBetween.h"
#include "nav/NavGotoBezierSqueeze.h"
#include "nav/NavGotoCurve.h"
#include "nav/NavPoint.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/SoloWaveGame.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "support/game/WavePilot.h"
#include "waves/WaveMarchingColumns.h"
#include "waves/WaveSwimming5.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/Wave.h"

namespace MarchAndCurtainWavesTest {

namespace {

// One session builds all five waves in turn, and the counts guard the make-up of each. Wave 12
// shows how they hang together: three generators of eight groups give 24 groups, six members in
// each give 144, half of them morblings and half Morblets, and every member has its own ride along
// a path and its own NavKill.
TEST(MarchAndCurtainWaves, TheBuildsAreAlikeOnBothSides) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const struct {
    int32_t wave;
    // Each text ends in a space so that a class name is matched whole: without it "register
    // EnemyGenerator" would also fit the lines of EnemyGeneratorN. A bar separates alternatives
    // that share one total, as with the three barrier classes of wave 28, 24 between them.
    std::vector<WaveBuild::Count> counts;
  } cases[] = {
      {12,
       {{"register AnimatedPath ", 12},
        {"register EnemyGeneratorN ", 1},
        {"register EnemyGenerator ", 3},
        {"register EnemyGroup ", 24},
        {"register MorblingEnemy ", 72},
        {"register Morblet ", 72},
        {"register NavFollowPathBetween ", 144},
        {"register NavKill ", 144},
        {"draw ", 144}}},
      {96,
       {{"register EnemyGroup ", 24},
        {"register MorbletEggLayer ", 72},
        {"register MorbletZapper ", 72},
        {"register NavKill ", 144},
        {"draw ", 288}}},
      {22,
       {{"register EnemyGenerator ", 1},
        {"register EnemyGroup ", 20},
        {"register FormationGrid ", 10},
        {"register NavGotoBezierSqueeze ", 10},
        {"register NavKill ", 10},
        {"draw getI 7 ", 10},
        {"draw getI 3 ", 10},
        {"draw getF 180 ", 10}}},
      // 125 objects; each place set on a navigator is a NavPoint of its own:
      // 97 in wave 28, 89 and the bomb's point command in wave 60.
      {28,
       {{"register AnimatedPath ", 1},
        {"register EnemyGeneratorN ", 1},
        {"register NavPoint ", 97},
        {"register EnemyGroup ", 13},
        {"register NavFollowPathRanged ", 26},
        {"register Morblet ", 36},
        {"register UfoSaucerZapper ", 6},
        {"register MorblingEnemy ", 18},
        {"register Barrier5_0 |register Barrier5_1 |register Barrier5_2 ", 24},
        {"draw ", 72}}},
      // 155 objects.
      {60,
       {{"register AnimatedPath ", 2},
        {"register NavFollowPathRanged ", 32},
        {"register NavDelay ", 1},
        {"register NavPoint ", 90},
        {"register EnemyGeneratorN ", 2},
        {"register EnemyGroup ", 16},
        {"register Barrier5_0 ", 16},
        {"register MorblingEnemy ", 20},
        {"register Morblet ", 22},
        {"register EggShell2 ", 14},
        {"register MorbletEggLayer ", 14},
        {"register NavGotoCurve ", 14},
        {"register Bomb ", 1},
        {"draw ", 86}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    WaveBuild::expectBuildCounts(WaveCensus::build(h, c.wave), c.counts);
  }
}

// The point of vertex i of a path.
V3 vertexOf(const AnimatedPath& path, int32_t i) {
  V3 p;
  path.path.getVertex(i, &p, nullptr);
  return p;
}

// The tolerance holds for each axis on its own, and z is not compared.
void expectNear(V3 got, V3 wanted, float tolerance) {
  EXPECT_NEAR(got.x, wanted.x, tolerance);
  EXPECT_NEAR(got.y, wanted.y, tolerance);
}

TEST(MarchAndCurtainWaves, TheCurtainsFanOutAndEachGroupSplitsOverEveryOtherPath) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  // Wave 96 flies the same fan at 1.25 times the size, the zoom checked at the end: 10 becomes
  // 12.5, 276 becomes 345 and 339.41 becomes 424.26. A change to one wave's points therefore has
  // to keep this ratio.
  const struct {
    int32_t wave;
    V3 start, end;
  } cases[] = {{12, {10.0f, 276.0f, 0.0f}, {339.41f, -339.41f, 0.0f}},
               {96, {12.5f, 345.0f, 0.0f}, {424.26f, -424.26f, 0.0f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    WaveBuild::onServer(h, c.wave, [&](GameController& gc) {
      const std::vector<AnimatedPath*> paths = WaveBuild::childrenOf<AnimatedPath>(gc.enemyLayerBack);
      // The size is asserted because the paths are indexed below. Inside the lambda a failed
      // assertion returns from the lambda only, so the loop still goes on to the next wave.
      ASSERT_EQ(paths.size(), 12u);
      // The points travel as 16-bit floats: a quarter unit apart out there.
      expectNear(vertexOf(*paths[0], 0), c.start, 0.25f);
      expectNear(vertexOf(*paths[0], 1), c.end, 0.25f);
      // Path 6 is path 0 mirrored at the vertical axis: x changes its sign and y stays.
      expectNear(vertexOf(*paths[6], 0), V3(-c.start.x, c.start.y, 0.0f), 0.25f);
      expectNear(vertexOf(*paths[6], 1), V3(-c.end.x, c.end.y, 0.0f), 0.25f);
      // Path 5 ends at pi/8 above the centre line.
      const V3 end5 = vertexOf(*paths[5], 1);
      // An angle serves both waves with one number, since the zoom scales x and y alike. Path 0
      // ends at -pi/4, its x and y being equal but for the sign, so the first six ends span three
      // eighths of pi.
      EXPECT_NEAR(std::atan2(end5.y, end5.x), 0.3926991f, 1e-3f);

      // Right after the build nothing has been let out yet: the three generators stand in the
      // outer one's reserve, and the groups in turn in the reserve of each generator.
      const std::vector<EnemyGeneratorN*> outer = WaveBuild::childrenOf<EnemyGeneratorN>(gc.enemyLayer);
      ASSERT_EQ(outer.size(), 1u);
      const std::vector<EnemyGenerator*> generators =
          WaveBuild::childrenOf<EnemyGenerator>(outer[0]->reserveContainer.get());
      ASSERT_EQ(generators.size(), 3u);
      for (size_t g = 0; g < 3; ++g) {
        const std::vector<EnemyGroup*> groups = WaveBuild::childrenOf<EnemyGroup>(generators[g]->reserveContainer.get());
        ASSERT_EQ(groups.size(), 8u);
        // Groups 0 and 1 stand for the even and the odd paths. Of the other six groups only the
        // number is checked here.
        for (size_t j = 0; j < 2; ++j) {
          const std::vector<Enemy*> members = WaveBuild::childrenOf<Enemy>(groups[j]);
          ASSERT_EQ(members.size(), 6u);
          for (size_t m = 0; m < 6; ++m) {
            const auto rides = WaveBuild::childrenOf<NavFollowPathBetween>(members[m]->navigator);
            ASSERT_EQ(rides.size(), 1u);
            // Group 0 on paths 0, 2, 4, 6, 8, 10; group 1 on 1, 3, 5, 7, 9, 11.
            const size_t wanted = (m / 3) * 6 + (m % 3) * 2 + j;
            // The first three members take every other path from 0 to 5, the last three the same
            // places among 6 to 11. Member 4 of group 1 gets 1 * 6 + 1 * 2 + 1 = path 9.
            EXPECT_EQ(rides[0]->animatedPath.get(), paths[wanted]) << g << " " << j << " " << m;
            // The change of kind falls inside the middle generator: of the groups looked at, both
            // of generator 0 and the first of generator 1 hold the first kind, the remaining three
            // the second. This fits the even split of 72 and 72 in the build counts.
            const bool bFirst = g == 0 || (g == 1 && j == 0);
            if (c.wave == 12) {
              EXPECT_EQ(dynamic_cast<MorblingEnemy*>(members[m]) != nullptr, bFirst) << g << j << m;
              EXPECT_EQ(dynamic_cast<Morblet*>(members[m]) != nullptr, !bFirst) << g << j << m;
            } else {
              EXPECT_EQ(dynamic_cast<MorbletEggLayer*>(members[m]) != nullptr, bFirst) << g << j << m;
              EXPECT_EQ(dynamic_cast<MorbletZapper*>(members[m]) != nullptr, !bFirst) << g << j << m;
            }
          }
        }
      }
      EXPECT_FLOAT_EQ(gc.getCurrentWave()->zoom, c.wave == 12 ? 1.0f : 1.25f);
    });
  }
}

// The value drawn on a census line "draw getI 7 = 3".
int drawnValue(const std::string& line) { return std::stoi(line.substr(line.find("= ") + 2)); }

TEST(MarchAndCurtainWaves, EachSwimmerDrawsItsSizeAndHeightBeforeItsObjects) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const WaveCensus::Result census = WaveCensus::build(h, 22);
  // With no difference between the two logs, the server's lines can stand for both sides in what
  // follows.
  ASSERT_EQ(census.firstDifference, "");
  const std::vector<std::string> lines = census.server.from("call RPC_Wave_createWave");
  // Per swimmer: its three draws, then its objects, 2 b morblings and
  // (a - 2) b Morblets among them, before the next swimmer's draws.
  int swimmers = 0, a = 0, b = 0, morblings = 0, morblets = 0;
  // A swimmer's objects are complete only when the next one's draws begin, so the tallies are
  // checked at that moment. On the first draw there is no earlier swimmer to check, hence the
  // early return.
  const auto closeSwimmer = [&] {
    if (swimmers == 0) return;
    EXPECT_EQ(morblings, 2 * b) << swimmers;
    EXPECT_EQ(morblets, (a - 2) * b) << swimmers;
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("register MorblingEnemy ", 0) == 0) ++morblings;
    if (lines[i].rfind("register Morblet ", 0) == 0) ++morblets;
    if (lines[i].rfind("draw getI 7 ", 0) != 0) continue;
    closeSwimmer();
    // The three lines after the size draw are read next, so they have to exist. Their exact order
    // matters: client and server share the sequence of draws, and one draw moved among the
    // registrations would shift the values after it.
    ASSERT_LT(i + 3, lines.size());
    EXPECT_EQ(lines[i + 1].rfind("draw getI 3 ", 0), 0u) << lines[i + 1];
    EXPECT_EQ(lines[i + 2].rfind("draw getF 180 ", 0), 0u) << lines[i + 2];
    EXPECT_EQ(lines[i + 3].rfind("register EnemyGroup ", 0), 0u) << lines[i + 3];
    // Both sizes are two more than the value drawn. Draws of 3 and 1 give a = 5 columns and b = 3
    // rows: 2 * 3 = 6 morblings and (5 - 2) * 3 = 9 Morblets, together the 15 places of the grid.
    a = drawnValue(lines[i]) + 2;
    b = drawnValue(lines[i + 1]) + 2;
    morblings = morblets = 0;
    ++swimmers;
  }
  // The last swimmer has no draws after it to close it, so it is checked here.
  closeSwimmer();
  EXPECT_EQ(swimmers, 10);

  // The second half looks at the built objects themselves. Each size is read from the swimmer's
  // own grid and not carried over from the draws above.
  WaveBuild::onServer(h, 22, [&](GameController& gc) {
    const std::vector<EnemyGenerator*> generator = WaveBuild::childrenOf<EnemyGenerator>(gc.enemyLayer);
    ASSERT_EQ(generator.size(), 1u);
    const std::vector<EnemyGroup*> swimmers = WaveBuild::childrenOf<EnemyGroup>(generator[0]->reserveContainer.get());
    ASSERT_EQ(swimmers.size(), 10u);
    for (size_t n = 0; n < swimmers.size(); ++n) {
      SCOPED_TRACE(n);
      const std::vector<FormationGrid*> grid = WaveBuild::childrenOf<FormationGrid>(swimmers[n]);
      // A swimmer is a group holding two things side by side: the grid, whose navigator carries
      // the swim, and an inner group with the creatures.
      const std::vector<EnemyGroup*> creatures = WaveBuild::childrenOf<EnemyGroup>(swimmers[n]);
      ASSERT_EQ(grid.size(), 1u);
      ASSERT_EQ(creatures.size(), 1u);
      const int32_t a = grid[0]->knotsX, b = grid[0]->knotsY;
      const int morbling = int(WaveBuild::childrenOf<MorblingEnemy>(creatures[0]).size());
      const int morblet = int(WaveBuild::childrenOf<Morblet>(creatures[0]).size());
      EXPECT_EQ(morbling, 2 * b);
      EXPECT_EQ(morblet, (a - 2) * b);
      // The zigzag from beyond one side to the first vertex past the other.
      const auto swims = WaveBuild::childrenOf<NavGotoBezierSqueeze>(grid[0]->navigator);
      ASSERT_EQ(swims.size(), 1u);
      const BezierPath& path = swims[0]->path;
      const int32_t last = path.getSegmentCount();
      V3 first, second, end, beforeEnd;
      path.getVertex(0, &first, nullptr);
      path.getVertex(1, &second, nullptr);
      path.getVertex(last, &end, nullptr);
      path.getVertex(last - 1, &beforeEnd, nullptr);
      // Even swimmers start on the right and swim left, odd ones the other way round. Multiplying
      // an x by s turns both cases into a swim towards positive x, so one pair of comparisons
      // serves for both.
      const float s = n % 2 == 0 ? -1.0f : 1.0f;
      // A wider swimmer starts further out, by 30 for each column after the first: five columns
      // give 440 + 120 = 560.
      const float bound = 1.1f * 400.0f + 30.0f * float(a - 1);
      EXPECT_NEAR(first.x, -s * bound, 0.25f);
      // Only the difference of the heights is compared, because the height of the whole swim is
      // drawn at random.
      EXPECT_NEAR(second.y - first.y, 20.0f, 0.05f) << "10 below, then 10 above";
      EXPECT_GT(s * end.x, bound);
      // The vertex before the last is still within the bound, which shows that the path stops at
      // the first vertex past it and does not run on.
      EXPECT_LE(s * beforeEnd.x, bound);
    }
  });
  // Two columns: 30 beyond 1.1 W on both sides, a vertex every 100.
  const std::vector<V3> v = WaveSwimming5::swimPoints(400.0f, 2, 0.0f, 1.0f);
  // For two columns the bound is 440 + 30 = 470. From -470 nine steps of 100 reach 430, still
  // inside, so a tenth is needed and ends at 530: eleven points in all.
  EXPECT_FLOAT_EQ(v.front().x, -470.0f);
  EXPECT_FLOAT_EQ(v.back().x, 530.0f);
  EXPECT_EQ(v.size(), 11u);
}

TEST(MarchAndCurtainWaves, TheColumnsHoldTheirMembersAtFixedPlacesAndTheStripMarksTheLeft) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  EXPECT_FLOAT_EQ(WaveMarchingColumns::stripX(1.0f), -300.0f);
  WaveBuild::onServer(h, 28, [&](GameController& gc) {
    const std::vector<EnemyGeneratorN*> generator = WaveBuild::childrenOf<EnemyGeneratorN>(gc.enemyLayer);
    ASSERT_EQ(generator.size(), 1u);
    // Five columns may be out at a time, while all 13 wait in the reserve after the build.
    EXPECT_EQ(generator[0]->numberN, 5);
    const std::vector<EnemyGroup*> columns = WaveBuild::childrenOf<EnemyGroup>(generator[0]->reserveContainer.get());
    ASSERT_EQ(columns.size(), 13u);
    // Columns 1 and 3 are of the kind with barriers: they stand at the even places, 180, 60, -60
    // and -180, with another enemy in each gap between two of them.
    for (int c : {1, 3}) {
      const std::vector<Enemy*> members = WaveBuild::childrenOf<Enemy>(columns[size_t(c)]);
      ASSERT_EQ(members.size(), 7u);
      const float places[7] = {180, 120, 60, 0, -60, -120, -180};
      for (size_t k = 0; k < 7; ++k) {
        EXPECT_EQ(dynamic_cast<Barrier5_0*>(members[k]) != nullptr, k % 2 == 0) << c << " " << k;
        // The place rests in the column's frame.
        auto* place = dynamic_cast<NavPoint*>(members[k]->navigator->previousCommand);
        ASSERT_NE(place, nullptr) << c << " " << k;
        EXPECT_EQ(place->position, V3(0.0f, places[k], 0.0f)) << c << " " << k;
        // The target makes the place relative to the column, so the members travel with it when it
        // moves up and need no new commands of their own.
        EXPECT_EQ(place->getTarget(), columns[size_t(c)]) << c << " " << k;
      }
    }
    EXPECT_EQ(WaveBuild::childrenOf<Morblet>(columns[10]).size(), 6u);
    EXPECT_EQ(WaveBuild::childrenOf<Morblet>(columns[12]).size(), 0u);
  });
}

// A solo game moved to a wave, the pilot holding its fire unless told.
class MarchAndCurtainPlay : public ::testing::Test {
 protected:
  // Twenty frames make a second here, so a limit such as 20 * 20 frames means 20 seconds.
  static constexpr double kStep = 0.05;
  // Returns once the wave is in play. The pilot already flies during the wait, so a test that
  // wants no shots must clear bFire before calling this. A failed assertion in here ends only this
  // helper, not the test that called it.
  void start(int32_t wave) {
    // The exemptions from the field comparison are entered before the session starts, so that they
    // hold from its first tick.
    h.ignoredProperties.insert("pSkin");
    h.comparer.ignoredOfClass[Bomb::staticClass()] = {"rotation.z", "(state bytes)"};
    h.start();
    server = h.serverRoot()->getGameController();
    // The many lives keep a ship that does not shoot back from ending the game in the middle of a
    // test.
    h.asServer([&] {
      for (ChildIterator it(h.serverRoot()->getPlayerInfoList()); !it.bAtEnd; it.step())
        it.get<PlayerInfo>()->setLives(99);
      server->setWave(wave);
    });
    ASSERT_TRUE(pilot.flyUntil([&] { return server->state == GameWorld::GAMESTATE_WAVE_PLAY; }, 20 * 20))
        << h.firstDifference.describe();
  }
  bool fly(double seconds) {
    // The condition is never true, so the flight lasts for the number of frames given. The
    // quotient is rounded because a division by 0.05 need not come out whole in binary, and a bare
    // cast could then lose a frame.
    pilot.flyUntil([] { return false; }, int(std::lround(seconds / kStep)));
    return !h.firstDifference;
  }
  int32_t cleanSweeps() { return server->progress.bonuses[PlayerInfo::BONUS_CLEAN_SWEEP]; }
  bool done(int32_t wave) { return server->wave == wave + 1; }
  // The active columns of the first marching generator, oldest first.
  std::vector<EnemyGroup*> activeColumns() {
    // Columns that are out are children of the generator itself, those still waiting are in its
    // reserve and do not show up here. A column already dead but not yet removed is left out, and
    // a generator that is gone gives an empty list.
    const std::vector<EnemyGeneratorN*> g = WaveBuild::childrenOf<EnemyGeneratorN>(server->enemyLayer);
    std::vector<EnemyGroup*> live;
    if (g.empty()) return live;
    for (EnemyGroup* c : WaveBuild::childrenOf<EnemyGroup>(g[0]))
      if (!c->bDead) live.push_back(c);
    return live;
  }
  void killMembersOf(EnemyGroup* group) {
    h.asServer([&] {
      // Optional members are left standing: a column is expected to give way once the others are
      // gone.
      for (Enemy* e : WaveBuild::childrenOf<Enemy>(group))
        if (!e->bOptional) e->onKilled(nullptr);
    });
  }

  // The pilot is built from h, and members are initialised in the order of their declaration, so h
  // has to stay above it.
  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = kStep}};
  GameController* server = nullptr;
  WavePilot pilot{h};
};

TEST_F(MarchAndCurtainPlay, Wave28sColumnsMoveUpAPlaceWhenTheFrontOneIsShot) {
  pilot.bFire = false;
  start(28);
  ASSERT_TRUE(fly(3.0)) << h.firstDifference.describe();
  std::vector<EnemyGroup*> columns = activeColumns();
  ASSERT_EQ(columns.size(), 5u);
  const float places[5] = {100.0f, 10.0f, -80.0f, -170.0f, -260.0f};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(columns[i]->position.x, places[i], 0.01f) << i;
    EXPECT_NEAR(columns[i]->position.y, 0.0f, 0.01f) << i;
  }
  killMembersOf(columns[0]);
  // The next command start is at most 1 s away, the glide takes 1 s.
  ASSERT_TRUE(fly(2.1)) << h.firstDifference.describe();
  const std::vector<EnemyGroup*> after = activeColumns();
  ASSERT_EQ(after.size(), 5u) << "the sixth column came in";
  // Each remaining column is the same object one place further on: the one that stood at 10 is now
  // at 100. The old pointers are only compared and not followed, as the column shot down may no
  // longer exist. The newcomer's own place is not checked.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(after[i], columns[i + 1]) << i;
    EXPECT_NEAR(after[i]->position.x, places[i], 0.01f) << i;
  }
  EXPECT_EQ(std::count(columns.begin(), columns.end(), after[4]), 0);
  EXPECT_EQ(WaveBuild::childrenOf<MorblingEnemy>(after[4]).size(), 3u) << "column 5, morblings between barriers";
}

TEST_F(MarchAndCurtainPlay, Wave28ShowsItsDangerStripOnTheClientWithTheStarfieldHeadingLeft) {
  pilot.bFire = false;
  const auto strips = [](GameWorld* world) { return WaveBuild::childrenOf<WarningStrip>(world->underlayLayer); };
  // The session is started by hand because start() would fly on until the wave is in play, while
  // this flight has to stop as soon as the strip appears on the client.
  h.start();
  server = h.serverRoot()->getGameController();
  GameWorld* client = h.clientRoot(0)->getGameWorld();
  h.asServer([&] { server->setWave(28); });
  ASSERT_TRUE(pilot.flyUntil([&] { return !strips(client).empty(); }, 20 * 20)) << h.firstDifference.describe();
  EXPECT_TRUE(strips(server).empty());
  const std::vector<WarningStrip*> shown = strips(client);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->getPosition(), V3(-300.0f, 0.0f, 0.0f));
  // The mask drops the top eight bits, the alpha, so only the strip's red, green and blue have to
  // match.
  EXPECT_EQ(shown[0]->color & 0x00FFFFFFu, WarningStrip::DANGER_ZONE_COLOUR & 0x00FFFFFFu);
  EXPECT_EQ(server->getCurrentWave()->backgroundDirection, 3.1415927f);
}

TEST_F(MarchAndCurtainPlay, Wave12sMembersLeaveAtTheirPathsEndsAndUnshotPayNoCleanSweep) {
  pilot.bFire = false;
  start(12);
  const int32_t before = cleanSweeps();
  ASSERT_TRUE(pilot.flyUntil([&] { return !WavePilot::enemiesInPlay(*server).empty(); }, 20 * 20));
  // The members are remembered by UID, since a pointer could not be used once its enemy has been
  // removed.
  std::vector<int32_t> first;
  for (Enemy* e : WavePilot::enemiesInPlay(*server)) first.push_back(e->objectUID);
  ASSERT_EQ(first.size(), 6u) << "one group at first";
  ASSERT_TRUE(fly(11.8)) << h.firstDifference.describe();
  for (int32_t uid : first) EXPECT_NE(h.onServer<Enemy>(uid), nullptr) << "still flying";
  // The two flights bracket the 12 seconds: at 11.8 all six must still exist, at 12.3 none may be
  // alive. A member counts as gone whether it is already removed or only marked dead.
  ASSERT_TRUE(fly(0.5)) << h.firstDifference.describe();
  for (int32_t uid : first) {
    Enemy* e = h.onServer<Enemy>(uid);
    EXPECT_TRUE(!e || e->bDead) << "gone after 12 s";
  }
  ASSERT_TRUE(pilot.flyUntil([&] { return done(12); }, int(60.0 / kStep))) << h.firstDifference.describe();
  // The ship's own hull may knock one down: not all.
  EXPECT_LT(server->waveStats.enemiesKilled, 144);
  EXPECT_EQ(cleanSweeps(), before);
}

TEST_F(MarchAndCurtainPlay, Wave12AllShotPaysTheCleanSweep) {
  pilot.bFire = false;
  start(12);
  const int32_t before = cleanSweeps();
  // Only enemies that have come out can be shot, so the sweep is repeated in every frame until the
  // wave is over, for at most 1200 frames.
  for (int frame = 0; frame < int(60.0 / kStep) && !done(12) && !h.firstDifference; ++frame) {
    h.asServer([&] {
      for (Enemy* e : WavePilot::enemiesInPlay(*server)) e->onKilled(nullptr);
    });
    pilot.flyUntil([] { return false; }, 1);
  }
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_TRUE(done(12));
  // Three generators of eight groups of six make 144, so nobody got away.
  EXPECT_EQ(server->waveStats.enemiesKilled, 144);
  EXPECT_EQ(cleanSweeps(), before + 1);
  // The constant is the index into the bonuses, so its value is pinned together with the tally.
  EXPECT_EQ(PlayerInfo::BONUS_CLEAN_SWEEP, 9);
}

TEST_F(MarchAndCurtainPlay, Wave22sNextSwimmerComesAsSoonAsOneIsGone) {
  pilot.bFire = false;
  start(22);
  ASSERT_TRUE(pilot.flyUntil([&] { return !WavePilot::enemiesInPlay(*server).empty(); }, 20 * 20));
  const auto swimmers = [&] {
    const std::vector<EnemyGenerator*> g = WaveBuild::childrenOf<EnemyGenerator>(server->enemyLayer);
    return g.empty() ? std::vector<EnemyGroup*>() : WaveBuild::childrenOf<EnemyGroup>(g[0]);
  };
  ASSERT_EQ(swimmers().size(), 1u);
  // A UID tells the next swimmer from the first even if the new object were to lie at the old
  // address.
  const int32_t firstUid = swimmers()[0]->objectUID;
  h.asServer([&] {
    for (Enemy* e : WavePilot::enemiesInPlay(*server)) e->onKilled(nullptr);
  });
  // Gone and replaced within a few ticks, well before the shortest pause.
  ASSERT_TRUE(pilot.flyUntil(
      [&] {
        const std::vector<EnemyGroup*> now = swimmers();
        // All three must hold in the same frame: one swimmer out, a different one from the first,
        // and its creatures in play. The limit of 0.5 s is ten frames.
        return now.size() == 1 && now[0]->objectUID != firstUid && !WavePilot::enemiesInPlay(*server).empty();
      },
      int(0.5 / kStep)))
      << h.firstDifference.describe();
}

TEST_F(MarchAndCurtainPlay, Wave60sBombWaitsTenSecondsThenSinksToTheLowerMiddle) {
  pilot.bFire = false;
  start(60);
  const std::vector<Bomb*> bombs = WaveBuild::childrenOf<Bomb>(server->enemyLayer);
  ASSERT_EQ(bombs.size(), 1u);
  Bomb* bomb = bombs[0];
  EXPECT_TRUE(bomb->bOptional);
  ASSERT_TRUE(fly(9.8)) << h.firstDifference.describe();
  EXPECT_NEAR(bomb->navigator->position.y, 312.0f, 0.01f) << "still for 10 s";
  // Together with the 9.8 s before, this reaches 18.3 s: ten of waiting, eight of sinking and a
  // little to spare.
  ASSERT_TRUE(fly(8.5)) << h.firstDifference.describe();
  EXPECT_NEAR(bomb->navigator->position.x, 0.0f, 0.01f);
  EXPECT_NEAR(bomb->navigator->position.y, -120.0f, 0.5f) << "8 s later";
}

// Wave 60 with the pilot's fire for 30 s, compared field by field after
// every net tick: the left arm's front columns are shot down on the server
// until an egg column comes in, and an egg is shot open: its egg layer comes
// out on both sides and flies its curve.
TEST_F(MarchAndCurtainPlay, Wave60InLockStepAnEggShotOpenLetsItsLayerOut) {
  start(60);
  ASSERT_TRUE(fly(1.0)) << h.firstDifference.describe();
  const auto leftEggs = [&] {
    std::vector<EggShell2*> eggs;
    for (EnemyGroup* column : activeColumns())
      for (EggShell2* egg : WaveBuild::childrenOf<EggShell2>(column))
        if (!egg->bDead) eggs.push_back(egg);
    return eggs;
  };
  // Each round removes the front column of the first generator and allows a second for the next to
  // move in, up to twelve times.
  for (int round = 0; round < 12 && leftEggs().empty(); ++round) {
    killMembersOf(activeColumns().front());
    ASSERT_TRUE(fly(1.0)) << h.firstDifference.describe();
  }
  ASSERT_FALSE(leftEggs().empty()) << "an egg column came in";
  EggShell2* egg = leftEggs().front();
  // The layer and its UID are taken while the egg is still whole, because the egg may be gone
  // after the kill. The same UID then finds the layer on the server and its copy on the client.
  Enemy* layer = egg->getContents();
  ASSERT_NE(dynamic_cast<MorbletEggLayer*>(layer), nullptr);
  const int32_t layerUid = layer->objectUID;
  h.asServer([&] { egg->onKilled(nullptr); });
  ASSERT_TRUE(fly(1.0)) << h.firstDifference.describe();
  auto* out = h.onServer<MorbletEggLayer>(layerUid);
  auto* copy = h.onClient<MorbletEggLayer>(0, layerUid);
  ASSERT_NE(out, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(dynamic_cast<NavGotoCurve*>(out->navigator->currentCommand), nullptr) << "its curve runs";
  EXPECT_EQ(out->navigator->loopMode, 2);
  // What has been flown already counts towards the 30 seconds. If they are over, the maximum gives
  // a flight of zero frames instead of a negative number.
  const double flown = double(h.frames) * kStep;
  ASSERT_TRUE(fly(std::max(0.0, 30.0 - flown))) << h.firstDifference.describe();
}

// Waves 28 and 60, whose columns stand until shot, and wave 22, in a solo
// game without a client-side comparison, won by the scripted pilot's fire
// alone, on the fixed step.
class MarchAndCurtainPilotWins : public ::testing::TestWithParam<int32_t> {};

TEST_P(MarchAndCurtainPilotWins, ThePilotsFireWinsTheWave) {
  const int32_t wave = GetParam();
  SoloWaveGame game(wave, 1.0 / 60, false);
  // Taken before the fight, so that the difference afterwards is what this wave's play added.
  const int32_t killed = game.server->waveStats.enemiesKilled;
  EXPECT_TRUE(game.pilotWins(300.0)) << game.left();
  // Wave 22's swimmers cross the field and can leave it unshot, so winning alone would not prove
  // that the pilot hit something.
  EXPECT_GT(game.server->waveStats.enemiesKilled - killed, 0);
  std::printf("wave %d won in %.1f s, %d shot down\n", wave, double(game.h.frames) * game.step,
              game.server->waveStats.enemiesKilled - killed);
}

INSTANTIATE_TEST_SUITE_P(Waves, MarchAndCurtainPilotWins, ::testing::Values(28, 60, 22),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           // The test framework accepts only letters, digits and underscores in
                           // such a name, and each name must occur once, which the wave's number
                           // ensures.
                           return "Wave" + std::to_string(info.param);
                         });

}  // namespace

}  // namespace MarchAndCurtainWavesTest
