// The wave of the two barrier rows: its build census (alike on both sides,
// nothing sent, the Morblets' draws only) with the containers it fills, and
// the whole wave in lockstep, where the scripted pilot kills the sixteen
// Morblets, the barriers left vanish two seconds later and the wave ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/Barrier5_0.h"
#include "enemies/Morblet.h"
#include "ingame/ContextHud.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/EngineWithTexts.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveCensus.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/ProfileData.h"
#include "world/Wave.h"

namespace WaveBarrierIntroduction5Test {

// Counted from zero: index 2 is the wave that the heads-up display announces as "Wave 3".
constexpr int32_t kWave = 2;

// The live objects of class T under a layer, groups and generators' members
// in play included.
template <class T>
int liveIn(QelBase* layer) {
  int n = 0;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* o = it.get<QelBase>();
    // Only this object's own flag decides whether it counts; the layer passed in is never counted
    // itself.
    if (auto* t = dynamic_cast<T*>(o); t && !t->bDead) ++n;
    // The descent goes on whatever the child's type and even if it is dead, so a live T under a
    // dead parent still counts.
    n += liveIn<T>(o);
  }
  return n;
}

TEST(WaveBarrierIntroduction5, TheBuildIsAlikeOnBothSidesSendsNothingAndDrawsOnlyForTheMorblets) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const WaveCensus::Result census = WaveCensus::build(h, kWave);
  EXPECT_EQ(census.firstDifference, "");
  for (const WaveCensus::Trace* trace : {&census.server, &census.client}) {
    SCOPED_TRACE(trace == &census.server ? "server" : "client");
    EXPECT_EQ(trace->count("sent "), 0);
    WaveCensus::Trace built;
    // The counts below start at the build call, while the check for sent lines above covers the
    // whole trace.
    built.lines = trace->from("call RPC_Wave_createWave");
    // The numbers hang together: 16 Morblets with two curves, one path and one glue command each
    // give 32 + 16 + 16 = 64 started commands, and two draws each give 32. The space ending a
    // class name keeps longer names out, so EnemyGeneratorN is not taken for EnemyGenerator.
    const struct {
      const char* prefix;
      int count;
    } counts[] = {{"register AnimatedPath ", 2},    {"register EnemyGenerator ", 6}, {"register Barrier5_0 ", 16},
                  {"register FormationGrid ", 1},   {"register Morblet ", 16},       {"register NavGotoBezier ", 32},
                  {"register NavFollowPath ", 16},  {"register NavGlueToGrid ", 16}, {"call RPC_Navigator_startCommand", 64},
                  {"call RPC_Enemy_setOptional", 16}, {"draw ", 32}};
    for (const auto& c : counts) EXPECT_EQ(built.count(c.prefix), c.count) << c.prefix;
    // Every draw falls between a Morblet's construct and its first set-up call.
    bool bInConstruct = false;
    // rfind with position 0 tests whether the line starts with the text. The flag opens at each
    // construct and closes at the skin style call, so a draw before the first Morblet or after its
    // style is set fails.
    for (const std::string& line : built.lines) {
      if (line.rfind("call RPC_Morblet_construct", 0) == 0) bInConstruct = true;
      if (line.rfind("call RPC_Morblet_setSkinStyle", 0) == 0) bInConstruct = false;
      if (line.rfind("draw ", 0) == 0) {
        EXPECT_TRUE(bInConstruct) << line;
      }
    }
  }
  EXPECT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
}

TEST(WaveBarrierIntroduction5, TheBuildFillsTheEnemyContainerWithSevenAndThePathContainerWithTwo) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  GameController* gc = h.serverRoot()->getGameController();
  ASSERT_NE(gc, nullptr);
  int enemies = -1, paths = -1, enemiesBefore = 0, pathsBefore = 0;
  WaveCensus::Trace trace;
  WaveCensus::record(h, h.serverRole(), [&] {
    // Taken before the build so that children already in the layers drop out of the differences.
    enemiesBefore = gc->enemyLayer->getChildCount();
    pathsBefore = gc->enemyLayerBack->getChildCount();
    // The two states are entered by hand and in this order: set-up makes the wave object, which
    // create then has build its content.
    gc->local_setWave(kWave);
    gc->state = GameController::GAMESTATE_WAVE_SETUP;
    gc->local_onStateChange();
    gc->state = GameController::GAMESTATE_WAVE_CREATE;
    gc->local_onStateChange();
    enemies = gc->enemyLayer->getChildCount() - enemiesBefore;
    paths = gc->enemyLayerBack->getChildCount() - pathsBefore;
    // Clearing comes last, as the counts must be read while the build still stands.
    if (Wave* w = gc->getCurrentWave()) w->local_clearWave();
  }, trace);
  // Only direct children count here: the 16 Morblets and 16 barriers sit deeper and leave this at
  // 6 + 1.
  EXPECT_EQ(enemies, 7) << "six generators and the grid";
  EXPECT_EQ(paths, 2);
}

