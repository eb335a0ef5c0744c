// The boss waves of the coded library beyond the first Henterprise fight:
// their set-ups (music, zoom, the starfield's stop and turn, the one
// danger zone and the one second line), their builds (the bosses alone,
// alike on both sides, nothing sent, the walking bosses' walk phases the
// only values drawn) and, flown by the scripted pilot in
// lock step, the stand-in bosses that count for the wave, glide to the
// upper half and end the wave when shot down, with no clear bonus.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/ClassTable.h"
#include "bosses/BossSpecialForces3.h"
#include "bosses/BossSpecialNeeds3.h"
#include "bosses/BossStandIn.h"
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
#include "support/game/WavePilot.h"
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
      // The walking bosses draw their walk phase alone: one value in 1.
      int32_t walkers = 0;
      for (const std::string& name : c.bosses) walkers += name.rfind("BossSpecial", 0) == 0 ? 1 : 0;
      EXPECT_EQ(built.count("draw getF 1 = "), walkers);
      EXPECT_EQ(built.count("draw "), walkers);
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

TEST(BossWaves, TheStandInsCarryTheirBossesHealthPointsAndStart) {
  const struct {
    BossStandIn::Kind kind;
    int32_t health, points;
    bool bPlaced;
    float startY;
  } cases[] = {{BossStandIn::HENPEROR2, 140000, 140000, true, -2.0f}};
  for (const auto& c : cases) {
    const BossStandIn::Values& v = BossStandIn::valuesOf(c.kind);
    EXPECT_EQ(v.health, c.health) << c.kind;
    EXPECT_EQ(v.points, c.points) << c.kind;
    EXPECT_EQ(v.bPlaced, c.bPlaced) << c.kind;
    EXPECT_EQ(v.startY, c.startY) << c.kind;
  }
  EXPECT_EQ(BossSpecialForces3::staticClass()->parent, BossSpecialForces2::staticClass());
  EXPECT_EQ(BossSpecialNeeds3::staticClass()->parent, BossSpecialNeeds2::staticClass());
}

std::string classNameOf(const QelBase& object) {
  const int32_t row = ClassTable::findByName(object.getClass()->name);
  return row < 0 ? std::string() : ClassTable::rows()[size_t(row)].className;
}

std::vector<WarningStrip*> stripsIn(QelBase* layer) {
  std::vector<WarningStrip*> found;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* s = dynamic_cast<WarningStrip*>(it.get<QelBase>())) found.push_back(s);
  return found;
}

// The live stand-ins under the layer, in the layer's order.
std::vector<BossStandIn*> standInsIn(QelBase* layer) {
  std::vector<BossStandIn*> found;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* s = dynamic_cast<BossStandIn*>(it.get<QelBase>()); s && !s->bDead) found.push_back(s);
  return found;
}

class StandInWave : public ::testing::TestWithParam<BossWave> {};

