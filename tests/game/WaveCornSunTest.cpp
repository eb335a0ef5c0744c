// Wave 17, the corn under the rising sun: the census (per corn its height,
// then the corn made, its scale, then the corn's own two draws), the wave's
// states (the sun sets on the server's first tick without an enemy left,
// the end may come a second later and not before), the coronas on the
// machines that show the game alone, made once, swelling and shrinking, and
// a corona already gone when the wave is.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "enemies/CornEnemy.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "game/ProgramDataFixture.h"
#include "object/Packet.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "support/game/WavePilot.h"
#include "waves/WaveCornSun.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PictureItem.h"

namespace WaveCornSunTest {

namespace {

TEST(WaveCornSun, TheBuildDrawsHeightThenScaleAroundEachCornsMaking) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const WaveCensus::Result census = WaveCensus::build(h, 17);
  WaveBuild::expectBuildCounts(census, {{"register EnemyGeneratorN ", 1},
                                        {"register EnemyGroup ", 3},
                                        {"register CornEnemy ", 12},
                                        {"draw ", 48}});
  std::string order;
  for (const std::string& line : census.server.from("call RPC_Wave_createWave")) {
    if (line.rfind("draw getF 0.5 ", 0) == 0) order += 'h';
    else if (line.rfind("draw getF 0.349999994 ", 0) == 0) order += 's';
    else if (line.rfind("draw ", 0) == 0) order += 'd';
    if (line.rfind("register CornEnemy ", 0) == 0) order += 'c';
    if (line.rfind("register EnemyGroup ", 0) == 0) order += 'g';
  }
  std::string wanted;
  for (int n : {3, 4, 5}) {
    wanted += 'g';
    for (int k = 0; k < n; ++k) wanted += "hcsdd";
  }
  EXPECT_EQ(order, wanted);
}

TEST(WaveCornSun, TheSunsSizeBySecondsInState) {
  EXPECT_EQ(WaveCornSun::sunSize(1, 0.5), 0.75f);
  EXPECT_EQ(WaveCornSun::sunSize(1, 3.0), 1.0f);
  EXPECT_EQ(WaveCornSun::sunSize(2, 0.5), 0.75f);
  EXPECT_EQ(WaveCornSun::sunSize(2, 1.5), 0.0f);
  EXPECT_EQ(WaveCornSun::sunSize(3, 0.5), 0.0f);
  EXPECT_EQ(WaveCornSun::sunSize(0, 0.5), 0.0f);
}

// A solo game moved to wave 17, from the frame its build has run.
class WaveCornSunPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    h.start();
    server = h.serverRoot()->getGameController();
    h.asServer([&] { server->setWave(17); });
    pilot.bFire = false;
    ASSERT_TRUE(pilot.flyUntil([&] { return wave() && wave()->state == 1; }, 20 * 20))
        << h.firstDifference.describe();
  }
  WaveCornSun* wave() { return dynamic_cast<WaveCornSun*>(server->getCurrentWave()); }
  std::vector<CornEnemy*> corns() {
    std::vector<CornEnemy*> found;
    for (auto* g : WaveBuild::childrenOf<EnemyGeneratorN>(server->enemyLayer))
      for (auto* group : WaveBuild::childrenOf<EnemyGroup>(g))
        for (auto* corn : WaveBuild::childrenOf<CornEnemy>(group))
          if (!corn->bDead) found.push_back(corn);
    return found;
  }

  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = 0.05}};
  GameController* server = nullptr;
  WavePilot pilot{h};
};

TEST_F(WaveCornSunPlay, TheGroupsComeInTurnAndTheSunSetsASecondBeforeTheEnd) {
  // The first group's corns: from -1.2 W, then the sides by turns.
  ASSERT_TRUE(pilot.flyUntil([&] { return !corns().empty(); }, 20)) << h.firstDifference.describe();
  {
    const auto first = corns();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_NEAR(first[0]->position.x, -480.0f, 3.0f);
    EXPECT_NEAR(first[1]->position.x, 480.0f, 3.0f);
    for (CornEnemy* c : first) EXPECT_LE(std::fabs(c->position.y), 60.0f + 1.0f);
  }
  std::vector<size_t> sizes;
  int stateTwoFrame = -1, stateThreeFrame = -1;
  for (int frame = 0; frame < 60 * 20 && server->wave == 17 && !h.firstDifference; ++frame) {
    const auto now = corns();
    // A group's corns all come at once, when the one before is gone.
    if (!now.empty()) sizes.push_back(now.size());
    h.asServer([&] {
      for (CornEnemy* c : now) c->onKilled(nullptr);
    });
    pilot.flyUntil([] { return false; }, 1);
    if (!wave()) break;
    if (wave()->state == 2 && stateTwoFrame < 0) {
      stateTwoFrame = frame;
      EXPECT_TRUE(WaveBuild::childrenOf<EnemyGeneratorN>(server->enemyLayer).empty());
    }
    if (wave()->state == 2) {
      // No enemy is counted, yet the wave goes on while the sun sets.
      EXPECT_FALSE(wave()->isFinished());
    }
    if (wave()->state == 3 && stateThreeFrame < 0) stateThreeFrame = frame;
  }
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  EXPECT_EQ(server->wave, 18);
  EXPECT_EQ(sizes, (std::vector<size_t>{3, 4, 5}));
  ASSERT_GE(stateTwoFrame, 0);
  EXPECT_NEAR(stateThreeFrame - stateTwoFrame, 20, 1) << "state 3 a second after state 2";
}

