// Two second-chapter waves in a solo game, ticked on both roles and drawn at
// 1280 x 768 on one thread through the engine's own path (the tests' session
// harness, every sheet of the data folder's manifest painted at its size):
// wave 16 with three fence rows in play (15 crackling fences, 12 Morblets and
// their barriers), the ship shielded against the fences, and wave 17's three
// corn under the sun's two coronas at their full size. Each timed step is one
// frame of both roles and the client's game screen drawn; its median is set
// against the median of the drawing benchmark's busy frame measured in the
// same run. The program fails (non-zero exit) when either step takes more
// than half the busy frame's time, or when a scene was not reached.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchCatalogue.h"
#include "SceneOverBusyFrame.h"
#include "SoloWaveScene.h"
#include "enemies/Fence.h"
#include "enemies/Morblet.h"
#include "waves/WaveCornSun.h"
#include "world/GameWorld.h"

namespace bench_fence_frame {

namespace {

constexpr int kFenceRuns = benchscene::kSceneRuns;
constexpr double kFenceAtMost = 0.5;

// Wave 16: three rows in play at once, the ship under a shield ring.
class FenceScene : public benchscene::WaveScene<16, true> {
 public:
  std::string reach() {
    return reachWave(
        [](GameWorld& gc) {
          return benchscene::liveIn<Fence>(gc.enemyLayer) == 15 && benchscene::liveIn<Morblet>(gc.enemyLayer) == 12;
        },
        "three fence rows are not in play on the client");
  }
};

// Wave 17: its first group in play and the sun fully up.
class SunScene : public benchscene::WaveScene<17> {
 public:
  std::string reach() {
    return reachWave(
        [](GameWorld& gc) {
          auto* wave = dynamic_cast<WaveCornSun*>(gc.getCurrentWave());
          return wave && wave->state == WaveCornSun::STATE_RUNNING && wave->timeInState > 1.2 && wave->corona1() &&
                 wave->corona2();
        },
        "the sun is not up on the client");
  }
};

double g_fences = 0.0, g_sun = 0.0;

void BM_FenceRowsFrame(benchmark::State& state) {
  for (auto _ : state) {
    const SceneBound bound{"fence rows frame", "fences_ms", "at most", kFenceAtMost};
    g_fences = sceneOverBusyFrame<FenceScene>(state, kFenceRuns, bound, [](FenceScene&) {});
    if (g_fences == 0.0) return;
  }
}
ZK5_BENCHMARK(BM_FenceRowsFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_CornSunFrame(benchmark::State& state) {
  for (auto _ : state) {
    const SceneBound bound{"corn under the sun frame", "sun_ms", "at most", kFenceAtMost};
    g_sun = sceneOverBusyFrame<SunScene>(state, kFenceRuns, bound, [](SunScene&) {});
    if (g_sun == 0.0) return;
  }
}
ZK5_BENCHMARK(BM_CornSunFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

ZK5_BENCH_VERDICT([] {
  const auto within = [](double r) { return r > 0.0 && r <= kFenceAtMost; };
  return within(g_fences) && within(g_sun) ? 0 : 1;
});

}  // namespace bench_fence_frame
