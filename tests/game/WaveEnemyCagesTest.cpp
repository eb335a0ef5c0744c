// The cages, waves 6 and 85: the builds' censuses (alike on both sides,
// nothing sent, one draw per cage's place before its groups, the Morblets'
// own), what a cage holds (bars on every other border knot, never a
// corner, prisoners inside), two cages in play of five, a cage whose
// prisoners are all shot going with its bars and grid and the next entering,
// bars shot alone freeing nothing, and a reference picture of two cages.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/GameRandom.h"
#include "engine/ContextBlender.h"
#include "enemies/Barrier5.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "game/ProgramDataFixture.h"
#include "nav/NavGlueToGrid.h"
#include "nav/Navigator.h"
#include "session/MyRootObject.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/SoloWaveGame.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "world/GameController.h"

namespace WaveEnemyCagesTest {

namespace {

// Each total in this test is a per-cage figure times the number of cages. A wave 6 cage has three
// nested groups, one grid, five prisoners (one Morblet and four morblings) and 8 bars. Five cages
// make 15 groups, 5 Morblets, 20 morblings and 40 bars. The glue count is prisoners plus bars, 25
// + 40 = 65. A change to the cage's layout has to be carried through all of these numbers.
TEST(WaveEnemyCages, BothBuildsAreAlikeOnBothSidesAndDrawEachCagesPlaceBeforeItsGroups) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const WaveCensus::Result first = WaveCensus::build(h, 6);
  WaveBuild::expectBuildCounts(first, {{"register EnemyGeneratorN ", 1},
                                       {"register EnemyGroup ", 15},
                                       {"register FormationGrid ", 5},
                                       {"register NavGotoCurve ", 5},
                                       {"register Morblet ", 5},
                                       {"register MorblingEnemy ", 20},
                                       {"register Barrier5_0 ", 40},
                                       {"register Barrier5_2 ", 0},
                                       {"register NavGlueToGrid ", 65},
                                       {"call RPC_NavCommand_setTarget", 65 + 5},
                                       {"draw ", 15},
                                       {"draw getF 800 ", 5}});
  // Each cage's place is drawn before its cage group is registered.
  const std::vector<std::string> built = first.server.from("call RPC_Wave_createWave");
  int places = 0;
  // The bound leaves out the last entry because the body reads the one after it. A search with
  // rfind at position 0 is a starts-with test.
  for (size_t i = 0; i + 1 < built.size(); ++i)
    if (built[i].rfind("draw getF 800 ", 0) == 0) {
      ++places;
      EXPECT_EQ(built[i + 1].rfind("register EnemyGroup ", 0), 0u) << built[i + 1];
    }
  // Without this count the loop would pass on a log that holds no such draw at all.
  EXPECT_EQ(places, 5);
  const WaveCensus::Result later = WaveCensus::build(h, 85);
  EXPECT_EQ(later.server.count("state 6 W 500 H 300"), 1);
  // Six cages of five rows: 15 prisoners in each, three of them Morblets, make 18 Morblets and 72
  // morblings, and 10 bars in each make 60. The draws are 6 places plus two for each of 18
  // Morblets, 42. The place is now drawn over 1000, twice the W of 500 checked above.
  WaveBuild::expectBuildCounts(later, {{"register EnemyGroup ", 18},
                                       {"register FormationGrid ", 6},
                                       {"register Morblet ", 18},
                                       {"register MorblingEnemy ", 72},
                                       {"register Barrier5_0 ", 0},
                                       {"register Barrier5_2 ", 60},
                                       {"draw ", 42},
                                       {"draw getF 1000 ", 6}});
  EXPECT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
}

using Knot = std::pair<int32_t, int32_t>;

// The knots of one cage's placed objects, by the knot their glue names.
std::map<Knot, Enemy*> knotsOf(EnemyGroup* cage) {
  std::map<Knot, Enemy*> knots;
  EnemyGroup* wall = WaveBuild::childrenOf<EnemyGroup>(cage).at(0);
  EnemyGroup* prisoners = WaveBuild::childrenOf<EnemyGroup>(wall).at(0);
  std::vector<Enemy*> placed;
  for (Enemy* e : WaveBuild::childrenOf<Barrier5>(wall)) placed.push_back(e);
  for (Enemy* e : WaveBuild::childrenOf<Enemy>(prisoners)) placed.push_back(e);
  for (Enemy* e : placed) {
    const auto glue = WaveBuild::childrenOf<NavGlueToGrid>(e->navigator);
    EXPECT_EQ(glue.size(), 1u);
    if (!glue.empty()) knots[{glue[0]->knotX, glue[0]->knotY}] = e;
  }
  return knots;
}

TEST(WaveEnemyCages, BarsStandOnEveryOtherBorderKnotAndThePrisonersInside) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  for (int32_t wave : {6, 85}) {
    SCOPED_TRACE(wave);
    const int32_t rows = wave == 6 ? 3 : 5;
    WaveBuild::onServer(h, wave, [&](GameController& gc) {
      auto* generator = WaveBuild::childrenOf<EnemyGeneratorN>(gc.enemyLayer).at(0);
      const auto cages = WaveBuild::childrenOf<EnemyGroup>(generator->reserveContainer.get());
      // The cages are looked at while all of them still wait in the reserve, before the generator
      // has let any into play.
      ASSERT_EQ(cages.size(), wave == 6 ? 5u : 6u);
      EXPECT_EQ(generator->numberN, wave == 6 ? 2 : 3);
      for (EnemyGroup* cage : cages) {
        const auto knots = knotsOf(cage);
        for (int32_t c = 0; c < 7; ++c) {
          for (int32_t r = 0; r < rows; ++r) {
            SCOPED_TRACE(testing::Message() << "knot " << c << ", " << r);
            const auto it = knots.find({c, r});
            // With 3 rows the inside is row 1 alone, five prisoners; with 5 rows it is rows 1 to
            // 3, fifteen.
            const bool bInner = c >= 1 && c <= 5 && r >= 1 && r <= rows - 2;
            if (bInner) {
              // A fatal failure here returns from the lambda, so the wave's remaining knots and
              // cages are skipped, but the loop still goes on to the next wave.
              ASSERT_NE(it, knots.end());
              if (c == 3) {
                EXPECT_NE(dynamic_cast<Morblet*>(it->second), nullptr);
              } else {
                EXPECT_NE(dynamic_cast<MorblingEnemy*>(it->second), nullptr);
              }
            } else {
              // Seven columns and an odd number of rows give all four corners an even sum: 0, 6, 2
              // and 8 for three rows. The odd sums there are columns 1, 3 and 5 at top and bottom
              // and the middle of each side, 8 bars.
              EXPECT_EQ(it != knots.end(), (c + r) % 2 == 1) << "a bar on odd border knots, none in corners";
              if (it != knots.end()) {
                EXPECT_NE(dynamic_cast<Barrier5*>(it->second), nullptr);
              }
            }
          }
        }
        // The grid follows the wall group, after it in the cage.
        const auto grids = WaveBuild::childrenOf<FormationGrid>(cage);
        ASSERT_EQ(grids.size(), 1u);
        EXPECT_EQ(grids[0]->linkedObject.get(), WaveBuild::childrenOf<EnemyGroup>(cage).at(0));
      }
    });
  }
}

