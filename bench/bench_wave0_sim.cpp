// The first wave simulated from its set-up to the next wave (see
// WaveZeroSimulation.h), in frames of 1/60 s. Reports how many times faster
// than real time the wave runs; the program fails (non-zero exit) below 50
// times, or when the wave was not won.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "BenchCatalogue.h"
#include "WaveZeroSimulation.h"

namespace bench_wave0_sim {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr double kLeastTimesRealTime = 50.0;
// Ten minutes of game time at most.
constexpr int kMaxFrames = 10 * 60 * 60;

// The slowest run's figure; 0 when a run failed.
double g_timesRealTime = -1.0;

void BM_WaveZeroSimulation(benchmark::State& state) {
  for (auto _ : state) {
    const SimulationFigure figure = simulateWaveZero(kStep, kMaxFrames);
    if (!figure.problem.empty()) {
      state.SkipWithError(figure.problem.c_str());
      g_timesRealTime = 0.0;
      return;
    }
    if (g_timesRealTime < 0.0 || figure.timesRealTime < g_timesRealTime) g_timesRealTime = figure.timesRealTime;
    state.counters["game_seconds"] = figure.gameSeconds;
    state.counters["x_real_time"] = figure.timesRealTime;
  }
}
ZK5_BENCHMARK(BM_WaveZeroSimulation)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

}  // namespace

ZK5_BENCH_VERDICT([] {
  std::printf("wave 0 simulation: %.1f times real time (at least %.0f)\n", g_timesRealTime, kLeastTimesRealTime);
  return g_timesRealTime >= kLeastTimesRealTime ? 0 : 1;
});

}  // namespace bench_wave0_sim
