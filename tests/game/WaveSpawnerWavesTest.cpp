// The spawner pods' waves 11, 23, 48 and 66: their build censuses, alike on
// both sides with nothing sent, and what the pods' members are and where
// they go; then in play the pods' release times, a fallen member's removal
// and the crossing's safe ring on the clients alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "enemies/EggShell2.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/FormationGrid.h"
#include "enemies/Morblet.h"
#include "enemies/MorbletEggLayer.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/SpawnerPod.h"
#include "enemies/UfoSaucerZapper.h"
#include "ingame/WarningStrip.h"
#include "nav/NavGlueToGrid.h"
#include "nav/NavGotoPoint.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"

namespace WaveSpawnerWavesTest {

namespace {

// The members waiting in a pod's reserve, in their order of release.
std::vector<Enemy*> reserveOf(SpawnerPod& pod) {
  // A pod without a reserve container gives an empty list, so a caller's size assertion fails
  // before it indexes any member.
  return pod.reserveContainer.get() ? WaveBuild::childrenOf<Enemy>(pod.reserveContainer.get())
                                    : std::vector<Enemy*>();
}

// The pods waiting in a generator's reserve.
std::vector<SpawnerPod*> podsOf(EnemyGenerator& generator) {
  // Pods count here only while the generator still holds them. One already on the enemy layer has
  // to be looked up there, as the waves 11 and 23 tests do.
  return generator.reserveContainer.get() ? WaveBuild::childrenOf<SpawnerPod>(generator.reserveContainer.get())
                                          : std::vector<SpawnerPod*>();
}

// Where a navigator was set up: its resting command's point.
V3 placeOf(Navigator* navigator) {
  // A navigator with no previous command falls back on its own position, so the helper serves
  // grids and pods alike. It is meant for the moment after a build, before play has moved
  // anything.
  return navigator->previousCommand ? navigator->previousCommand->getPosition() : navigator->position;
}

// The first queued command of class T on a navigator.
template <class T>
T* commandOf(Navigator* navigator) {
  // Commands of other types are passed over, so the result need not be the navigator's next
  // command. With no match it is null, which callers assert against before they read the command's
  // fields.
  const auto found = WaveBuild::childrenOf<T>(navigator);
  return found.empty() ? nullptr : found[0];
}

// GoogleTest makes a new fixture for each test, so each census is taken in its own session,
// started before the wave is built.
class SpawnerCensus : public ::testing::Test {
 protected:
  void SetUp() override { h.start(); }
  GameSessionHarness h{{.gameType = 2, .clients = 1, .timeStep = 1.0 / 60}};
};

// The census checks how many objects and draws the build makes; the second build, through
// onServer, checks how those objects are wired together. Counts alone would miss a member glued to
// the wrong knot.
TEST_F(SpawnerCensus, Wave11FillsTwoMirroredGridsFromOnePod) {
  const WaveCensus::Result census = WaveCensus::build(h, 11);
  EXPECT_EQ(census.server.count("state 6 W 400 H 240"), 1);
  // The 60 morblets and 60 morblings make 120 members, each with one glue command. The 120 draws
  // are two per morblet; a third draw for the frame, as in wave 23, would make 180, but here the
  // frame follows from the pass.
  WaveBuild::expectBuildCounts(census, {{"register FormationGrid ", 2},
                                        {"register SpawnerPod ", 1},
                                        {"register NavGotoBezier ", 121},
                                        {"register NavRotate ", 1},
                                        {"register Morblet ", 60},
                                        {"register MorblingEnemy ", 60},
                                        {"register NavGlueToGrid ", 120},
                                        {"draw ", 120}});
  WaveBuild::onServer(h, 11, [&](GameController& gc) {
    const auto grids = WaveBuild::childrenOf<FormationGrid>(gc.enemyLayer);
    const auto pods = WaveBuild::childrenOf<SpawnerPod>(gc.enemyLayer);
    ASSERT_EQ(grids.size(), 2u);
    ASSERT_EQ(pods.size(), 1u);
    EXPECT_EQ(placeOf(grids[0]->navigator), (V3{-200, 50, 0}));
    EXPECT_EQ(placeOf(grids[1]->navigator), (V3{200, 50, 0}));
    const std::vector<Enemy*> members = reserveOf(*pods[0]);
    ASSERT_EQ(members.size(), 120u);
    // The first three members fix the filling order. The left grid's knot (0, 0) is followed by
    // its mirror image (4, 0) on the right grid, then the left grid's next row, (0, 1), so the
    // grids alternate and rows advance before columns.
    struct Knot {
      FormationGrid* grid;
      int32_t x, y;
    } const wanted[] = {{grids[0], 0, 0}, {grids[1], 4, 0}, {grids[0], 0, 1}};
    for (size_t i = 0; i < 3; ++i) {
      auto* glue = commandOf<NavGlueToGrid>(members[i]->navigator);
      ASSERT_NE(glue, nullptr) << i;
      EXPECT_EQ(glue->grid.get(), wanted[i].grid) << i;
      EXPECT_EQ(glue->knotX, wanted[i].x) << i;
      EXPECT_EQ(glue->knotY, wanted[i].y) << i;
    }
    // Each pass takes every knot of both grids once, morblets where column
    // and row add up even on the left grid, in frames -4, 4 and 12.
    for (int32_t pass = 0; pass < 3; ++pass) {
      // A set drops duplicates, so a knot used twice in a pass leaves fewer than 40 entries.
      // Column times ten plus row keeps the knots of one grid apart while rows stay below ten:
      // column 4, row 3 gives 43.
      std::set<std::pair<FormationGrid*, int32_t>> knots;
      for (size_t i = size_t(pass) * 40; i < size_t(pass + 1) * 40; ++i) {
        auto* glue = commandOf<NavGlueToGrid>(members[i]->navigator);
        ASSERT_NE(glue, nullptr);
        knots.insert({static_cast<FormationGrid*>(glue->grid.get()), glue->knotX * 10 + glue->knotY});
        // The right grid's columns are counted from its far side, which lets one parity rule cover
        // both grids. Member 1 at right knot (4, 0) becomes column 0, sum 0, a morblet; member 2
        // at left knot (0, 1) has sum 1, a morbling.
        const int32_t column = glue->grid.get() == grids[0] ? glue->knotX : 4 - glue->knotX;
        auto* morblet = dynamic_cast<Morblet*>(members[i]);
        EXPECT_EQ(morblet != nullptr, (column + glue->knotY) % 2 == 0) << i;
        if (morblet) {
          EXPECT_EQ(morblet->subSkin, -4 + 8 * pass) << i;
        }
      }
      EXPECT_EQ(knots.size(), 40u) << pass;
    }
  });
}

// The pod holds 16 morblets, 12 morblings and 4 saucers, 32 in all. With the pod's own route that
// accounts for the 33 curves.
TEST_F(SpawnerCensus, Wave23HoldsThirtyTwoInOneWanderingPod) {
  const WaveCensus::Result census = WaveCensus::build(h, 23);
  // All 48 draws belong to the morblets, three each, so a draw added for a morbling, a saucer or
  // the pod breaks the total. The last entry counts the 16 frame draws a second time, on their
  // own.
  WaveBuild::expectBuildCounts(census, {{"register SpawnerPod ", 1},
                                        {"register Morblet ", 16},
                                        {"register MorblingEnemy ", 12},
                                        {"register UfoSaucerZapper ", 4},
                                        {"register NavGotoCurve ", 33},
                                        {"draw ", 48},
                                        {"draw getI 48 ", 16}});
  // Per morblet its construct's two draws, then its frame.
  std::string wanted;
  for (int i = 0; i < 16; ++i) wanted += "..f";
  std::string order;
  // Recording starts at the build call, so earlier draws don't count. Searching backwards from
  // position 0 makes rfind a test for a prefix. A frame draw becomes f and any other draw a dot,
  // so a changed order shows even when the totals still agree.
  for (const std::string& line : census.server.from("call RPC_Wave_createWave"))
    if (line.rfind("draw ", 0) == 0) order += line.rfind("draw getI 48 ", 0) == 0 ? 'f' : '.';
  EXPECT_EQ(order, wanted);
  WaveBuild::onServer(h, 23, [&](GameController& gc) {
    const auto pods = WaveBuild::childrenOf<SpawnerPod>(gc.enemyLayer);
    ASSERT_EQ(pods.size(), 1u);
    EXPECT_EQ(WaveBuild::childrenOf<QelBase>(gc.enemyLayer).size(), 1u) << "the pod alone";
    EXPECT_EQ(pods[0]->navigator->loopMode, 2);
    EXPECT_EQ(placeOf(pods[0]->navigator), (V3{0, 276, 0}));
    const std::vector<Enemy*> members = reserveOf(*pods[0]);
    ASSERT_EQ(members.size(), 32u);
    for (size_t i = 0; i < members.size(); ++i) {
      const bool bSaucer = dynamic_cast<UfoSaucerZapper*>(members[i]) != nullptr;
      // Every eighth member is a saucer. These take four of the sixteen odd places, which leaves
      // twelve for morblings, while the even places all go to morblets.
      EXPECT_EQ(bSaucer, i == 7 || i == 15 || i == 23 || i == 31) << i;
      EXPECT_EQ(members[i]->navigator->loopMode, bSaucer ? 2 : 0) << i;
      EXPECT_EQ(members[i]->navigator->orientationMode, 0) << i;
      if (!bSaucer) {
        EXPECT_EQ(dynamic_cast<Morblet*>(members[i]) != nullptr, i % 2 == 0) << i;
      }
      if (auto* m = dynamic_cast<Morblet*>(members[i])) {
        // The frame comes from a draw among 48, so 0 to 47 are valid and 48 itself is not.
        EXPECT_GE(m->subSkin, 0);
        EXPECT_LT(m->subSkin, 48);
      }
    }
  });
}

// Six pods of 16 members make 96, each with its own NavKill. The 102 point commands are one per
// member and one per pod. Of the 48 egg layers, 24 are members and 24 sit inside the eggs.
TEST_F(SpawnerCensus, Wave48ShufflesTheRowsDelaysBeforeAnyPod) {
  const WaveCensus::Result census = WaveCensus::build(h, 48);
  // The 232 draws are 64 for the shuffle, two for each of the 24 morblets and 48 egg layers, and
  // one for each of the 24 shells: 64 + 48 + 96 + 24.
  WaveBuild::expectBuildCounts(census, {{"register EnemyGenerator ", 1},
                                        {"register SpawnerPod ", 6},
                                        {"register MorblingEnemy ", 24},
                                        {"register Morblet ", 24},
                                        {"register MorbletEggLayer ", 48},
                                        {"register EggShell2 ", 24},
                                        {"register NavGotoPoint ", 102},
                                        {"register NavGotoCurve ", 24},
                                        {"register NavKill ", 96},
                                        {"draw ", 232}});
  const std::vector<std::string> built = census.server.from("call RPC_Wave_createWave");
  std::vector<std::string> draws;
  // Pod registrations are kept among the draws because their place in the sequence is what shows
  // that the shuffle comes first.
  for (const std::string& line : built)
    if (line.rfind("draw ", 0) == 0 || line.rfind("register SpawnerPod ", 0) == 0) draws.push_back(line);
  ASSERT_GE(draws.size(), 65u);
  for (size_t i = 0; i < 64; ++i) EXPECT_EQ(draws[i].rfind("draw getI 6 ", 0), 0u) << i << " " << draws[i];
  // The 65th entry has to be the first pod. A longer shuffle, or a draw made for a member before
  // its pod, would stand here instead.
  EXPECT_EQ(draws[64].rfind("register SpawnerPod ", 0), 0u);

  // Each build deals the first delays 4 .. 14 s out once each; the deal
  // changes with the generator's state.
  std::set<std::vector<double>> deals;
  for (int build = 0; build < 4; ++build) {
    // Each pass builds the wave again in the same session, so the random state moves on between
    // deals. The structural checks below therefore hold for four different states, not for one
    // lucky deal.
    WaveBuild::onServer(h, 48, [&](GameController& gc) {
      const auto generators = WaveBuild::childrenOf<EnemyGenerator>(gc.enemyLayer);
      ASSERT_EQ(generators.size(), 1u);
      EXPECT_EQ(WaveBuild::childrenOf<QelBase>(gc.enemyLayer).size(), 1u);
      const std::vector<SpawnerPod*> pods = podsOf(*generators[0]);
      ASSERT_EQ(pods.size(), 6u);
      std::vector<double> delays;
      for (size_t i = 0; i < pods.size(); ++i) {
        delays.push_back(pods[i]->spawnTimer);
        // Six columns are spread evenly over 80 percent of the field's half width of 400: -320,
        // -192, -64, 64, 192 and 320. Pods keep this order from left to right; only their delays
        // are shuffled.
        const float x = float(-0.8 * 400.0 + 1.6 * 400.0 * double(i) / 5.0);
        EXPECT_NEAR(placeOf(pods[i]->navigator).x, x, 1e-3) << i;
        EXPECT_FLOAT_EQ(placeOf(pods[i]->navigator).y, 276.0f);
        const std::vector<Enemy*> members = reserveOf(*pods[i]);
        ASSERT_EQ(members.size(), 16u);
        // Each pod holds four of each kind, so places 0, 4, 8 and 12 sample one morbling, one
        // morblet, one egg layer and one egg.
        EXPECT_NE(dynamic_cast<MorblingEnemy*>(members[0]), nullptr);
        auto* morblet = dynamic_cast<Morblet*>(members[4]);
        // The second cast is needed because the cast to Morblet alone could let an egg layer
        // through.
        ASSERT_TRUE(morblet && !dynamic_cast<MorbletEggLayer*>(morblet));
        EXPECT_EQ(morblet->subSkin, -4);
        auto* layer = dynamic_cast<MorbletEggLayer*>(members[8]);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->subSkin, -8);
        EXPECT_EQ(layer->navigator->loopMode, 0);
        auto* shell = dynamic_cast<EggShell2*>(members[12]);
        ASSERT_NE(shell, nullptr);
        // The layer inside an egg is not in the pod's reserve and is reached only through its
        // shell. It has its own loop and orientation modes, unlike the free layer at place 8,
        // which falls like the other members.
        auto* held = dynamic_cast<MorbletEggLayer*>(shell->getContents());
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->subSkin, -12);
        EXPECT_EQ(held->navigator->loopMode, 2);
        EXPECT_EQ(held->navigator->orientationMode, 1);
        for (Enemy* m : members) {
          EXPECT_EQ(m->navigator->orientationMode, 0);
          EXPECT_EQ(m->navigator->loopMode, 0);
          auto* fall = commandOf<NavGotoPoint>(m->navigator);
          ASSERT_NE(fall, nullptr);
          // The target shares the pod's x, so a member falls straight down its column. It ends at
          // -276, 36 below the field's edge at -240, mirroring the pod's height above it.
          EXPECT_NEAR(fall->to.x, x, 1e-3);
          EXPECT_FLOAT_EQ(fall->to.y, -276.0f);
        }
      }
      // A copy is sorted so that delays keeps its dealt order. Comparing the sorted values catches
      // a delay that is missing or dealt twice.
      std::vector<double> sorted = delays;
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(sorted, (std::vector<double>{4, 6, 8, 10, 12, 14}));
      deals.insert(delays);
    });
  }
  // Equal deals collapse into one entry, so this asks only that two of the four builds differ.
  // Demanding four different deals could fail by chance.
  EXPECT_GT(deals.size(), 1u);
}

