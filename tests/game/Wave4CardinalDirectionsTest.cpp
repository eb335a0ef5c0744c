// Wave 45's four stages: stage 1's census (alike on both sides, nothing
// sent, each egg's draw before its egg layer's two), then in a LAN game the
// server clearing each stage: the background's turn, the danger ring that
// only the clients show, the grid at the middle of the stage's edge and the
// entries from beyond it; a waiting reserve and a hatchling that hold their
// stage; the end by the counters; a hostile server's repeated or skipping
// stage and broken state copies building nothing; and a client that joins in
// stage 3.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "enemies/EggShell2.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGroup.h"
#include "enemies/FormationGrid.h"
#include "enemies/MorbletEggLayer.h"
#include "gfx/Quad.h"
#include "ingame/WarningStrip.h"
#include "nav/NavGotoBezier.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "object/QelBaseRPC.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "support/game/WavePilot.h"
#include "waves/Wave4CardinalDirections.h"
#include "world/GameController.h"
#include "world/GameWorld.h"

namespace Wave4CardinalDirectionsTest {

namespace {

constexpr int32_t kWave = 45;

std::vector<WarningStrip*> stripsIn(QelBase* layer) {
  std::vector<WarningStrip*> found;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* s = dynamic_cast<WarningStrip*>(it.get<QelBase>())) found.push_back(s);
  return found;
}

TEST(Wave4CardinalDirections, TheFirstStageIsBuiltInTheCreateCallAlikeOnBothSides) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const WaveCensus::Result census = WaveCensus::build(h, kWave);
  WaveBuild::expectBuildCounts(census, {{"register EnemyGroup ", 2},
                                        {"register FormationGrid ", 1},
                                        {"register EnemyGenerator ", 4},
                                        {"register EggShell2 ", 6},
                                        {"register MorbletEggLayer ", 12},
                                        {"register Morblet ", 6},
                                        {"register MorblingEnemy ", 6},
                                        {"register NavGotoBezier ", 24},
                                        {"register NavGlueToGrid ", 24},
                                        {"register NavGotoCurve ", 6},
                                        {"draw ", 42},
                                        {"call RPC_Wave_addWarningStrip", 0},
                                        {"call RPC_GameController_setBackgroundDirection", 1}});
  // Each egg draws its turn before its egg layer's two draws.
  const std::vector<std::string> built = census.server.from("call RPC_Wave_createWave");
  std::string order;
  for (const std::string& line : built) {
    if (line.rfind("register EggShell2 ", 0) == 0) order += 'E';
    if (line.rfind("register MorbletEggLayer ", 0) == 0) order += 'L';
    if (line.rfind("draw ", 0) == 0) order += 'd';
  }
  EXPECT_EQ(order.substr(0, 12), "EdLddEdLddEd");
}

// A LAN game of one client moved to wave 45, in stage 1 on both sides.
class CardinalStagesGame : public ::testing::Test {
 protected:
  explicit CardinalStagesGame(bool bCompare) : h({.gameType = 2, .clients = 1, .timeStep = 0.05, .bCompare = bCompare}) {}
  void SetUp() override {
    h.start();
    server = h.serverRoot()->getGameWorld();
    client = h.clientRoot(0)->getGameWorld();
    h.asServer([&] { h.serverRoot()->getGameController()->setWave(kWave); });
    ASSERT_TRUE(h.runUntil([&] { return stateOf(server) == 1 && stateOf(client) == 1; }, 20 * 20))
        << h.firstDifference.describe();
  }
  static Wave4CardinalDirections* waveOf(GameWorld* w) {
    return dynamic_cast<Wave4CardinalDirections*>(w->getCurrentWave());
  }
  static int32_t stateOf(GameWorld* w) { return waveOf(w) ? waveOf(w)->state : -1; }
  // The stage's grid on a side.
  static FormationGrid* gridOf(GameWorld* w) {
    for (EnemyGroup* a : WaveBuild::childrenOf<EnemyGroup>(w->enemyLayer))
      for (FormationGrid* g : WaveBuild::childrenOf<FormationGrid>(a)) return g;
    return nullptr;
  }
  // The server empties the enemy container.
  void clearStage() {
    h.asServer([&] { server->enemyLayer->sendReleaseChildren(); });
  }
  bool runUntilStage(int32_t stage, int frames = 5 * 20) {
    return h.runUntil([&] { return stateOf(server) == stage && stateOf(client) == stage; }, frames);
  }

