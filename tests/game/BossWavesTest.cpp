// The boss waves of the coded library beyond the first Henterprise fight:
// their set-ups (music, zoom, the starfield's stop and turn, the one
// danger zone and the one second line), their builds (the bosses alone,
// alike on both sides, nothing sent, the walking bosses' walk phases and the
// Henperor's breath the only values drawn).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/ClassTable.h"
#include "bosses/BossSpecialForces3.h"
#include "bosses/BossSpecialNeeds3.h"
#include "enemies/Shockwave.h"
#include "engine/Qel.h"
#include "fonts/TextLabel.h"
#include "gfx/QelGraphics.h"
#include "gfx/Quad.h"
#include "ingame/ContextHud.h"
#include "ingame/WarningStrip.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/EngineWithTexts.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveCensus.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"
#include "world/ProfileData.h"
#include "world/Wave.h"

namespace BossWavesTest {

namespace {

constexpr float kTurnedBack = 3.14159274f;

struct BossWave {
  int32_t wave;
  int32_t music;
  float zoom;
  bool bTurned;
  bool bStrip;
  const char16_t* subtitle;
  // The bosses in the order the build makes them.
  std::vector<std::string> bosses;
};

const BossWave kWaves[] = {
    {19, 4, 1.0f, false, false, u"", {"BossSpecialForces2"}},
    {29, 4, 1.0f, false, false, u"", {"BossSpecialNeeds2"}},
    {49, 4, 1.25f, false, true, u"", {"BossHenperor2"}},
    {69, 5, 2.0f, true, false, u"", {"BossHenterpriseB"}},
    {89, 4, 1.5f, false, false, u"", {"BossSpecialForces3", "BossSpecialNeeds3"}},
    {99, 4, 1.25f, false, false, u"New and Improved!", {"BossCrab5Launch"}},
    {119, 5, 2.0f, false, false, u"", {"BossHenterpriseC"}},
};

TEST(BossWaves, EachSetUpAndBuildIsAlikeOnBothSidesAndMakesOnlyItsBosses) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  for (const BossWave& c : kWaves) {
    SCOPED_TRACE("wave " + std::to_string(c.wave));
    const WaveCensus::Result census = WaveCensus::build(h, c.wave);
    EXPECT_EQ(census.firstDifference, "");
    for (const WaveCensus::Trace* trace : {&census.server, &census.client}) {
      EXPECT_EQ(trace->count("sent "), 0);
      EXPECT_EQ(trace->count("call RPC_Wave_addWarningStrip"), c.bStrip ? 1 : 0);
      WaveCensus::Trace built;
      built.lines = trace->from("call RPC_Wave_createWave");
      // The bosses, in order, and nothing else of an enemy's kind: a boss's
      // registrations are its own parts (navigator, drops, spheres, moves).
      std::vector<std::string> bosses;
      for (const std::string& line : built.lines)
        if (line.rfind("register Boss", 0) == 0) bosses.push_back(line.substr(9, line.find(' ', 9) - 9));
      EXPECT_EQ(bosses, c.bosses);
      EXPECT_EQ(built.count("register Morbl"), 0);
      EXPECT_EQ(built.count("register EnemyGenerator"), 0);
      // The walking bosses' walk phases and the Henperor's breath are the only
      // draws, one value in 1 each.
      int32_t draws = c.wave == 49 ? 1 : 0;
      for (const std::string& name : c.bosses) draws += name.rfind("BossSpecial", 0) == 0 ? 1 : 0;
      EXPECT_EQ(built.count("draw getF 1 = "), draws);
      EXPECT_EQ(built.count("draw "), draws);
    }
    for (MyRootObject* root : {h.serverRoot(), h.clientRoot(0)}) {
      const Wave* w = root->getGameController()->getCurrentWave();
      ASSERT_NE(w, nullptr);
      EXPECT_TRUE(w->bBossWave);
      EXPECT_FALSE(w->bCleanSweepBonus);
      EXPECT_EQ(w->music, c.music);
      EXPECT_EQ(w->zoom, c.zoom);
      EXPECT_EQ(w->starfieldSpeed, 0.0f);
      EXPECT_EQ(w->backgroundDirection, c.bTurned ? kTurnedBack : Wave::DEFAULT_BACKGROUND_DIRECTION);
      EXPECT_EQ(w->subtitleTextId != 0, c.subtitle[0] != 0);
    }
  }
  // The brothers share their bases' construct calls.
  const WaveCensus::Result both = WaveCensus::build(h, 89);
  EXPECT_EQ(both.server.count("call RPC_BossSpecialForces2_construct"), 1);
  EXPECT_EQ(both.server.count("call RPC_BossSpecialNeeds2_construct"), 1);
  EXPECT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
}

TEST(BossWaves, TheThirdFightsAreKindsOfTheSecond) {
  EXPECT_EQ(BossSpecialForces3::staticClass()->parent, BossSpecialForces2::staticClass());
  EXPECT_EQ(BossSpecialNeeds3::staticClass()->parent, BossSpecialNeeds2::staticClass());
}

}  // namespace

}  // namespace BossWavesTest