TEST_F(WaveCornSunPlay, NoCountersLeftDoNotEndItBeforeStateThree) {
  for (int32_t s : {1, 2, 3}) {
    wave()->state = s;
    server->requiredEnemyCount = 0;
    server->optionalEnemyCount = 0;
    EXPECT_EQ(wave()->isFinished(), s == 3) << s;
  }
  wave()->state = 1;
  // The server never makes coronas: it shows nothing.
  EXPECT_EQ(wave()->corona1(), nullptr);
  EXPECT_EQ(wave()->corona2(), nullptr);
}

// A state copy of the wave as a peer writes it, its time as the 16-bit
// float's two bytes (low first).
void readCopy(WaveCornSun& wave, int32_t state, int32_t stateGoto, uint16_t timeBits) {
  Packet packet(PACKET_NETWORK, 256);
  WaveCornSun writer;
  writer.Wave::netSerializeState(packet);
  packet.doVarInt(&state);
  packet.doVarInt(&stateGoto);
  uint8_t bytes[2] = {uint8_t(timeBits), uint8_t(timeBits >> 8)};
  packet.doBytes(bytes, 2);
  packet.rewindToRead();
  wave.netSerializeState(packet);
}

TEST_F(WaveCornSunPlay, ACopyOutsideTheFourStatesOrWithATimeBelowZeroIsIgnored) {
  // 0.5 and -1.0 as 16-bit floats.
  constexpr uint16_t kHalf = 14u << 10, kMinusOne = 0x8000u | (15u << 10);
  WaveCornSun* w = wave();
  const struct {
    int32_t state, stateGoto;
    uint16_t time;
  } broken[] = {{4, 3, kHalf}, {2, 4, kHalf}, {-1, 2, kHalf}, {2, 3, kMinusOne}};
  for (const auto& b : broken) {
    readCopy(*w, b.state, b.stateGoto, b.time);
    EXPECT_EQ(w->state, 1) << b.state << " " << b.stateGoto << " " << b.time;
    EXPECT_EQ(w->stateGoto, 1) << b.state << " " << b.stateGoto << " " << b.time;
  }
  readCopy(*w, 2, 3, kHalf);
  EXPECT_EQ(w->state, 2);
  EXPECT_EQ(w->stateGoto, 3);
  EXPECT_EQ(w->timeInState, 0.5);
}

// The sun on the client, over the program's own pictures.
class WaveCornSunCoronas : public programdata::ProgramDataTest {
 protected:
  void TearDown() override {
    h.reset();
    ProgramDataTest::TearDown();
  }
  void startWave(int32_t gameType) {
    h = std::make_unique<GameSessionHarness>(
        GameSessionHarness::Options{.gameType = gameType, .clients = 1, .timeStep = 0.05});
    h->start();
    server = h->serverRoot()->getGameController();
    h->asServer([&] { server->setWave(17); });
    ASSERT_TRUE(h->runUntil([&] { return clientWave(0) && clientWave(0)->state == 1; }, 20 * 20))
        << h->firstDifference.describe();
  }
  WaveCornSun* serverWave() { return dynamic_cast<WaveCornSun*>(server->getCurrentWave()); }
  WaveCornSun* clientWave(int i) {
    return dynamic_cast<WaveCornSun*>(h->clientRoot(i)->getGameWorld()->getCurrentWave());
  }
  size_t picturesOn(int i) {
    return WaveBuild::childrenOf<PictureItem>(h->clientRoot(i)->getGameWorld()->effectLayer).size();
  }
  std::unique_ptr<GameSessionHarness> h;
  GameController* server = nullptr;
};

