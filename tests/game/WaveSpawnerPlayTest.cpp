// The spawner pods' waves in a solo game on a fixed step: wave 11's first
// pair out at the centre as the pod's 4 s descent ends and the 41st held
// back until all 40 are gone; wave 23's releases three 0.25 s apart then a
// second's pause, and its pod wandering on; a member of wave 48 that nobody
// shoots removed below the field in its column; wave 66's safe ring on the
// client alone, its win by the pilot's own fire (too long a flight to
// compare), and a shorter flight compared after every net tick until an egg
// shot open has let out its layer and the layer has curved a while.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "enemies/EggShell2.h"
#include "enemies/MorbletEggLayer.h"
#include "enemies/SpawnerPod.h"
#include "ingame/WarningStrip.h"
#include "nav/NavGotoCurve.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"

namespace WaveSpawnerPlayTest {

namespace {

// A power of two: the pods' delays are whole numbers of steps, and a bolt's
// step stays within a morbling's width.
constexpr double kStep = 1.0 / 64;

// A solo game moved to a wave, flown from the frame its build has run.
class SpawnerPlay : public ::testing::Test {
 protected:
  explicit SpawnerPlay(bool bCompare = true)
      : h({.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = bCompare}) {}
  void fly(int32_t wave) {
    // A zapper's wreck's own skin is its light frame, drawn only where the
    // game is shown.
    h.ignoredProperties.insert("pSkin");
    h.start();
    server = h.serverRoot()->getGameController();
    client = h.clientRoot(0)->getGameWorld();
    clientStrips = strips(client).size();
    serverStrips = strips(server).size();
    h.asServer([&] {
      for (ChildIterator it(h.serverRoot()->getPlayerInfoList()); !it.bAtEnd; it.step())
        it.get<PlayerInfo>()->setLives(99);
      server->setWave(wave);
    });
    ASSERT_TRUE(pilot.flyUntil([&] { return strips(client).size() > clientStrips || built(); }, int(30.0 / kStep)));
    stripsSeen = strips(client).size();
    stripsOnServer = strips(server).size();
    if (!strips(client).empty()) stripPlace = strips(client).back()->getPosition();
    ASSERT_TRUE(pilot.flyUntil([&] { return built(); }, int(30.0 / kStep))) << h.firstDifference.describe();
  }
  bool built() { return server->enemyLayer->pFirstChild != nullptr; }
  static std::vector<WarningStrip*> strips(GameWorld* world) {
    return WaveBuild::childrenOf<WarningStrip>(world->underlayLayer);
  }
  // Each enemy's first second in play, by UID, counted from the build.
  void noteArrivals(std::map<int32_t, double>& first, std::map<int32_t, V3>& at) {
    for (Enemy* e : WavePilot::enemiesInPlay(*server))
      if (first.emplace(e->objectUID, double(h.frames - builtFrame) * kStep).second) {
        at[e->objectUID] = e->position;
        if (first.size() == 1)
          for (SpawnerPod* pod : WaveBuild::childrenOf<SpawnerPod>(server->enemyLayer)) podAtFirst = pod->position;
      }
  }
  void flyNoting(std::map<int32_t, double>& first, std::map<int32_t, V3>& at, int frames) {
    for (int i = 0; i < frames && !h.firstDifference; ++i) {
      pilot.flyUntil([] { return false; }, 1);
      noteArrivals(first, at);
    }
  }

