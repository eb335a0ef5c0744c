// The first wave simulated from its set-up to the next wave: a solo game's
// server and client roles through the tests' session harness with its
// comparison off, one frame of 1/60 s after another on one thread, nothing
// drawn, the scripted pilot flying under the enemies with the fire key held
// until every enemy is dead. Reports how many times faster than real time
// the wave runs; the program fails (non-zero exit) below 50 times, or when
// the wave was not won.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "BenchVerdict.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WavePilot.h"
#include "world/GameWorld.h"
#include "world/ProfileData.h"

namespace {

constexpr double kStep = 1.0 / 60;
constexpr double kLeastTimesRealTime = 50.0;
// Ten minutes of game time at most.
constexpr int kMaxFrames = 10 * 60 * 60;

// The slowest run's figure; 0 when a run failed.
double g_timesRealTime = -1.0;

void BM_WaveZeroSimulation(benchmark::State& state) {
  for (auto _ : state) {
    GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false});
    h.profile().startChapter = 1;
    h.start();
    GameWorld* server = h.serverRoot() ? h.serverRoot()->getGameWorld() : nullptr;
    if (h.firstDifference || !server || server->wave != 0) {
      state.SkipWithError("the game did not start at wave 0");
      g_timesRealTime = 0.0;
      return;
    }
    WavePilot pilot(h);
    const auto start = std::chrono::steady_clock::now();
    const int from = h.frames;
    const bool bWon = pilot.flyUntil([&] { return server->wave == 1; }, kMaxFrames);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!bWon) {
      state.SkipWithError(("wave 0 not won in " + std::to_string(h.frames - from) + " frames").c_str());
      g_timesRealTime = 0.0;
      return;
    }
    const double gameSeconds = double(h.frames - from) * kStep;
    const double times = gameSeconds / seconds;
    if (g_timesRealTime < 0.0 || times < g_timesRealTime) g_timesRealTime = times;
    state.counters["game_seconds"] = gameSeconds;
    state.counters["x_real_time"] = times;
  }
}
BENCHMARK(BM_WaveZeroSimulation)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return runBenchmarksWithVerdict(argc, argv, [] {
    std::printf("wave 0 simulation: %.1f times real time (at least %.0f)\n", g_timesRealTime, kLeastTimesRealTime);
    return g_timesRealTime >= kLeastTimesRealTime ? 0 : 1;
  });
}
