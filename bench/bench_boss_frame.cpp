// Bosses in a solo game, ticked on both roles and drawn at 1280 x 768 on one
// thread through the engine's own path (the tests' session harness, every
// sheet of the data folder's manifest painted at its size): wave 89's two
// walking bosses with their parts, the special forces' grenades and the
// special needs' droppings on the screen; the cave boss with its star of
// crystals out; the jellyfish boss with its tentacles spread, spraying
// bolts; wave 99's crab with its four arms in the middle of a volley, its
// energy balls in flight. Each timed step is one frame of both roles and the client's game
// screen drawn; its median is set against the median of the drawing
// benchmark's busy frame measured in the same run. The program fails
// (non-zero exit) when a step takes more than half the busy frame's time,
// or when a scene was not reached.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchCatalogue.h"
#include "SceneOverBusyFrame.h"
#include "SoloClientFrame.h"
#include "bosses/BossCave2.h"
#include "bosses/BossCrab5Launch.h"
#include "bosses/BossJellyfish2.h"
#include "bosses/WalkingBossBody.h"
#include "bullets/BulletBolt.h"
#include "bullets/BulletDroppings.h"
#include "bullets/BulletEnergyBall.h"
#include "bullets/BulletGrenade.h"
#include "enemies/CrystalSmall.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/ShipsInPlay.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"

namespace bench_boss_frame {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kRuns = 40;
constexpr double kAtMostOfBusyFrame = 0.5;

template <class T>
int countIn(QelBase* layer) {
  int n = 0;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (dynamic_cast<T*>(it.get<QelBase>())) ++n;
  return n;
}

class BossScene : public SoloClientFrame {
 public:
  BossScene() : SoloClientFrame(kStep) { h_.start(); }

  // Wave 89 until both bosses, a grenade and a dropping are in play on the
  // client; the failure, or empty.
  std::string reach() {
    if (!runUntilShipsInPlay(h_) || !h_.clientRoot(0)) return "the game did not start";
    h_.asServer([&] {
      if (PlayerInfo* player = h_.serverRoot()->findSoloPlayerInfo()) player->setLives(99);
      h_.serverRoot()->getGameController()->setWave(89);
    });
    GameWorld* gc = h_.clientRoot(0)->getGameWorld();
    if (!gc) return "no game on the client";
    const bool reached = h_.runUntil(
        [&] {
          return countIn<WalkingBossBody>(gc->enemyLayer) == 2 && countIn<BulletGrenade>(gc->enemyBulletLayer) > 0 &&
                 countIn<BulletDroppings>(gc->enemyBulletLayer) > 0;
        },
        int(60.0 / kStep));
    if (!reached) return "the bosses, grenades and droppings are not in play on the client";
    return {};
  }

  double milliseconds() { return steppedFrameMilliseconds(kRuns); }
};

// A boss made on the server by its creator's steps, in play until the
// client shows done(boss's copy, client's controller).
template <class Boss>
class CreatedBossScene : public SoloClientFrame {
 public:
  CreatedBossScene() : SoloClientFrame(kStep) { h_.start(); }

  template <class Done>
  std::string reachWhen(const char* what, double seconds, Done&& done) {
    if (!runUntilShipsInPlay(h_) || !h_.clientRoot(0)) return "the game did not start";
    Boss* boss = nullptr;
    h_.asServer([&] {
      if (PlayerInfo* player = h_.serverRoot()->findSoloPlayerInfo()) player->setLives(99);
    });
    GameWorld* server = h_.serverRoot()->getGameWorld();
    boss = h_.createOnServer<Boss>([](Boss& b) { b.construct(); },
                                   [&](Boss* b) { server->enemyLayer->sendAddChild(b); });
    GameWorld* gc = h_.clientRoot(0)->getGameWorld();
    const int32_t uid = boss->objectUID;
    const bool reached = h_.runUntil(
        [&] {
          Boss* copy = h_.onClient<Boss>(0, uid);
          return copy && done(*copy, *gc);
        },
        int(seconds / kStep));
    return reached ? std::string() : std::string(what) + " is not in play on the client";
  }