  GameSessionHarness h;
  GameWorld* server = nullptr;
  GameWorld* client = nullptr;
};

// Compared after every net tick.
class CardinalStages : public CardinalStagesGame {
 protected:
  CardinalStages() : CardinalStagesGame(true) {}
};

// A client that joins late gets what moves in half precision and runs on
// from there: the objects are compared, not the frames.
class CardinalJoin : public CardinalStagesGame {
 protected:
  CardinalJoin() : CardinalStagesGame(false) {}
};

TEST_F(CardinalStages, EachStageComesFromItsEdgeWithItsRingOnTheClientOnly) {
  // Stage 1 from the top: no ring, the first rows entering 45 degrees either
  // side of the top from 1.5 H out.
  EXPECT_TRUE(stripsIn(client->underlayLayer).empty());
  const struct {
    int32_t row;
    V3 start;
  } entries[] = {{0, V3(254.56f, 254.56f, 0.0f)}, {1, V3(-254.56f, 254.56f, 0.0f)}};
  for (EnemyGroup* a : WaveBuild::childrenOf<EnemyGroup>(server->enemyLayer)) {
    for (EnemyGroup* b : WaveBuild::childrenOf<EnemyGroup>(a)) {
      const auto rows = WaveBuild::childrenOf<EnemyGenerator>(b);
      ASSERT_EQ(rows.size(), 4u);
      for (const auto& e : entries) {
        const auto waiting = WaveBuild::childrenOf<Enemy>(rows[size_t(e.row)]->reserveContainer.get());
        ASSERT_EQ(waiting.size(), 6u);
        const auto entry = WaveBuild::childrenOf<NavGotoBezier>(waiting[0]->navigator);
        ASSERT_EQ(entry.size(), 1u);
        V3 first;
        entry[0]->path.getVertex(0, &first, nullptr);
        EXPECT_NEAR(first.x, e.start.x, 0.01f) << "row " << e.row;
        EXPECT_NEAR(first.y, e.start.y, 0.01f) << "row " << e.row;
      }
    }
  }
  const struct {
    int32_t stage;
    V3 ring, grid;
    float direction;
  } stages[] = {{2, V3(-300, 0, 0), V3(-200, 0, 0), 3.1415927f},
                {3, V3(0, -180, 0), V3(0, -120, 0), -1.5707964f},
                {4, V3(300, 0, 0), V3(200, 0, 0), 0.0f}};
  std::unique_ptr<WarningStrip> expected(WarningStrip::makeDangerZone(V3(), 240.0f));
  const auto* ring = dynamic_cast<Quad*>(expected->pSkin);
  ASSERT_NE(ring, nullptr);
  for (const auto& s : stages) {
    SCOPED_TRACE(s.stage);
    const size_t before = stripsIn(client->underlayLayer).size();
    clearStage();
    ASSERT_TRUE(runUntilStage(s.stage)) << h.firstDifference.describe();
    ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
    const std::vector<WarningStrip*> strips = stripsIn(client->underlayLayer);
    ASSERT_EQ(strips.size(), before + 1);
    EXPECT_EQ(strips.back()->position, s.ring);
    EXPECT_EQ(strips.back()->color & 0xFFFFFFu, WarningStrip::DANGER_ZONE_COLOUR & 0xFFFFFFu);
    const auto* shown = dynamic_cast<Quad*>(strips.back()->pSkin);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width, ring->width);
    EXPECT_TRUE(stripsIn(server->underlayLayer).empty());
    FormationGrid* grid = gridOf(server);
    ASSERT_NE(grid, nullptr);
    EXPECT_NEAR(grid->navigator->position.x, s.grid.x, 0.01f);
    EXPECT_NEAR(grid->navigator->position.y, s.grid.y, 0.01f);
    EXPECT_NEAR(std::remainder(server->backgroundDirection.to - s.direction, 6.2831855f), 0.0f, 1e-5f);
    EXPECT_EQ(waveOf(client)->lastBuiltStage, s.stage);
    EXPECT_EQ(WaveBuild::liveIn<FormationGrid>(client->enemyLayer), 1);
  }
  // The fourth cleared: nothing more is built, and the counters end the wave.
  clearStage();
  ASSERT_TRUE(h.runUntil(
      [&] {
        return server->state == GameWorld::GAMESTATE_WAVE_DONE && client->state == GameWorld::GAMESTATE_WAVE_DONE;
      },
      10 * 20))
      << h.firstDifference.describe();
  EXPECT_EQ(waveOf(server) ? waveOf(server)->state : Wave4CardinalDirections::STATE_CLEARED,
            Wave4CardinalDirections::STATE_CLEARED);
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
}

