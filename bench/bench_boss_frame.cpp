// Boss fights in a solo game, ticked on both roles and drawn at 1280 x 768
// on one thread through the engine's own path (the tests' session harness,
// every sheet of the data folder's manifest painted at its size): wave 89's
// two walking bosses in play with their parts, the special forces' grenades
// and the special needs' droppings on the screen; and wave 99's crab with its
// four arms in the middle of a volley, its energy balls in flight. Each timed
// step is one frame of both roles and the client's game screen drawn; its
// median is set against the median of the drawing benchmark's busy frame
// measured in the same run. The program fails (non-zero exit) when a scene's
// step takes more than half the busy frame's time, or when a scene was not
// reached.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchCatalogue.h"
#include "SceneOverBusyFrame.h"
#include "SoloClientFrame.h"
#include "bosses/BossCrab5Launch.h"
#include "bosses/WalkingBossBody.h"
#include "bullets/BulletEnergyBall.h"
#include "bullets/BulletDroppings.h"
#include "bullets/BulletGrenade.h"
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

// Wave 89 until both bosses, a grenade and a dropping are in play.
struct WalkingBosses {
  static constexpr int32_t kWave = 89;
  static constexpr const char* kMissing = "the bosses, grenades and droppings are not in play on the client";
  static bool inPlay(GameWorld& gc) {
    return countIn<WalkingBossBody>(gc.enemyLayer) == 2 && countIn<BulletGrenade>(gc.enemyBulletLayer) > 0 &&
           countIn<BulletDroppings>(gc.enemyBulletLayer) > 0;
  }
};

// Wave 99 until the crab is in play and its first volley has three balls in
// flight.
struct Crab {
  static constexpr int32_t kWave = 99;
  static constexpr const char* kMissing = "the crab and its volley's balls are not in play on the client";
  static bool inPlay(GameWorld& gc) {
    return countIn<BossCrab5Launch>(gc.enemyLayer) == 1 && countIn<BulletEnergyBall>(gc.enemyBulletLayer) >= 3;
  }
};

template <class Fight>
class BossScene : public SoloClientFrame {
 public:
  BossScene() : SoloClientFrame(kStep) { h_.start(); }

  // The fight's wave until its scene is in play on the client; the failure,
  // or empty.
  std::string reach() {
    if (!runUntilShipsInPlay(h_) || !h_.clientRoot(0)) return "the game did not start";
    h_.asServer([&] {
      if (PlayerInfo* player = h_.serverRoot()->findSoloPlayerInfo()) player->setLives(99);
      h_.serverRoot()->getGameController()->setWave(Fight::kWave);
    });
    GameWorld* gc = h_.clientRoot(0)->getGameWorld();
    if (!gc) return "no game on the client";
    if (!h_.runUntil([&] { return Fight::inPlay(*gc); }, int(60.0 / kStep))) return Fight::kMissing;
    return {};
  }

  double milliseconds() { return steppedFrameMilliseconds(kRuns); }
};

// Each scene's ratio; -1 while its benchmark has not run (a filter left it out).
double g_ratio = -1.0;
double g_crabRatio = -1.0;

void BM_BossFrame(benchmark::State& state) {
  for (auto _ : state) {
    const SceneBound bound{"walking bosses frame", "boss_ms", "at most", kAtMostOfBusyFrame};
    g_ratio = sceneOverBusyFrame<BossScene<WalkingBosses>>(state, kRuns, bound, [](BossScene<WalkingBosses>&) {});
    if (g_ratio == 0.0) return;
  }
}
ZK5_BENCHMARK(BM_BossFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_CrabFrame(benchmark::State& state) {
  for (auto _ : state) {
    const SceneBound bound{"crab boss mid-volley frame", "crab_ms", "at most", kAtMostOfBusyFrame};
    g_crabRatio = sceneOverBusyFrame<BossScene<Crab>>(state, kRuns, bound, [](BossScene<Crab>&) {});
    if (g_crabRatio == 0.0) return;
  }
}
ZK5_BENCHMARK(BM_CrabFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

ZK5_BENCH_VERDICT([] {
  const auto within = [](double ratio) { return ratio == -1.0 || (ratio > 0.0 && ratio <= kAtMostOfBusyFrame); };
  return within(g_ratio) && within(g_crabRatio) ? 0 : 1;
});

}  // namespace bench_boss_frame