// Starts every test with wave 6 in play and two cages out. A cage in play is a child of the
// generator itself, a waiting one a child of its reserve container, so the two counts follow a
// cage from one to the other.
class WaveEnemyCagesPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.toPlay()) << h.firstDifference.describe();
    generator = WaveBuild::childrenOf<EnemyGeneratorN>(game.server->enemyLayer).at(0);
    ASSERT_TRUE(h.runUntil([&] { return inPlay().size() == 2; }, 20)) << h.firstDifference.describe();
  }
  std::vector<EnemyGroup*> inPlay() { return WaveBuild::childrenOf<EnemyGroup>(generator); }
  size_t waiting() { return WaveBuild::childrenOf<EnemyGroup>(generator->reserveContainer.get()).size(); }
  static EnemyGroup* wallOf(EnemyGroup* cage) { return WaveBuild::childrenOf<EnemyGroup>(cage).at(0); }
  static EnemyGroup* prisonersOf(EnemyGroup* cage) { return WaveBuild::childrenOf<EnemyGroup>(wallOf(cage)).at(0); }
  // Takes a list gathered beforehand, so the kills can't disturb a walk over the live children.
  void killAll(const std::vector<Enemy*>& enemies) {
    h.asServer([&] {
      for (Enemy* e : enemies) e->onKilled(nullptr);
    });
  }

  SoloWaveGame game{6, 0.05};
  // Refers into the game declared above it, so the two must keep this order.
  GameSessionHarness& h = game.h;
  EnemyGeneratorN* generator = nullptr;
};

