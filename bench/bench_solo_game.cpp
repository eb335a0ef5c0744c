// A solo game through the tests' session harness with its comparison off: the
// game's server and client roles made as the session manager makes them, one
// frame of 1/60 s after another on one thread, nothing drawn. Reports frames
// per second of real time and how many times faster than real time the game
// runs (60 frames a second of game time); that should stay at 100 or more.

#include <benchmark/benchmark.h>

#include "BenchCatalogue.h"
#include "support/game/GameSessionHarness.h"

namespace bench_solo_game {

namespace {

constexpr double kStep = 1.0 / 60;

void BM_SoloGameFrame(benchmark::State& state) {
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false});
  h.start();
  if (h.firstDifference) {
    state.SkipWithError(h.firstDifference.describe().c_str());
    return;
  }
  for (auto _ : state) h.frame();
  const double frames = double(state.iterations());
  state.counters["frames_per_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["x_real_time"] = benchmark::Counter(frames * kStep, benchmark::Counter::kIsRate);
}
ZK5_BENCHMARK(BM_SoloGameFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

}  // namespace bench_solo_game