  GameSessionHarness h;
  GameController* server = nullptr;
  GameWorld* client = nullptr;
  size_t clientStrips = 0, serverStrips = 0, stripsSeen = 0, stripsOnServer = 0;
  V3 stripPlace, podAtFirst;
  int builtFrame = 0;
  WavePilot pilot{h};
};

TEST_F(SpawnerPlay, Wave11LetsTheFirstPairOutAtTheCentreAndTheNextFortyOnlyWhenFortyAreGone) {
  pilot.bFire = false;
  fly(11);
  builtFrame = h.frames;
  std::map<int32_t, double> first;
  std::map<int32_t, V3> at;
  flyNoting(first, at, int(12.0 / kStep));
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_EQ(first.size(), 40u);
  std::vector<double> times;
  for (const auto& [uid, t] : first) times.push_back(t);
  std::sort(times.begin(), times.end());
  EXPECT_NEAR(times[0], 4.0, kStep + 1e-9);
  EXPECT_EQ(times[1], times[0]) << "two at a time";
  EXPECT_GT(times[2], times[1]);
  // Seen a step after their release, on their way out from the pod.
  EXPECT_LT(std::hypot(podAtFirst.x, podAtFirst.y), 1e-3f);
  for (const auto& [uid, p] : at)
    if (first[uid] == times[0]) {
      EXPECT_LT(std::hypot(p.x, p.y), 10.0f) << "released at the centre";
    }
  // 39 shot: still no 41st. The 40th shot: the next come out.
  std::vector<Enemy*> out = WavePilot::enemiesInPlay(*server);
  ASSERT_EQ(out.size(), 40u);
  h.asServer([&] {
    for (size_t i = 0; i + 1 < out.size(); ++i) out[i]->onKilled(nullptr);
  });
  const int32_t lastUid = out.back()->objectUID;
  flyNoting(first, at, int(3.0 / kStep));
  EXPECT_EQ(first.size(), 40u);
  h.asServer([&] { h.onServer<Enemy>(lastUid)->onKilled(nullptr); });
  flyNoting(first, at, int(2.0 / kStep));
  EXPECT_GT(first.size(), 40u);
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
}

TEST_F(SpawnerPlay, Wave23ReleasesThreeAQuarterSecondApartThenPausesASecond) {
  pilot.bFire = false;
  fly(23);
  builtFrame = h.frames;
  std::map<int32_t, double> first;
  std::map<int32_t, V3> at;
  flyNoting(first, at, int(6.0 / kStep));
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  std::vector<double> times;
  for (const auto& [uid, t] : first) times.push_back(t);
  std::sort(times.begin(), times.end());
  ASSERT_GE(times.size(), 4u);
  const double wanted[] = {3.0, 3.25, 3.5, 4.5};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(times[i], wanted[i], kStep + 1e-9) << i;
  // The pod wanders on from point to point of the field; its curves' 200
  // long handles may swing it a little past the edges.
  const auto pods = WaveBuild::childrenOf<SpawnerPod>(server->enemyLayer);
  ASSERT_EQ(pods.size(), 1u);
  const V3 from = pods[0]->position;
  float farthest = 0.0f;
  for (int i = 0; i < int(12.0 / kStep); ++i) {
    h.runFrames(1);
    const V3 p = pods[0]->position;
    farthest = std::max(farthest, std::hypot(p.x - from.x, p.y - from.y));
    ASSERT_LE(std::fabs(p.x), 400.0f + 100.0f) << i;
    ASSERT_LE(std::fabs(p.y), 240.0f + 100.0f) << i;
  }
  EXPECT_GT(farthest, 200.0f);
}

TEST_F(SpawnerPlay, Wave48sUnshotMemberIsRemovedBelowTheFieldInItsColumn) {
  pilot.bFire = false;
  fly(48);
  builtFrame = h.frames;
  // One of an outer column, away from the ship in the middle, which does
  // not move.
  const auto outer = [&]() -> Enemy* {
    for (Enemy* e : WavePilot::enemiesInPlay(*server))
      if (std::fabs(e->position.x) > 300.0f) return e;
    return nullptr;
  };
  ASSERT_TRUE(h.runUntil([&] { return outer() != nullptr; }, int(30.0 / kStep)));
  Enemy* e = outer();
  const int32_t uid = e->objectUID;
  const float column = e->position.x;
  V3 last = e->position;
  ASSERT_TRUE(h.runUntil(
      [&] {
        Enemy* still = h.onServer<Enemy>(uid);
        if (still && !still->bDead) last = still->position;
        return !still || still->bDead;
      },
      int(8.0 / kStep)));
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  EXPECT_NEAR(last.x, column, 1e-3f);
  EXPECT_NEAR(last.y, -276.0f, 1e-3f);
  bool bColumn = false;
  for (const float x : {-320.0f, 320.0f}) bColumn |= std::fabs(column - x) < 1e-3f;
  EXPECT_TRUE(bColumn) << column;
}

TEST_F(SpawnerPlay, Wave66ShowsItsSafeRingOnTheClientAlone) {
  pilot.bFire = false;
  fly(66);
  EXPECT_EQ(stripsSeen, clientStrips + 1);
  EXPECT_EQ(stripsOnServer, serverStrips);
  EXPECT_EQ(stripPlace, (V3{0, -480, 0}));
}

// The egg layers let out of eggs shot open, on the server.
std::vector<MorbletEggLayer*> hatched(GameWorld& gc) {
  std::vector<MorbletEggLayer*> layers;
  for (Enemy* e : WavePilot::enemiesInPlay(gc))
    if (auto* layer = dynamic_cast<MorbletEggLayer*>(e)) layers.push_back(layer);
  return layers;
}

TEST_F(SpawnerPlay, Wave66AgreesOnEveryNetTickUntilAHatchedLayerHasCurved) {
  fly(66);
  // The pilot's fire opens an egg; its layer flies its curve for 3 s.
  ASSERT_TRUE(pilot.flyUntil([&] { return !hatched(*server).empty(); }, int(120.0 / kStep)))
      << h.firstDifference.describe();
  MorbletEggLayer* layer = hatched(*server)[0];
  const int32_t uid = layer->objectUID;
  const V3 from = layer->position;
  pilot.bFire = false;
  ASSERT_TRUE(pilot.flyUntil([] { return false; }, int(3.0 / kStep)) || !h.firstDifference);
  ASSERT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  auto* still = h.onServer<MorbletEggLayer>(uid);
  ASSERT_NE(still, nullptr);
  EXPECT_GT(std::hypot(still->position.x - from.x, still->position.y - from.y), 50.0f);
  EXPECT_NE(dynamic_cast<NavGotoCurve*>(still->navigator->currentCommand), nullptr);
}

class SpawnerSolo : public SpawnerPlay {
 protected:
  SpawnerSolo() : SpawnerPlay(false) {}
};

// The whole wave, too long a flight to compare after every tick: the
// pilot's own aimed fire wins it.
TEST_F(SpawnerSolo, ThePilotsFireWinsWave66) {
  fly(66);
  const int32_t killedBefore = server->waveStats.enemiesKilled;
  const auto won = [&] { return server->wave == 67 && server->state == GameWorld::GAMESTATE_WAVE_DONE; };
  ASSERT_TRUE(pilot.flyUntil(won, int(400.0 / kStep)))
      << "left " << WavePilot::enemiesInPlay(*server).size();
  // 32 morblings, 32 eggs and the 32 layers they held.
  EXPECT_EQ(server->waveStats.enemiesKilled - killedBefore, 96);
  std::printf("wave 66 won in %.1f s\n", double(h.frames) * kStep);
}

}  // namespace

}  // namespace WaveSpawnerPlayTest