TEST_F(CardinalStages, AWaitingReserveAndAHatchlingHoldTheirStage) {
  // 1.3 s in, row 0 is coming in and the rest wait: the ones in play shot.
  ASSERT_FALSE(h.runFrames(26)) << h.firstDifference.describe();
  h.asServer([&] {
    for (Enemy* e : WavePilot::enemiesInPlay(*server)) e->onKilled(nullptr);
  });
  ASSERT_FALSE(h.runFrames(20)) << h.firstDifference.describe();
  EXPECT_EQ(stateOf(server), 1);
  // All have come in by 3.3 s. One egg breaks; everything else is shot,
  // round by round, as the other eggs let their egg layers go.
  ASSERT_FALSE(h.runFrames(60)) << h.firstDifference.describe();
  const auto eggs = WaveBuild::childrenOf<EggShell2>(WaveBuild::childrenOf<EnemyGenerator>(
      WaveBuild::childrenOf<EnemyGroup>(WaveBuild::childrenOf<EnemyGroup>(server->enemyLayer)[0])[0])[0]);
  ASSERT_FALSE(eggs.empty());
  auto* hatchling = dynamic_cast<MorbletEggLayer*>(eggs[0]->getContents());
  ASSERT_NE(hatchling, nullptr);
  const int32_t uid = hatchling->objectUID;
  h.asServer([&] { eggs[0]->onKilled(nullptr); });
  for (int round = 0; round < 6; ++round) {
    ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
    h.asServer([&] {
      for (Enemy* e : WavePilot::enemiesInPlay(*server))
        if (e->objectUID != uid) e->onKilled(nullptr);
    });
  }
  ASSERT_FALSE(h.runFrames(20)) << h.firstDifference.describe();
  ASSERT_EQ(h.onServer<MorbletEggLayer>(uid), hatchling);
  const auto held = WaveBuild::childrenOf<QelBase>(server->enemyLayer);
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0], hatchling);
  EXPECT_EQ(stateOf(server), 1) << "the hatchling holds stage 1";
  h.asServer([&] { hatchling->onKilled(nullptr); });
  ASSERT_TRUE(runUntilStage(2)) << h.firstDifference.describe();
}

