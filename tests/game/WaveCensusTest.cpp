// The build census over the campaign's waves, the lock-step rule it rests on
// (nothing sent, no spawn command, NetRandom only there) and the spawn steps
// of a builder.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "object/QelBase.h"
#include "object/QelBaseRPC.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveCensus.h"
#include "world/GameWorld.h"
#include "nav/NavDelay.h"
#include "nav/Navigator.h"
#include "world/WaveCreationTable.h"
#include "waves/WaveSpawn.h"

namespace WaveCensusTest {

namespace {

class WaveCensusTest : public ::testing::Test {
 protected:
  void SetUp() override { h.start(); }
  GameSessionHarness h{{.gameType = 2, .clients = 1, .timeStep = 1.0 / 60}};
};

// True when the lines appear in the trace in this order (others may come between).
::testing::AssertionResult inOrder(const WaveCensus::Trace& trace, const std::vector<std::string>& wanted) {
  size_t at = 0;
  for (const std::string& line : trace.lines)
    if (at < wanted.size() && line.rfind(wanted[at], 0) == 0) ++at;
  if (at == wanted.size()) return ::testing::AssertionSuccess();
  std::string all;
  for (const std::string& line : trace.lines) all += "\n  " + line;
  return ::testing::AssertionFailure() << "missing \"" << wanted[at] << "\" in order; trace:" << all;
}

// The NetRandom draws that each wave's build (GameState 6) makes, by wave:
// the builders' own and those of the construct calls they make (two per
// Morblet kind and per safebox, one per egg shell); the level waves draw
// nothing. Waves 63, 68, 81, 83 and 118 draw for 52 and 32 Morblets, 20
// ship places, 24 sphere angles and heights and 4 safeboxes.
constexpr int32_t kBuildDraws[WaveCreationTable::WAVE_COUNT] = {
    // 0 .. 9
    10, 32, 32, 70, 2, 192, 15, 30, 40, 0,
    // 10 .. 19
    134, 120, 144, 104, 2, 108, 56, 48, 128, 1,
    // 20 .. 29
    54, 24, 170, 48, 2, 72, 120, 112, 72, 1,
    // 30 .. 39
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 40 .. 49
    64, 4, 216, 280, 32, 42, 0, 48, 232, 1,
    // 50 .. 59
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 60 .. 69
    86, 60, 0, 104, 56, 63, 176, 24, 64, 0,
    // 70 .. 79
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 80 .. 89
    116, 20, 144, 24, 56, 42, 24, 48, 88, 2,
    // 90 .. 99
    60, 216, 80, 96, 56, 660, 288, 36, 30, 0,
    // 100 .. 109
    44, 88, 22, 28, 76, 110, 54, 11, 6, 0,
    // 110 .. 119
    2, 216, 32, 72, 56, 100, 64, 0, 8, 0,
};

// A wave whose content comes from its planet's level document builds no
// enemy of its own; Earth's waves build their formations in code.
bool isLevelWave(int32_t wave) {
  const std::string cls = WaveCreationTable::find(wave).className;
  return cls == "WaveEditorLevel" || cls == "WaveEditorLevelMusic";
}

// One chapter (1 .. 12) of the campaign: its ten waves.
class WaveCensusChapter : public ::testing::TestWithParam<int32_t> {
 protected:
  void SetUp() override { h.start(); }
  GameSessionHarness h{{.gameType = 2, .clients = 1, .timeStep = 1.0 / 60}};
};

TEST_P(WaveCensusChapter, EachWaveBuildsAlikeOnServerAndClientSendsNothingAndMakesItsDraws) {
  const int32_t first = 10 * (GetParam() - 1);
  for (int32_t n = first; n < first + 10; ++n) {
    const WaveCensus::Result census = WaveCensus::build(h, n);
    EXPECT_EQ(census.firstDifference, "") << "wave " << n;
    EXPECT_EQ(census.server.count("sent "), 0) << "wave " << n;
    EXPECT_EQ(census.client.count("sent "), 0) << "wave " << n;
    // GameState 5 made the wave object itself, under the same UID on both sides.
    const std::string cls = WaveCreationTable::find(n).className;
    EXPECT_TRUE(inOrder(census.server, {"state 5", "register " + cls + " ", "call RPC_Wave_setVariant",
                                        "call RPC_Wave_setup", "state 6", "call RPC_Wave_createWave"}))
        << "wave " << n;
    WaveCensus::Trace built;
    built.lines = census.server.from("state 6");
    EXPECT_EQ(built.count("draw "), kBuildDraws[n]) << "wave " << n;
    // Every wave built in code but Earth's boss wave, whose boss its level
    // brings, has an enemy that keeps it going.
    const bool bCounting = !isLevelWave(n) && n != 109;
    EXPECT_EQ(census.countingEnemies > 0, bCounting) << "wave " << n << ": " << census.countingEnemies;
  }
  EXPECT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
}

INSTANTIATE_TEST_SUITE_P(Chapters, WaveCensusChapter, ::testing::Range(1, 13),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           return "Chapter" + std::to_string(info.param);
                         });

TEST_F(WaveCensusTest, TheCensusNamesTheFirstDifference) {
  WaveCensus::Trace a, b;
  a.lines = {"state 5", "register WaveFirst 301", "draw getI 200 = 17"};
  b.lines = {"state 5", "register WaveFirst 302", "draw getI 200 = 17"};
  EXPECT_EQ(WaveCensus::compare(a, b), "line 2: server \"register WaveFirst 301\", client \"register WaveFirst 302\"");
  b.lines = {"state 5", "register WaveFirst 301"};
  EXPECT_EQ(WaveCensus::compare(a, b), "line 3: server \"draw getI 200 = 17\", client \"(end)\"");
  EXPECT_EQ(WaveCensus::compare(a, a), "");
}

TEST_F(WaveCensusTest, TheSharedSetupZoomsTheSecondVariantsPlayfield) {
  const struct {
    int32_t wave;
    const char* field;
  } cases[] = {{13, "state 6 W 400 H 240"}, {88, "state 6 W 500 H 300"}, {0, "state 6 W 400 H 240"}};
  for (const auto& c : cases) {
    const WaveCensus::Result census = WaveCensus::build(h, c.wave);
    EXPECT_EQ(census.firstDifference, "") << c.wave;
    EXPECT_EQ(census.server.count(c.field), 1) << c.wave;
    if (c.wave != 0) {
      EXPECT_EQ(census.server.count("register Wave4CyclicGroups "), 1) << c.wave;
    }
  }
}

TEST_F(WaveCensusTest, NetRandomDrawsInLockStepOnlyAndZeroRangesDrawNothing) {
  NetRole& server = h.serverRole();
  const NetRandom before = server.netRandom;
  WaveCensus::Trace trace;
  float f = -1.0f;
  uint32_t i = 1, next = 0;
  WaveCensus::record(h, server, [&] {
    f = server.netRandom.getF(0.0f);
    i = server.netRandom.getI(0);
    next = server.netRandom.getI(1000);
  }, trace);
  EXPECT_EQ(f, 0.0f);
  EXPECT_EQ(i, 0u);
  NetRandom expected = before;
  EXPECT_EQ(next, expected.next() % 1000) << "the zero ranges consumed nothing";
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"draw getF 0 = 0", "draw getI 0 = 0",
                                                   "draw getI 1000 = " + std::to_string(next)}));
  h.asServer([&] {
    EXPECT_DEATH(server.netRandom.getI(5), "THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient");
  });
}

