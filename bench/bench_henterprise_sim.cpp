// A minute of the first Henterprise fight against a minute of the first
// wave, both simulated in the same run: a solo game's server and client
// roles through the tests' session harness with its comparison off, frames
// of 1/60 s on one thread, nothing drawn, the scripted pilot flying with the
// fire key held. The fight's minute starts at its volley (state 5) and runs
// through the withdrawal, the sweeps with their eggs, the launches and the
// swarms; the first wave's minute starts at its set-up. Reports the wall
// time of each minute and their ratio; the program fails (non-zero exit)
// when the fight's minute takes twice the first wave's or more, or when a
// scene did not come about.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>

#include "BenchCatalogue.h"
#include "bosses/BossHenterpriseA.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/ProfileData.h"

namespace bench_henterprise_sim {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kMinute = int(60.0 / kStep);
constexpr double kMostRatio = 2.0;

// The slowest minute of each scene, in seconds; negative until measured, 0
// when a scene failed.
double g_waveZeroSeconds = -1.0;
double g_fightSeconds = -1.0;

void keepSlowest(double& slot, double seconds) {
  if (slot < 0.0 || seconds > slot) slot = seconds;
}

// A started solo game at the first chapter; the wave is set by the caller.
struct Scene {
  Scene() {
    h.profile().startChapter = 1;
    h.start();
    server = h.serverRoot() ? h.serverRoot()->getGameWorld() : nullptr;
  }
  // A minute of frames from now, flown by the pilot: its wall time.
  double timeAMinute() {
    WavePilot pilot(h);
    const int until = h.frames + kMinute;
    const auto start = std::chrono::steady_clock::now();
    pilot.flyUntil([&] { return h.frames >= until; }, kMinute);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false}};
  GameWorld* server = nullptr;
};

BossHenterpriseA* bossIn(const GameWorld& gc) {
  for (ChildIterator it(gc.enemyLayer); !it.bAtEnd; it.step())
    if (auto* boss = dynamic_cast<BossHenterpriseA*>(it.get<QelBase>())) return boss;
  return nullptr;
}

void BM_WaveZeroMinute(benchmark::State& state) {
  for (auto _ : state) {
    Scene scene;
    if (!scene.server || scene.server->wave != 0) {
      state.SkipWithError("the game did not start at wave 0");
      g_waveZeroSeconds = 0.0;
      return;
    }
    const double seconds = scene.timeAMinute();
    keepSlowest(g_waveZeroSeconds, seconds);
    state.counters["wall_seconds"] = seconds;
  }
}
ZK5_BENCHMARK(BM_WaveZeroMinute)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

void BM_HenterpriseFightMinute(benchmark::State& state) {
  for (auto _ : state) {
    Scene scene;
    if (!scene.server) {
      state.SkipWithError("the game did not start");
      g_fightSeconds = 0.0;
      return;
    }
    scene.h.asServer([&] { scene.h.serverRoot()->getGameController()->setWave(9); });
    // Untimed: the set-up, the build and the opening up to the volley.
    WavePilot pilot(scene.h);
    const bool atVolley = pilot.flyUntil(
        [&] {
          const BossHenterpriseA* boss = bossIn(*scene.server);
          return boss && boss->attackCounter >= 1 &&
                 (boss->state == BossHenterpriseA::STATE_REENTER || boss->state == BossHenterpriseA::STATE_VOLLEY);
        },
        int(40.0 / kStep));
    if (!atVolley) {
      state.SkipWithError("the fight did not reach its volley");
      g_fightSeconds = 0.0;
      return;
    }
    const double seconds = scene.timeAMinute();
    if (!bossIn(*scene.server)) {
      state.SkipWithError("the boss did not last the minute");
      g_fightSeconds = 0.0;
      return;
    }
    keepSlowest(g_fightSeconds, seconds);
    state.counters["wall_seconds"] = seconds;
  }
}
ZK5_BENCHMARK(BM_HenterpriseFightMinute)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

}  // namespace

ZK5_BENCH_VERDICT([] {
  if (g_waveZeroSeconds <= 0.0 || g_fightSeconds <= 0.0) {
    std::printf("a scene failed (wave 0: %.3f s, fight: %.3f s)\n", g_waveZeroSeconds, g_fightSeconds);
    return 1;
  }
  const double ratio = g_fightSeconds / g_waveZeroSeconds;
  std::printf("a minute of the Henterprise fight: %.3f s; of wave 0: %.3f s; ratio %.2f (below %.0f)\n",
              g_fightSeconds, g_waveZeroSeconds, ratio, kMostRatio);
  return ratio < kMostRatio ? 0 : 1;
});

}  // namespace bench_henterprise_sim