TEST_F(CardinalJoin, AClientJoiningInTheThirdStageTakesItFromTheCopyAndBuildsTheFourth) {
  clearStage();
  ASSERT_TRUE(runUntilStage(2));
  clearStage();
  ASSERT_TRUE(runUntilStage(3));
  h.runFrames(30);
  h.joinClient();
  ASSERT_EQ(h.clientCount(), 2);
  h.runFrames(10);
  GameWorld* joined = h.clientRoot(1)->getGameWorld();
  ASSERT_NE(waveOf(joined), nullptr);
  EXPECT_EQ(waveOf(joined)->state, 3);
  EXPECT_EQ(waveOf(joined)->lastBuiltStage, 3);
  EXPECT_EQ(WaveBuild::liveIn<FormationGrid>(joined->enemyLayer), 1);
  EXPECT_EQ(h.uidClasses(1), h.uidClasses(0));
  // The next stage is built on the joined client as on the others, under
  // the same UIDs.
  clearStage();
  ASSERT_TRUE(h.runUntil([&] { return stateOf(joined) == 4 && stateOf(client) == 4; }, 5 * 20));
  h.runFrames(10);
  EXPECT_EQ(WaveBuild::liveIn<FormationGrid>(joined->enemyLayer), 1);
  EXPECT_EQ(h.uidClasses(1), h.uidClasses(0));
  EXPECT_EQ(h.uidClasses(1), h.uidClasses(GameSessionHarness::SERVER));
}

// Sends the call from the server to its client without running it there.
template <class Call, class... A>
void forge(GameSessionHarness& h, QelBase* target, const A&... args) {
  h.asServer([&] {
    Call call;
    call.target = target;
    call.args = typename Call::Arguments(args...);
    h.serverRole().sendRPC(call);
  });
}

// A state copy of the wave as a peer writes it, its time as the 16-bit
// float's two bytes (low first): the wire holds no NaN or infinity, but a
// sign.
void readCopy(Wave4CardinalDirections& wave, int32_t state, int32_t stateGoto, uint16_t timeBits) {
  Packet packet(PACKET_NETWORK, 256);
  Wave4CardinalDirections writer;
  writer.variant = wave.variant;
  writer.Wave::netSerializeState(packet);
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  uint8_t bytes[2] = {uint8_t(timeBits), uint8_t(timeBits >> 8)};
  packet.doBytes(bytes, 2);
  packet.rewindToRead();
  wave.netSerializeState(packet);
}

// 0.5 and -1.0 as 16-bit floats.
constexpr uint16_t kHalf = 14u << 10, kMinusOne = 0x8000u | (15u << 10);

TEST_F(CardinalStages, AHostileServersRepeatedOrSkippingStageAndBrokenCopiesBuildNothing) {
  Wave4CardinalDirections* wave = waveOf(client);
  ASSERT_NE(wave, nullptr);
  const size_t objects = h.uidClasses(0).size();
  // The stage's change again, then one to stage 3 past stage 2.
  forge<RPC_Wave_onStateChange>(h, wave);
  h.frame();
  EXPECT_EQ(h.uidClasses(0).size(), objects);
  forge<RPC_QelBase_gotoState>(h, wave, int32_t(3), 0.0);
  h.frame();
  EXPECT_EQ(wave->state, 3);
  EXPECT_EQ(h.uidClasses(0).size(), objects);
  EXPECT_EQ(wave->lastBuiltStage, 1);
  EXPECT_EQ(WaveBuild::liveIn<FormationGrid>(client->enemyLayer), 1);
  wave->state = wave->stateGoto = 1;
  const struct {
    int32_t state, stateGoto;
    uint16_t time;
  } broken[] = {{7, 2, kHalf}, {2, 6, kHalf}, {-1, 2, kHalf}, {2, 2, kMinusOne}};
  for (const auto& b : broken) {
    h.asClient(0, [&] { readCopy(*wave, b.state, b.stateGoto, b.time); });
    EXPECT_EQ(wave->state, 1) << b.state << " " << b.stateGoto << " " << b.time;
    EXPECT_EQ(wave->stateGoto, 1) << b.state << " " << b.stateGoto << " " << b.time;
    EXPECT_EQ(wave->lastBuiltStage, 1);
  }
  h.asClient(0, [&] { readCopy(*wave, 2, 3, kHalf); });
  EXPECT_EQ(wave->state, 2);
  EXPECT_EQ(wave->stateGoto, 3);
  EXPECT_EQ(wave->timeInState, 0.5);
  EXPECT_EQ(wave->lastBuiltStage, 2);
}

}  // namespace

}  // namespace Wave4CardinalDirectionsTest
