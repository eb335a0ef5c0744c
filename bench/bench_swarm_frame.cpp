// The photon swarm at level 20 held in a solo game, ticked on both roles and
// drawn at 1280 x 768 on one thread through the engine's own path (the tests'
// session harness, every sheet of the data folder's manifest painted at its
// size): after two seconds of held fire some forty photons weave up the
// screen, each a ribbon with its head. Each timed step is one frame of both
// roles and the client's game screen drawn, the trigger still held; its
// median is set against the median of the drawing benchmark's busy frame
// (four layers and 2,000 sprites at the same size, bilinear, one thread)
// measured in the same run. The program fails (non-zero exit) when the step
// takes more than half the busy frame's time, or when the swarm was not in
// play.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchCatalogue.h"
#include "SceneOverBusyFrame.h"
#include "SoloClientFrame.h"
#include "bullets/BulletSwarm.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
#include "support/game/ShipsInPlay.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"

namespace bench_swarm_frame {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kRuns = 40;
constexpr int kFireKey = 0x39;
constexpr double kAtMostOfBusyFrame = 0.5;

int photonsIn(QelBase* layer) {
  int n = 0;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (dynamic_cast<BulletSwarm*>(it.get<QelBase>())) ++n;
  return n;
}

class SwarmScene : public SoloClientFrame {
 public:
  SwarmScene() : SoloClientFrame(kStep) { h_.start(); }

  // The swarm at level 20, the trigger held for two seconds; the failure, or
  // empty once the photons are in play on the client.
  std::string reach() {
    if (!runUntilShipsInPlay(h_) || !h_.clientRoot(0)) return "the game did not start";
    PlayerObject* ship = nullptr;
    h_.asServer([&] {
      PlayerInfo* player = h_.serverRoot()->findSoloPlayerInfo();
      ship = player ? PlayerObject::of(player) : nullptr;
      if (ship) ship->setWeapon(8, 20);
    });
    if (!ship) return "no ship";
    h_.runFrames(10);
    h_.script(0).at(h_.frames + 1).keyDown(kFireKey);
    h_.runFrames(int(2.0 / kStep));
    GameWorld* gc = h_.clientRoot(0)->getGameWorld();
    if (!gc) return "no game on the client";
    if (photonsIn(gc->playerBulletLayer) < 16) return "the swarm is not in play on the client";
    return {};
  }

  double milliseconds() { return steppedFrameMilliseconds(kRuns); }
};

double g_ratio = 0.0;

void BM_SwarmFrame(benchmark::State& state) {
  for (auto _ : state) {
    const SceneBound bound{"photon swarm frame", "swarm_ms", "at most", kAtMostOfBusyFrame};
    g_ratio = sceneOverBusyFrame<SwarmScene>(state, kRuns, bound, [](SwarmScene&) {});
    if (g_ratio == 0.0) return;
  }
}
ZK5_BENCHMARK(BM_SwarmFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

ZK5_BENCH_VERDICT([] { return g_ratio > 0.0 && g_ratio <= kAtMostOfBusyFrame ? 0 : 1; });

}  // namespace bench_swarm_frame
