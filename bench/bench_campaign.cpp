// A whole campaign of stub waves (no enemies, each finished half a second into
// play) through the tests' session harness with its comparison off: a solo
// game from wave 0 to the end of the session, one frame of 1/60 s after
// another on one thread, nothing drawn. Reports how many times faster than
// real time the campaign runs; that should stay at 50 or more.

#include <benchmark/benchmark.h>

#include "BenchCatalogue.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/StubWave.h"
#include "world/GameWorld.h"
#include "world/ProfileData.h"

namespace bench_campaign {

namespace {

constexpr double kStep = 1.0 / 60;
// Far more than the campaign's game time (about twenty minutes).
constexpr int kMaxFrames = 60 * 60 * 60;

void BM_StubCampaign(benchmark::State& state) {
  double gameSeconds = 0.0;
  for (auto _ : state) {
    StubWaves stubs(0.5);
    GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false});
    h.profile().startChapter = 1;
    h.start();
    GameWorld* gc = h.serverRoot()->getGameWorld();
    if (!h.runUntil([&] { return gc->state == GameWorld::GAMESTATE_END; }, kMaxFrames)) {
      state.SkipWithError("the campaign did not reach its end");
      return;
    }
    gameSeconds += double(h.frames) * kStep;
  }
  state.counters["game_seconds"] = gameSeconds / double(state.iterations());
  state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
ZK5_BENCHMARK(BM_StubCampaign)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

}  // namespace bench_campaign
