// Divide and conquer, wave 43: the build's census (alike on both sides,
// nothing sent, one wobble draw per member in member order after a
// creature's own), the groups' members, the saucers' first attacks a
// quarter second apart from the left, and the wave won by the pilot's
// aimed fire.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/Barrier5_2.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/UfoSaucerBeam.h"
#include "nav/NavAttack.h"
#include "nav/Navigator.h"
#include "support/game/SoloWaveGame.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "waves/Wave5Saucers4Vendors.h"

namespace Wave5Saucers4VendorsTest {

namespace {

TEST(Wave5Saucers4Vendors, TheBuildIsAlikeOnBothSidesAndDrawsEachWobbleInMemberOrder) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  const WaveCensus::Result census = WaveCensus::build(h, 43);
  WaveBuild::expectBuildCounts(census, {{"register UfoSaucerBeam ", 5},
                                        {"register AnimatedPath ", 4},
                                        {"register EnemyGeneratorN ", 4},
                                        {"register EnemyGroup ", 48},
                                        {"register MorblingEnemy ", 48},
                                        {"register Morblet ", 36},
                                        {"register MorbletEggLayer ", 36},
                                        {"register Barrier5_2 ", 16},
                                        {"call RPC_Enemy_setOptional", 16},
                                        {"register NavFollowPathRanged ", 96},
                                        {"register NavOscillate ", 136},
                                        {"register NavAttack ", 10},
                                        {"draw ", 280}});
  // Each wobble draws its phase after its member's own draws and before the
  // next member.
  std::string order;
  for (const std::string& line : census.server.from("call RPC_Wave_createWave")) {
    if (line.rfind("register NavOscillate ", 0) == 0) order += 'O';
    if (line.rfind("draw getF 1 = ", 0) == 0) order += 'f';
    if (line.rfind("draw getI 200 = ", 0) == 0) order += 'i';
    if (line.rfind("call RPC_NavOscillate_setup", 0) == 0) order += 's';
  }
  const std::string wobble = "Ofs", creature = "if" + wobble;
  std::string lane;
  for (int g = 0; g < 3; ++g) lane += wobble + wobble + wobble;  // groups 0 to 2
  lane += wobble + creature + wobble;           // 3
  lane += wobble + wobble;                      // 4
  lane += creature + wobble + creature;         // 5
  for (int g : {6, 7, 8, 9, 10, 11}) lane += g == 8 ? wobble + wobble : creature + creature + creature;
  std::string all;
  for (int l = 0; l < 4; ++l) all += lane;
  EXPECT_EQ(order, all);
  EXPECT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
}

TEST(Wave5Saucers4Vendors, TheGroupsTakeTheirMembersByTheTable) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  WaveBuild::onServer(h, 43, [&](GameController& gc) {
    const auto lanes = WaveBuild::childrenOf<EnemyGeneratorN>(gc.enemyLayer);
    ASSERT_EQ(lanes.size(), 4u);
    const auto groups = WaveBuild::childrenOf<EnemyGroup>(lanes[0]->reserveContainer.get());
    ASSERT_EQ(groups.size(), 12u);
    for (int g = 0; g < 12; ++g) {
      const auto members = WaveBuild::childrenOf<Enemy>(groups[size_t(g)]);
      EXPECT_EQ(members.size(), g == 4 || g == 8 ? 2u : 3u) << g;
      EXPECT_EQ(WaveBuild::childrenOf<Barrier5_2>(groups[size_t(g)]).size(), g == 4 || g == 8 ? 2u : 0u) << g;
    }
  });
}

TEST(Wave5Saucers4Vendors, TheSaucersFirstAttackAQuarterSecondApartFromTheLeft) {
  const double step = 1.0 / 120;
  SoloWaveGame game(43, step);
  GameSessionHarness& h = game.h;
  std::vector<UfoSaucerBeam*> saucers;
  ASSERT_TRUE(h.runUntil(
      [&] {
        saucers = WaveBuild::childrenOf<UfoSaucerBeam>(game.server->enemyLayer);
        return saucers.size() == 5;
      },
      int(20 / step)))
      << h.firstDifference.describe();
  const int built = h.frames;
  std::vector<double> firstAttack(5, -1.0);
  ASSERT_TRUE(h.runUntil(
      [&] {
        for (size_t s = 0; s < 5; ++s)
          if (firstAttack[s] < 0 && dynamic_cast<NavAttack*>(saucers[s]->navigator->currentCommand))
            firstAttack[s] = double(h.frames - built) * step;
        return firstAttack[4] >= 0;
      },
      int(5 / step)))
      << h.firstDifference.describe();
  for (size_t s = 0; s < 5; ++s) {
    EXPECT_NEAR(firstAttack[s], 2.0 + 0.25 * double(s), 2 * step) << s;
    EXPECT_NEAR(saucers[s]->position.y, 168.0, 0.5) << s;
  }
  EXPECT_LT(saucers[0]->position.x, saucers[4]->position.x);
}

// The gun of a player who has come to chapter 4 with it raised: at the
// chapter's own level the morblings' 250 hit points hold out for minutes.
TEST(Wave5Saucers4Vendors, ThePilotsAimedFireWinsTheWave) {
  SoloWaveGame game(43, 0.05, false);
  ASSERT_TRUE(game.pilotWins(4 * 60, 10)) << game.left();
  // The five saucers and the 120 creatures, the barriers too where shot.
  EXPECT_GE(game.server->waveStats.enemiesKilled, 125);
}

}  // namespace

}  // namespace Wave5Saucers4VendorsTest