TEST_F(WaveCornSunCoronas, TwoCoronasOnTheClientSwellAndShrinkAndAreMadeOnce) {
  startWave(0);
  WaveCornSun* w = clientWave(0);
  ASSERT_NE(w->corona1(), nullptr);
  ASSERT_NE(w->corona2(), nullptr);
  EXPECT_EQ(serverWave()->corona1(), nullptr);
  EXPECT_EQ(picturesOn(0), 2u);
  EXPECT_EQ(w->corona1()->color, 0xffff0000u);
  EXPECT_EQ(w->corona2()->color, 0xffff8000u);
  EXPECT_EQ(w->corona1()->position, (V3{0.0f, 720.0f, 0.0f}));
  // A peer's second post-replicate call makes no more.
  h->asClient(0, [&] { w->netPostReplicate(); });
  EXPECT_EQ(picturesOn(0), 2u);
  // Half a second into state 1: (6, 3, 0.75).
  ASSERT_TRUE(h->runUntil([&] { return w->timeInState >= 0.5 - 1e-9; }, 40));
  EXPECT_EQ(w->corona1()->scale2, (V3{6.0f, 3.0f, 0.75f}));
  EXPECT_EQ(w->corona2()->scale2, (V3{6.0f, 3.0f, 0.75f}));
  // The corn shot, half a second into state 2 the same; in state 3 nothing.
  for (int round = 0; round < 60 && serverWave() && serverWave()->state == 1; ++round) {
    h->asServer([&] {
      for (Enemy* e : WavePilot::enemiesInPlay(*server)) e->onKilled(nullptr);
    });
    h->runFrames(2);
  }
  ASSERT_TRUE(h->runUntil([&] { return w->state == 2; }, 40));
  ASSERT_TRUE(h->runUntil([&] { return w->state == 2 && w->timeInState >= 0.5 - 1e-9; }, 40));
  EXPECT_EQ(w->corona1()->scale2, (V3{6.0f, 3.0f, 0.75f}));
  ASSERT_TRUE(h->runUntil([&] { return w->state == 3; }, 40));
  h->runFrames(1);
  EXPECT_EQ(w->corona2()->scale2, (V3{0.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(h->firstDifference) << h->firstDifference.describe();
}

TEST_F(WaveCornSunCoronas, ACoronaAlreadyGoneIsSkippedByTheTickAndTheEnd) {
  startWave(0);
  WaveCornSun* w = clientWave(0);
  ASSERT_NE(w->corona1(), nullptr);
  // The effect layer lets the first go before the wave does.
  h->asClient(0, [&] { w->corona1()->release(); });
  EXPECT_EQ(w->corona1(), nullptr);
  EXPECT_NE(w->corona2(), nullptr);
  EXPECT_FALSE(h->runFrames(10)) << h->firstDifference.describe();
  EXPECT_EQ(picturesOn(0), 1u);
  // The wave object goes with the rest at the end of the session.
}

TEST_F(WaveCornSunCoronas, ALateClientMakesItsCoronasAndHoldsTheWaitingGroups) {
  startWave(2);
  h->joinClient();
  ASSERT_TRUE(h->runUntil([&] { return clientWave(1) != nullptr; }, 60)) << h->firstDifference.describe();
  EXPECT_EQ(clientWave(1)->state, 1);
  EXPECT_NE(clientWave(1)->corona1(), nullptr);
  EXPECT_NE(clientWave(1)->corona2(), nullptr);
  EXPECT_EQ(picturesOn(1), 2u);
  // The waiting groups' reserve arrives as a copy without a parent: it is
  // held as on the other machines. The corns' places and motion come in half
  // precision, and every side goes on from those: no difference after.
  const auto lateGenerators = WaveBuild::childrenOf<EnemyGeneratorN>(h->clientRoot(1)->getGameWorld()->enemyLayer);
  ASSERT_EQ(lateGenerators.size(), 1u);
  ASSERT_NE(lateGenerators[0]->reserveContainer.get(), nullptr);
  EXPECT_NE(lateGenerators[0]->reserveContainer.get()->pParent, nullptr);
  EXPECT_TRUE(lateGenerators[0]->reserveContainer.hasMember());
  EXPECT_FALSE(h->runFrames(40)) << h->firstDifference.describe();
  EXPECT_EQ(h->uidClasses(1), h->uidClasses(GameSessionHarness::SERVER));
  EXPECT_EQ(clientWave(1)->state, serverWave()->state);
  EXPECT_GT(clientWave(1)->corona1()->scale2.x, 0.0f) << "its sun is rising";
}

}  // namespace

}  // namespace WaveCornSunTest
