// Wave 89's two walking bosses in a solo game, ticked on both roles and drawn
// at 1280 x 768 on one thread through the engine's own path (the tests'
// session harness, every sheet of the data folder's manifest painted at its
// size): both bosses in play with their parts, the special forces' grenades
// and the special needs' droppings on the screen. Each timed step is one
// frame of both roles and the client's game screen drawn; its median is set
// against the median of the drawing benchmark's busy frame measured in the
// same run. The program fails (non-zero exit) when the step takes more than
// half the busy frame's time, or when the scene was not reached.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchCatalogue.h"
#include "SceneOverBusyFrame.h"
#include "SoloClientFrame.h"
#include "bosses/WalkingBossBody.h"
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

double g_ratio = 0.0;

void BM_BossFrame(benchmark::State& state) {
  for (auto _ : state) {
    const SceneBound bound{"walking bosses frame", "boss_ms", "at most", kAtMostOfBusyFrame};
    g_ratio = sceneOverBusyFrame<BossScene>(state, kRuns, bound, [](BossScene&) {});
    if (g_ratio == 0.0) return;
  }
}
ZK5_BENCHMARK(BM_BossFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

ZK5_BENCH_VERDICT([] { return g_ratio > 0.0 && g_ratio <= kAtMostOfBusyFrame ? 0 : 1; });

}  // namespace bench_boss_frame