// Sixteen pods of four members give 32 morblings and 32 eggs. Each egg holds one layer, and each
// layer has one curve; the 16 point commands are the pods' own crossings.
TEST_F(SpawnerCensus, Wave66CrossesSixteenPodsByTurnsFromBeyondTheField) {
  const WaveCensus::Result census = WaveCensus::build(h, 66);
  WaveBuild::expectBuildCounts(census, {{"register EnemyGenerator ", 1},
                                        {"register SpawnerPod ", 16},
                                        {"register NavGotoPoint ", 16},
                                        {"register MorblingEnemy ", 32},
                                        {"register EggShell2 ", 32},
                                        {"register MorbletEggLayer ", 32},
                                        {"register NavGotoCurve ", 32},
                                        {"draw ", 176}});
  // Per pod: direction, offset, pause, then per egg its shell's draw, its
  // layer's two and the layer's frame.
  std::string order;
  // Registrations and draws go into one string, so the test fixes their order relative to each
  // other. Clients build the wave with nothing sent, so both sides must draw in the same order to
  // agree.
  for (const std::string& line : census.server.from("call RPC_Wave_createWave")) {
    if (line.rfind("register SpawnerPod ", 0) == 0) order += 'P';
    if (line.rfind("register EggShell2 ", 0) == 0) order += 'E';
    if (line.rfind("register MorbletEggLayer ", 0) == 0) order += 'L';
    if (line.rfind("draw getF 1.57079625 ", 0) == 0) order += 'a';
    if (line.rfind("draw getF 180 ", 0) == 0) order += 'd';
    if (line.rfind("draw getF 0.5 ", 0) == 0) order += 'g';
    if (line.rfind("draw getI 48 ", 0) == 0) order += 'f';
    if (line.rfind("draw ", 0) == 0 && order.back() != 'a' && order.back() != 'd' && order.back() != 'g' &&
        order.back() != 'f')
      order += '.';
  }
  std::string wanted;
  // Direction and offset are drawn before the pod is registered, the pause after it. Each pod
  // makes 11 draws, three of its own and four per egg, and 16 times 11 gives the 176 counted
  // above.
  for (int i = 0; i < 16; ++i) wanted += "adPgE.L..fE.L..f";
  EXPECT_EQ(order, wanted);
  WaveBuild::onServer(h, 66, [&](GameController& gc) {
    const auto generators = WaveBuild::childrenOf<EnemyGenerator>(gc.enemyLayer);
    ASSERT_EQ(generators.size(), 1u);
    EXPECT_EQ(WaveBuild::childrenOf<QelBase>(gc.enemyLayerBack).size(), 0u);
    const std::vector<SpawnerPod*> pods = podsOf(*generators[0]);
    ASSERT_EQ(pods.size(), 16u);
    for (size_t i = 0; i < pods.size(); ++i) {
      // The start is the pod's resting place and the end is its queued target, so both ends of the
      // crossing can be checked before the pod has moved.
      const V3 s = placeOf(pods[i]->navigator);
      auto* go = commandOf<NavGotoPoint>(pods[i]->navigator);
      ASSERT_NE(go, nullptr);
      const V3 t = go->to;
      // Directions alternate by index, so reordering the pods in the generator's reserve would
      // fail here even if every path stayed valid.
      if (i % 2 == 0) {
        EXPECT_GT(s.x, t.x) << "right to left " << i;
      } else {
        EXPECT_LT(s.x, t.x) << "left to right " << i;
      }
      // Both ends must lie on the border of a rectangle 70 beyond the field on each side: 470 for
      // 400 and 310 for 240. A point (470, 120) passes as a side and (200, -310) as the bottom,
      // while (420, 250) is outside the field but fails.
      for (const V3& p : {s, t}) {
        const bool bOnSide = std::fabs(std::fabs(p.x) - 470.0f) < 1e-3f && std::fabs(p.y) <= 310.0f;
        const bool bOnTopOrBottom = std::fabs(std::fabs(p.y) - 310.0f) < 1e-3f && std::fabs(p.x) <= 470.0f;
        EXPECT_TRUE(bOnSide || bOnTopOrBottom) << i << ": " << p.x << " " << p.y;
      }
      // The pause is half a second plus a draw below 0.5, so 0.5 can occur and 1.0 cannot.
      EXPECT_GE(pods[i]->cycleDelay, 0.5);
      EXPECT_LT(pods[i]->cycleDelay, 1.0);
      const std::vector<Enemy*> members = reserveOf(*pods[i]);
      ASSERT_EQ(members.size(), 4u);
      EXPECT_NE(dynamic_cast<MorblingEnemy*>(members[0]), nullptr);
      EXPECT_NE(dynamic_cast<MorblingEnemy*>(members[3]), nullptr);
      // The two eggs come out between the morblings at places 0 and 3.
      for (size_t j : {1u, 2u}) {
        auto* shell = dynamic_cast<EggShell2*>(members[j]);
        ASSERT_NE(shell, nullptr);
        auto* held = dynamic_cast<MorbletEggLayer*>(shell->getContents());
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->torsoStyle, 1);
        EXPECT_EQ(held->navigator->loopMode, 2);
      }
    }
  });
}

}  // namespace

}  // namespace WaveSpawnerWavesTest