TEST(WaveBarrierIntroduction5, ItsHeadingAndTitleShowOnTheFirstTwoMessengers) {
  // Declared before the harness and so destroyed after it.
  EngineWithTexts texts;
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60});
  h.profile().startChapter = 1;
  h.start();
  h.asServer([&] { h.serverRoot()->getGameController()->setWave(kWave); });
  auto& hud = static_cast<ContextHud&>(*h.clientRoot(0)->getGameController()->contextHud);
  // At 60 frames a second the limit of 20 * 60 frames is 20 seconds.
  ASSERT_TRUE(h.runUntil([&] { return hud.shownText(0) == u"Wave 3"; }, 20 * 60)) << h.firstDifference.describe();
  EXPECT_EQ(hud.shownText(1), u"Pedal to the Metal");
  EXPECT_TRUE(hud.shownText(2).empty());
}

TEST(WaveBarrierIntroduction5, ThePilotKillsTheMorbletsTheBarriersVanishTwoSecondsLaterAndTheWaveEnds) {
  const double step = 1.0 / 60;
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = step});
  h.profile().startChapter = 1;
  h.start();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  GameWorld* server = h.serverRoot()->getGameWorld();
  GameWorld* client = h.clientRoot(0)->getGameWorld();
  h.asServer([&] { h.serverRoot()->getGameController()->setWave(kWave); });

  // A frame number of -1 means that the event has not happened yet; each is written once, at its
  // first sighting.
  int morbletsGoneAt = -1, barriersGoneAt = -1, doneAt = -1, barriersAtEnd = -1, mostBarriers = 0, mostMorblets = 0;
  WavePilot pilot(h);
  const bool bDone = pilot.flyUntil(
      [&] {
        const int morblets = liveIn<Morblet>(server->enemyLayer);
        const int barriers = liveIn<Barrier5_0>(server->enemyLayer);
        mostMorblets = std::max(mostMorblets, morblets);
        mostBarriers = std::max(mostBarriers, barriers);
        // Having seen all 16 is required because the count is also zero before the Morblets
        // appear, which would otherwise pass for their end.
        if (server->wave == kWave && mostMorblets == 16 && morblets == 0 && morbletsGoneAt < 0) {
          morbletsGoneAt = h.frames;
          barriersAtEnd = barriers;
        }
        if (morbletsGoneAt >= 0 && barriers == 0 && barriersGoneAt < 0) barriersGoneAt = h.frames;
        if (server->state == GameWorld::GAMESTATE_WAVE_DONE && doneAt < 0) doneAt = h.frames;
        // The server's moment is latched in doneAt, so it may move on while the client catches up;
        // >= also accepts a client already past that state.
        return doneAt >= 0 && client->state >= GameWorld::GAMESTATE_WAVE_DONE;
      },
      int(5 * 60 / step));
  // Checked before bDone so that a mismatch between the sides is reported as such and not as a
  // wave that failed to end.
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  ASSERT_TRUE(bDone) << "server wave " << server->wave << " state " << server->state << ", Morblets "
                     << liveIn<Morblet>(server->enemyLayer) << ", barriers " << liveIn<Barrier5_0>(server->enemyLayer);
  EXPECT_EQ(mostMorblets, 16);
  EXPECT_EQ(mostBarriers, 16);
  ASSERT_GE(morbletsGoneAt, 0);
  EXPECT_GT(barriersAtEnd, 0) << "barriers were left to vanish";
  // This also fails when the barriers never went, since -1 is below any recorded frame. In the
  // check that follows, 120 frames make 2.0 s, and the tolerance of 0.1 s allows about 6 frames
  // either way.
  ASSERT_GE(barriersGoneAt, morbletsGoneAt);
  // The optional rule: the barriers vanish once two seconds have passed without a counting enemy.
  EXPECT_NEAR(double(barriersGoneAt - morbletsGoneAt) * step, 2.0, 0.1);
  EXPECT_GE(doneAt, barriersGoneAt);
  EXPECT_EQ(liveIn<Barrier5_0>(client->enemyLayer), 0);
  // Barriers that vanish unshot leave the wave marked as having let an enemy escape.
  EXPECT_TRUE(server->getCurrentWave() && server->getCurrentWave()->bEnemyEscaped);
  // Equal indices show that client and server stand at the same place in the shared random
  // sequence after the whole wave.
  EXPECT_EQ(h.netRandomState(0).index, h.netRandomState(GameSessionHarness::SERVER).index);
}

}  // namespace WaveBarrierIntroduction5Test