TEST_F(WaveCensusTest, SpawnStepsRunInOrderAlikeOnBothSidesAndSendNothing) {
  WaveCensus::Trace traces[2];
  NetRole* roles[2] = {&h.serverRole(), &h.clientRole(0)};
  MyRootObject* roots[2] = {h.serverRoot(), h.clientRoot(0)};
  for (int side = 0; side < 2; ++side) {
    WaveCensus::record(h, *roles[side], [&] {
      QelBase* container = WaveSpawn::enemyContainer();
      ASSERT_EQ(container, roots[side]->getGameWorld()->enemyLayer);
      // The construct step's stand-in: a state set by call.
      const auto construct = [](QelBase& o) { RPC_QelBase_setState::call(&o, 2); };
      QelBase* owner = WaveSpawn::into<QelBase>(container, construct);
      owner->sendAddChild(WaveSpawn::make<QelBase>(construct));
      auto* navigator = WaveSpawn::into<Navigator>(WaveSpawn::pathContainer(), [](Navigator&) {});
      bool bFurther = false;
      NavDelay* delay = WaveSpawn::command<NavDelay>(navigator, [](NavDelay& c) { c.setup(0.5); },
                                                     [&](NavDelay& c) { bFurther = c.isValidUID(); });
      EXPECT_TRUE(bFurther);
      EXPECT_EQ(delay->getParent(), navigator);
      EXPECT_EQ(owner->getParent(), container);
    }, traces[side]);
  }
  EXPECT_EQ(WaveCensus::compare(traces[0], traces[1]), "");
  EXPECT_EQ(traces[0].count("sent "), 0);
  EXPECT_EQ(traces[1].count("sent "), 0);
  EXPECT_TRUE(inOrder(traces[0], {
      "register QelBase ", "call RPC_QelBase_setState", "call RPC_QelBase_netPostReplicate ",
      "call RPC_QelBase_netPostReplicateLate", "call RPC_QelBase_addChild",
      "register QelBase ", "call RPC_QelBase_setState", "call RPC_QelBase_netPostReplicate ",
      "call RPC_QelBase_netPostReplicateLate", "call RPC_QelBase_addChild",
      "register Navigator ", "call RPC_QelBase_netPostReplicate ", "call RPC_QelBase_netPostReplicateLate",
      "call RPC_QelBase_addChild",
      "register NavDelay ", "call RPC_NavDelay_setup", "call RPC_QelBase_netPostReplicate ",
      "call RPC_QelBase_netPostReplicateLate", "call RPC_Navigator_startCommand"}));
}

}  // namespace

