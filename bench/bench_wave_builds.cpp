// The builds of the coded waves against the first wave's:
// each wave built on the server and on the client of a started two-peer
// session through the game controller's own set-up and create states, then
// cleared, the build alone timed, the quickest of 50 rounds kept. The
// objects each build registers (its enemies' parts included) are counted
// once from its census. Reports the time per object of every wave of kWaves
// (a staged wave's first stage) as a ratio to wave 0's, measured in
// the same run; the program fails
// (non-zero exit) when a ratio reaches 2 or a census differs.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "BenchCatalogue.h"
#include "net/NetRole.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveCensus.h"
#include "world/GameController.h"
#include "world/Wave.h"

namespace bench_wave_builds {

namespace {

constexpr double kMostRatio = 2.0;
constexpr int32_t kWaves[] = {0, 3, 10, 13, 45, 46, 62, 65, 92, 93, 113, 116, 6, 85, 91, 98, 42, 67, 11, 48, 12, 60, 80, 112, 68, 118};

struct Figure {
  int objects = 0;
  double secondsPerObject = 0.0;
  bool bAlike = true;
};
std::map<int32_t, Figure> g_figures;

// One build on the role, as the state change runs it on every peer; the
// seconds it took.
double timedBuild(GameSessionHarness& h, NetRole& role, MyRootObject* root, int32_t wave) {
  GameController* gc = root->getGameController();
  double seconds = 0.0;
  h.as(role, [&] {
    const bool bServer = role.bExecutesOnServer, bClient = role.bExecutesOnClient;
    role.bExecutesOnServer = role.bExecutesOnClient = true;
    gc->wave = wave;
    gc->planet = wave / 10;
    gc->waveInPlanet = wave % 10;
    const auto start = std::chrono::steady_clock::now();
    gc->state = GameController::GAMESTATE_WAVE_SETUP;
    gc->local_onStateChange();
    gc->state = GameController::GAMESTATE_WAVE_CREATE;
    gc->local_onStateChange();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (Wave* w = gc->getCurrentWave()) w->local_clearWave();
    role.bExecutesOnServer = bServer;
    role.bExecutesOnClient = bClient;
  });
  return seconds;
}

void BM_WaveBuilds(benchmark::State& state) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60, .bCompare = false});
  h.start();
  if (!h.serverRoot() || !h.clientRoot(0)) {
    state.SkipWithError("the session did not start");
    return;
  }
  for (int32_t wave : kWaves) {
    const WaveCensus::Result census = WaveCensus::build(h, wave);
    WaveCensus::Trace built;
    built.lines = census.server.from("call RPC_Wave_createWave");
    g_figures[wave].objects = 2 * built.count("register ");
    g_figures[wave].bAlike = census.firstDifference.empty();
  }
  // The quickest of the rounds, each wave's builds interleaved with the
  // others': the least disturbed by the machine's other work.
  std::map<int32_t, double> seconds;
  for (auto _ : state) {
    for (int32_t wave : kWaves) {
      const double s = timedBuild(h, h.serverRole(), h.serverRoot(), wave) +
                       timedBuild(h, h.clientRole(0), h.clientRoot(0), wave);
      if (!seconds.count(wave) || s < seconds[wave]) seconds[wave] = s;
    }
  }
  for (int32_t wave : kWaves) {
    Figure& f = g_figures[wave];
    f.secondsPerObject = f.objects > 0 ? seconds[wave] / double(f.objects) : 0.0;
    state.counters["us_per_object_" + std::to_string(wave)] = f.secondsPerObject * 1e6;
  }
}
ZK5_BENCHMARK(BM_WaveBuilds)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

ZK5_BENCH_VERDICT([] {
  const Figure& base = g_figures[0];
  int status = base.objects > 0 && base.secondsPerObject > 0.0 ? 0 : 1;
  for (int32_t wave : kWaves) {
    const Figure& f = g_figures[wave];
    const double ratio = base.secondsPerObject > 0.0 ? f.secondsPerObject / base.secondsPerObject : 0.0;
    std::printf("wave %d: %d objects on both roles, %.2f us per object, %.2f times wave 0's (below %.0f)%s\n", wave,
                f.objects, f.secondsPerObject * 1e6, ratio, kMostRatio, f.bAlike ? "" : ", census differs");
    if (wave != 0 && (ratio >= kMostRatio || ratio <= 0.0)) status = 1;
    if (!f.bAlike) status = 1;
  }
  return status;
});

}  // namespace bench_wave_builds