TEST_F(WaveEnemyCagesPlay, ShotPrisonersTakeTheirCageAwayAndTheNextEnters) {
  EXPECT_EQ(waiting(), 3u);
  EnemyGroup* first = inPlay()[0];
  // UIDs are noted because the objects will be gone by the time of the checks, when a pointer to
  // one could no longer be used.
  const int32_t cageUid = first->objectUID;
  const int32_t gridUid = WaveBuild::childrenOf<FormationGrid>(first).at(0)->objectUID;
  std::vector<int32_t> bars;
  for (Barrier5* b : WaveBuild::childrenOf<Barrier5>(wallOf(first))) bars.push_back(b->objectUID);
  ASSERT_EQ(bars.size(), 8u);
  // The cage comes down from 0.5 H above the top edge.
  EXPECT_GT(WaveBuild::childrenOf<FormationGrid>(first)[0]->navigator->position.y, 240.0f);
  // Three seconds at 0.05 s a frame, so that the cage has come down before its prisoners are shot.
  ASSERT_FALSE(h.runFrames(3 * 20)) << h.firstDifference.describe();
  killAll(WaveBuild::childrenOf<Enemy>(prisonersOf(first)));
  ASSERT_TRUE(h.runUntil([&] { return h.onServer<EnemyGroup>(cageUid) == nullptr; }, 5 * 20))
      << h.firstDifference.describe();
  // No frame runs between the wait and these look-ups: the grid and bars must be gone by the time
  // the cage is.
  EXPECT_EQ(h.onServer<FormationGrid>(gridUid), nullptr);
  for (int32_t uid : bars) EXPECT_EQ(h.onServer<Barrier5>(uid), nullptr);
  // One cage moves up from the reserve: two in play again, and three waiting become two.
  ASSERT_TRUE(h.runUntil([&] { return inPlay().size() == 2 && waiting() == 2; }, 20)) << h.firstDifference.describe();
  EXPECT_EQ(h.onClient<EnemyGroup>(0, cageUid), nullptr);
}

TEST_F(WaveEnemyCagesPlay, ShootingTheBarsAloneFreesNothing) {
  // Kept as a pointer, since this cage is expected to outlive the test's kills and to remain the
  // generator's first child.
  EnemyGroup* first = inPlay()[0];
  ASSERT_FALSE(h.runFrames(3 * 20)) << h.firstDifference.describe();
  std::vector<Enemy*> bars;
  for (Barrier5* b : WaveBuild::childrenOf<Barrier5>(wallOf(first))) bars.push_back(b);
  killAll(bars);
  // Gives the server three more seconds in which a wrongly freed cage would leave or a third one
  // enter.
  ASSERT_FALSE(h.runFrames(3 * 20)) << h.firstDifference.describe();
  EXPECT_EQ(inPlay().size(), 2u);
  EXPECT_EQ(inPlay()[0], first);
  EXPECT_EQ(waiting(), 3u);
  EXPECT_EQ(WaveBuild::childrenOf<FormationGrid>(first).size(), 1u);
  EXPECT_EQ(WaveBuild::childrenOf<Enemy>(prisonersOf(first)).size(), 5u);
}

constexpr double kGoldenStep = 1.0 / 60;

class Wave6Golden : public programdata::ProgramDataTest {
 protected:
  // The harness must go before the base fixture is torn down. Left to the member's own destructor,
  // it would outlive that step.
  void TearDown() override {
    h.reset();
    ProgramDataTest::TearDown();
  }
  std::unique_ptr<GameSessionHarness> h;
};

// Two cages on their curves in the upper half, their bars and prisoners
// glued to the bulging grids.
TEST_F(Wave6Golden, TwoCagesWithTheirBarsAndPrisoners) {
  h = std::make_unique<GameSessionHarness>(
      GameSessionHarness::Options{.gameType = 0, .clients = 1, .timeStep = kGoldenStep, .bCompare = false});
  h->start();
  // Set after the start and before the wave's build, so that the cages' drawn places, and with
  // them the picture, come out the same on each run.
  gameRandomSeed = 20261230u;
  GameWorld* client = h->clientRoot(0)->getGameWorld();
  h->asServer([&] { h->serverRoot()->getGameController()->setWave(6); });
  // Waits on the client's layer, not the server's, because the picture is taken from the client's
  // playfield.
  ASSERT_TRUE(h->runUntil([&] { return WaveBuild::liveIn<FormationGrid>(client->enemyLayer) == 2; }, 30 * 60));
  // Three more seconds bring the cages along their curves and into the picture.
  h->runFrames(int(3.0 / kGoldenStep));
  TgaImage img;
  h->asClient(0, [&] { img = picture(*client->contextPlayfield, 0xFF101820u); });
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "wave6_cages", img));
}

}  // namespace

}  // namespace WaveEnemyCagesTest