  double milliseconds() { return steppedFrameMilliseconds(kRuns); }
};

// The crystals under the boss, its own children.
int crystalsOf(QelBase& boss) {
  int n = 0;
  for (ChildIterator it(&boss, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    n += dynamic_cast<CrystalSmall*>(it.get<QelBase>()) ? 1 : 0;
  return n;
}

class CaveStarScene : public CreatedBossScene<BossCave2> {
 public:
  std::string reach() {
    return reachWhen("the cave boss's crystal star", 60.0, [](BossCave2& b, GameWorld&) {
      return b.state == BossCave2::STATE_STAR && b.timeInState > 0.6 && crystalsOf(b) >= 5;
    });
  }
};

class JellyfishSprayScene : public CreatedBossScene<BossJellyfish2> {
 public:
  std::string reach() {
    return reachWhen("the jellyfish boss's spray", 60.0, [](BossJellyfish2& b, GameWorld& gc) {
      return b.volleyCount >= 4 && (b.state == BossJellyfish2::STATE_SPRAY || b.stateGoto == BossJellyfish2::STATE_SPRAY) &&
             countIn<BulletBolt>(gc.enemyBulletLayer) >= 12;
    });
  }
};

// Wave 99 until the crab is in play and its first volley has three balls in
// flight.
class CrabVolleyScene : public SoloClientFrame {
 public:
  CrabVolleyScene() : SoloClientFrame(kStep) { h_.start(); }

  std::string reach() {
    if (!runUntilShipsInPlay(h_) || !h_.clientRoot(0)) return "the game did not start";
    h_.asServer([&] {
      if (PlayerInfo* player = h_.serverRoot()->findSoloPlayerInfo()) player->setLives(99);
      h_.serverRoot()->getGameController()->setWave(99);
    });
    GameWorld* gc = h_.clientRoot(0)->getGameWorld();
    if (!gc) return "no game on the client";
    const bool reached = h_.runUntil(
        [&] {
          return countIn<BossCrab5Launch>(gc->enemyLayer) == 1 && countIn<BulletEnergyBall>(gc->enemyBulletLayer) >= 3;
        },
        int(60.0 / kStep));
    if (!reached) return "the crab and its volley's balls are not in play on the client";
    return {};
  }

  double milliseconds() { return steppedFrameMilliseconds(kRuns); }
};

double g_ratio = 0.0, g_caveRatio = 0.0, g_jellyfishRatio = 0.0, g_crabRatio = 0.0;

void BM_BossFrame(benchmark::State& state) {
  for (auto _ : state) {
    const SceneBound bound{"walking bosses frame", "boss_ms", "at most", kAtMostOfBusyFrame};
    g_ratio = sceneOverBusyFrame<BossScene>(state, kRuns, bound, [](BossScene&) {});
    if (g_ratio == 0.0) return;
  }
}
ZK5_BENCHMARK(BM_BossFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_CaveStarFrame(benchmark::State& state) {
  for (auto _ : state) {
    const SceneBound bound{"cave boss crystal star frame", "cave_ms", "at most", kAtMostOfBusyFrame};
    g_caveRatio = sceneOverBusyFrame<CaveStarScene>(state, kRuns, bound, [](CaveStarScene&) {});
    if (g_caveRatio == 0.0) return;
  }
}
ZK5_BENCHMARK(BM_CaveStarFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_JellyfishSprayFrame(benchmark::State& state) {
  for (auto _ : state) {
    const SceneBound bound{"jellyfish boss spray frame", "jellyfish_ms", "at most", kAtMostOfBusyFrame};
    g_jellyfishRatio = sceneOverBusyFrame<JellyfishSprayScene>(state, kRuns, bound, [](JellyfishSprayScene&) {});
    if (g_jellyfishRatio == 0.0) return;
  }
}
ZK5_BENCHMARK(BM_JellyfishSprayFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_CrabFrame(benchmark::State& state) {
  for (auto _ : state) {
    const SceneBound bound{"crab boss mid-volley frame", "crab_ms", "at most", kAtMostOfBusyFrame};
    g_crabRatio = sceneOverBusyFrame<CrabVolleyScene>(state, kRuns, bound, [](CrabVolleyScene&) {});
    if (g_crabRatio == 0.0) return;
  }
}
ZK5_BENCHMARK(BM_CrabFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

ZK5_BENCH_VERDICT([] {
  for (double ratio : {g_ratio, g_caveRatio, g_jellyfishRatio, g_crabRatio})
    if (!(ratio > 0.0 && ratio <= kAtMostOfBusyFrame)) return 1;
  return 0;
});

}  // namespace bench_boss_frame
