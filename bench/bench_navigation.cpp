// 500 enemies in a solo game, each moved by its navigator through point
// commands along a looping 4-segment path, every command blended in over the
// one before: the server's and the client's copies tick every frame of 1/60 s
// on one thread, nothing drawn. Reports how many times faster than real time
// the frames run; that should stay at 30 or more.

#include <benchmark/benchmark.h>

#include "BenchCatalogue.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/PathEnemy.h"
#include "nav/BezierPath.h"

namespace bench_navigation {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kEnemies = 500;

void BM_NavigationFrame(benchmark::State& state) {
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false});
  h.start();
  if (h.firstDifference) {
    state.SkipWithError(h.firstDifference.describe().c_str());
    return;
  }
  BezierPath path;
  buildLoopingPath(path, 4);
  // A few at a time, so that each frame's payload holds their spawns and calls.
  for (int i = 0; i < kEnemies; ++i) {
    spawnPathEnemy(h, path, 16, 100.0f);
    if (i % 10 == 9) h.runFrames(1);
  }
  // The spawns reach the client before the measured frames.
  h.runFrames(10);
  for (auto _ : state) h.frame();
  const double frames = double(state.iterations());
  state.counters["frames_per_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["x_real_time"] = benchmark::Counter(frames * kStep, benchmark::Counter::kIsRate);
}
ZK5_BENCHMARK(BM_NavigationFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

}  // namespace bench_navigation