TEST_P(StandInWave, ItsLinesShowTheStandInsGlideUpAndTheWaveEndsWhenTheyAreShotDown) {
  const BossWave& c = GetParam();
  constexpr double kStep = 1.0 / 60;
  EngineWithTexts texts;
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = kStep});
  h.profile().startChapter = 1;
  h.start();
  GameController* server = h.serverRoot()->getGameController();
  GameController* client = h.clientRoot(0)->getGameController();
  PlayerInfo* player = firstPlayer(h.serverRoot());
  const int32_t tally = server->progress.bonuses[PlayerInfo::BONUS_CLEAN_SWEEP];
  // A window taller than the logical screen: the danger zone does not follow it.
  QelGraphics& graphics = *qel->pQelGraphics;
  const int32_t windowHeight = graphics.screenHeight;
  graphics.screenHeight = 768;
  struct Restore {
    QelGraphics& g;
    int32_t height;
    ~Restore() { g.screenHeight = height; }
  } restore{graphics, windowHeight};
  h.asServer([&] { server->setWave(c.wave); });
  WavePilot pilot(h);
  auto& hud = static_cast<ContextHud&>(*client->contextHud);

  // The announcement, and with it the danger zone on the client only.
  ASSERT_TRUE(pilot.flyUntil([&] { return !hud.shownText(1).empty() && client->getCurrentWave(); }, 10 * 60))
      << h.firstDifference.describe();
  EXPECT_EQ(hud.shownText(2), std::u16string(c.subtitle));
  const std::vector<WarningStrip*> strips = stripsIn(client->underlayLayer);
  EXPECT_TRUE(stripsIn(server->underlayLayer).empty());
  ASSERT_EQ(strips.size(), c.bStrip ? 1u : 0u);
  if (c.bStrip) {
    EXPECT_EQ(strips[0]->position, (V3{0.0f, -210.0f, 0.0f}));
    std::unique_ptr<WarningStrip> expected(WarningStrip::makeDangerZone(V3(), 200.0f));
    const auto* ring = dynamic_cast<Quad*>(expected->pSkin);
    const auto* shown = dynamic_cast<Quad*>(strips[0]->pSkin);
    ASSERT_TRUE(ring && shown);
    EXPECT_EQ(shown->width, ring->width);
    const auto* label = dynamic_cast<TextLabel*>(static_cast<QelBase*>(strips[0]->pFirstChild));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, u"DANGER ZONE!");
  }

  // The stand-ins, on both sides; then their glide's end.
  std::vector<BossStandIn*> bosses;
  ASSERT_TRUE(pilot.flyUntil(
      [&] {
        bosses = standInsIn(server->enemyLayer);
        return bosses.size() == c.bosses.size() && standInsIn(client->enemyLayer).size() == c.bosses.size();
      },
      10 * 60))
      << h.firstDifference.describe();
  for (size_t i = 0; i < bosses.size(); ++i) {
    EXPECT_EQ(classNameOf(*bosses[i]), c.bosses[i]);
    EXPECT_TRUE(bosses[i]->bCountsForWave);
    EXPECT_EQ(bosses[i]->hitSpheres.getChildCount(), 1);
    EXPECT_EQ(bosses[i]->points, BossStandIn::valuesOf(bosses[i]->kind).points);
  }
  const float top = server->getPlayfieldRect().top;
  ASSERT_FALSE(pilot.flyUntil([] { return false; }, int((BossStandIn::kGlideSeconds + 0.5) / kStep)))
      << h.firstDifference.describe();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  for (BossStandIn* boss : bosses) {
    BossStandIn* copy = h.onClient<BossStandIn>(0, boss->objectUID);
    ASSERT_NE(copy, nullptr);
    for (const BossStandIn* b : {boss, copy}) {
      EXPECT_NEAR(b->position.x, 0.0f, 0.5f);
      EXPECT_NEAR(b->position.y, 0.5f * top, 0.5f);
    }
  }
  EXPECT_EQ(server->state, GameWorld::GAMESTATE_WAVE_PLAY) << "held open by its bosses";

  // Shot down one after another: the wave ends only after the last. The
  // brothers share their place, so the blast leaves those still to come
  // unhurt, alike on both sides.
  const auto shield = [&](size_t from, uint32_t mask) {
    for (size_t j = from; j < bosses.size(); ++j) {
      bosses[j]->immunityMask = mask;
      h.onClient<BossStandIn>(0, bosses[j]->objectUID)->immunityMask = mask;
    }
  };
  for (size_t i = 0; i < bosses.size(); ++i) {
    if (i > 0) {
      EXPECT_EQ(server->state, GameWorld::GAMESTATE_WAVE_PLAY) << "one boss is left";
    }
    shield(i, 0u);
    shield(i + 1, 0x20u);
    // A blast of the player's over the boss.
    h.asServer([&] {
      auto* blast = new Shockwave();
      h.serverRole().registerObject(blast);
      blast->construct(player, bosses[i]->position, 100.0f, 1000000, 1000000, 0x20, 20.0f);
      blast->sendNetPostReplicate();
      blast->sendNetPostReplicateLate();
      server->playerBulletLayer->sendAddChild(blast);
    });
    ASSERT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
  }
  const bool bDone = pilot.flyUntil(
      [&] {
        return server->state == GameWorld::GAMESTATE_WAVE_DONE && client->state == GameWorld::GAMESTATE_WAVE_DONE;
      },
      10 * 60);
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_TRUE(bDone) << "state " << server->state;
  EXPECT_EQ(server->waveStats.enemiesKilled, int32_t(c.bosses.size()));
  EXPECT_EQ(server->progress.bonuses[PlayerInfo::BONUS_CLEAN_SWEEP], tally) << "no clear bonus";
  EXPECT_EQ(h.netRandomState(0).index, h.netRandomState(GameSessionHarness::SERVER).index);
}

// The waves whose bosses are stand-ins.
INSTANTIATE_TEST_SUITE_P(Waves, StandInWave,
                         ::testing::Values(kWaves[2]),
                         [](const ::testing::TestParamInfo<BossWave>& info) {
                           return "Wave" + std::to_string(info.param.wave);
                         });

}  // namespace

}  // namespace BossWavesTest