TEST_F(WaveCensusTest, TheFirstWaveBuildsItsThreeFormationsAlikeWithTwoDrawsPerMorblet) {
  const WaveCensus::Result census = WaveCensus::build(h, 0);
  EXPECT_EQ(census.firstDifference, "");
  for (const WaveCensus::Trace* trace : {&census.server, &census.client}) {
    EXPECT_EQ(trace->count("sent "), 0);
    const std::vector<std::string> build = trace->from("state 6");
    WaveCensus::Trace built;
    built.lines = build;
    const struct {
      const char* prefix;
      int count;
    } counts[] = {{"register MorblingEnemy ", 24}, {"register Morblet ", 5},     {"register FormationGrid ", 3},
                  {"register EnemyGeneratorN ", 1}, {"register EnemyGenerator ", 9}, {"register EnemyGroup ", 6},
                  {"register NavGotoBezier ", 29}, {"register NavGlueToGrid ", 29}, {"draw ", 10},
                  {"draw getI ", 5},               {"draw getF ", 5}};
    for (const auto& c : counts) EXPECT_EQ(built.count(c.prefix), c.count) << c.prefix;
    // Each Morblet's construct draws its two numbers before the next enemy.
    EXPECT_TRUE(inOrder(built, {"call RPC_Morblet_construct", "draw getI 200", "draw getF 1",
                                "call RPC_Morblet_setSkinStyle", "call RPC_Morblet_setLookMode"}));
  }
}

}  // namespace WaveCensusTest
