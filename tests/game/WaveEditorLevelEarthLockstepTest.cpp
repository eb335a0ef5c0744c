// The last chapter's nine formation waves in a LAN game, continued at wave
// 100, the scripted pilot firing all the way: each wave's rows fly in and
// are fired on, then what is left of the formation is shot down so that the
// game goes on; in wave 105 the eggs are shot open and their occupants fly
// their curves, in 103 an astronaut fires a burst and in 106 a sphere ship
// its fan of three bolts. The worlds agree after every
// net tick, and the game reaches the boss wave with its title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/Astronaut5.h"
#include "enemies/ChaingunTurret.h"
#include "enemies/EggShell2.h"
#include "enemies/Enemy.h"
#include "enemies/Sphereship5.h"
#include "ingame/ContextHud.h"
#include "nav/NavGotoCurve.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "ship/Dock.h"
#include "support/game/EngineWithTexts.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WavePilot.h"
#include "world/CreateByClass.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/HudScreen.h"
#include "world/PlayerInfo.h"
#include "world/ProfileData.h"

namespace WaveEditorLevelEarthLockstepTest {

using WaveBuild::liveIn;

// Chapter 11 is planet 10, whose first wave is 100.
constexpr int32_t kEarthChapter = 11;
constexpr int32_t kFirstWave = 100, kBossWave = 109;
constexpr double kStep = 0.05;
constexpr int frames(double seconds) { return int(seconds / kStep + 0.5); }
// The last row leaves its generator 3.3 to 4.3 s into the wave and flies
// in for a second; the fire lasts until it is gliding onto its knots.
constexpr double kFireSeconds = 6.0;

// Every live object of class T under the layer, members in play included.
template <class T>
std::vector<T*> liveOf(QelBase* layer) {
  std::vector<T*> found;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* o = it.get<QelBase>();
    if (auto* t = dynamic_cast<T*>(o); t && !t->bDead) found.push_back(t);
    const std::vector<T*> inner = liveOf<T>(o);
    found.insert(found.end(), inner.begin(), inner.end());
  }
  return found;
}

// The live objects of the class (by the class table) in the layer.
int boltsOf(const GameClass::Id& id, QelBase* layer) {
  int n = 0;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* o = it.get<QelBase>(); isOfClass(o, id) && !o->bDead) ++n;
  return n;
}

// A killing hit on the server, as a shot's would be.
void kill(GameSessionHarness& h, Enemy* enemy) {
  h.asServer([&] {
    if (auto* sphere = ChildIterator(&enemy->hitSpheres).get<HitSphere>())
      sphere->damageOwner(nullptr, 10000000, 0, false, enemy->position.x, enemy->position.y, 0.0f);
  });
}

TEST(WaveEditorLevelEarthLockstep, TheNineFormationsUnderFireStayInStepAndTheGameReachesTheBossWave) {
  EngineWithTexts texts;
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = kStep});
  h.profile().startChapter = kEarthChapter;
  // The ships' shield rings fade on the clients alone (their colour's alpha).
  h.ignoredProperties.insert("color");
  // A saucer wreck's own skin is its light frame, drawn only where the game is shown.
  h.ignoredProperties.insert("pSkin");
  // The docking aid's highlight of a free satellite, in a dock's state, is
  // each machine's own.
  h.comparer.ignoredOfClass[Dock::staticClass()].insert("(state bytes)");
  // The turret turns toward the ship where each machine shows it; its shots
  // are the server's.
  h.ignoredProperties.insert("rotation.z");
  h.comparer.ignoredOfClass[ChaingunTurret::staticClass()].insert("(state bytes)");
  h.start();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  GameController* server = h.serverRoot()->getGameController();
  GameController* client = h.clientRoot(0)->getGameController();
  ASSERT_EQ(server->wave, kFirstWave);
  // Lives enough for nine waves of fire.
  h.asServer([&] { firstPlayer(h.serverRoot())->setLives(99); });
  WavePilot pilot(h);
  const auto fly = [&](double seconds) {
    pilot.flyUntil([] { return false; }, frames(seconds));
    return !h.firstDifference;
  };

  for (int32_t wave = kFirstWave; wave < kBossWave; ++wave) {
    SCOPED_TRACE("wave " + std::to_string(wave));
    ASSERT_TRUE(pilot.flyUntil(
        [&] { return server->wave == wave && server->state == GameWorld::GAMESTATE_WAVE_PLAY; }, frames(30.0)))
        << "server wave " << server->wave << " state " << server->state << " " << h.firstDifference.describe();
    ASSERT_TRUE(fly(kFireSeconds)) << h.firstDifference.describe();

    if (wave == 105) {
      // The eggs shot open: their occupants come out on both sides and fly
      // to points drawn alike.
      const std::vector<EggShell2*> eggs = liveOf<EggShell2>(server->enemyLayer);
      ASSERT_GE(eggs.size(), 20u) << "most eggs stand on their knots";
      for (size_t i = 0; i < eggs.size(); i += 2) kill(h, eggs[i]);
      ASSERT_TRUE(fly(2.0)) << h.firstDifference.describe();
      int curving = 0;
      for (Enemy* e : WavePilot::enemiesInPlay(*client))
        if (!dynamic_cast<EggShell2*>(e) && dynamic_cast<NavGotoCurve*>(e->navigator->currentCommand)) ++curving;
      EXPECT_GE(curving, 5) << "freed occupants on their curves";
    }
    if (wave == 103) {
      // An astronaut's burst of three bolts, made in the server's tick.
      ASSERT_FALSE(liveOf<Astronaut5>(server->enemyLayer).empty());
      ASSERT_TRUE(pilot.flyUntil([&] { return boltsOf(GameClass::BulletBolt3, server->enemyBulletLayer) >= 3; },
                                 frames(15.0)))
          << h.firstDifference.describe();
      ASSERT_TRUE(fly(0.5)) << h.firstDifference.describe();
    }
    if (wave == 106) {
      // A sphere ship's fan of three bolts.
      ASSERT_FALSE(liveOf<Sphereship5>(server->enemyLayer).empty());
      ASSERT_TRUE(pilot.flyUntil([&] { return boltsOf(GameClass::BulletBolt5, server->enemyBulletLayer) >= 3; },
                                 frames(10.0)))
          << h.firstDifference.describe();
      ASSERT_TRUE(fly(0.5)) << h.firstDifference.describe();
    }

    // What is left is shot down; the next wave comes.
    ASSERT_TRUE(pilot.flyUntil(
        [&] {
          if (server->wave != wave) return true;
          for (Enemy* e : WavePilot::enemiesInPlay(*server)) kill(h, e);
          return false;
        },
        frames(60.0)))
        << "server state " << server->state << ", " << WavePilot::enemiesInPlay(*server).size()
        << " in play; " << h.firstDifference.describe();
  }
  ASSERT_EQ(server->wave, kBossWave);
  auto& hud = static_cast<ContextHud&>(*client->contextHud);
  const int32_t title = HudScreen::messengerSlot(2);
  ASSERT_TRUE(pilot.flyUntil([&] { return !hud.shownText(title).empty(); }, frames(10.0)))
      << h.firstDifference.describe();
  EXPECT_EQ(hud.shownText(HudScreen::messengerSlot(1)), u"Wave 110");
  EXPECT_EQ(hud.shownText(title), u"Fly the Coop");
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
  EXPECT_EQ(h.netRandomState(0).index, h.netRandomState(GameSessionHarness::SERVER).index);
}

}  // namespace WaveEditorLevelEarthLockstepTest
