// One frame of a solo game in play through the tests' session harness with its
// comparison off: the server's tick and the client's, the client's keys
// gathered and sent, the game controller's tick with a stub wave in play and
// 200 objects on each side that count themselves as required enemies. Reports
// how many times faster than real time the frames run at 60 Hz; that should
// stay at 100 or more on one core.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchCatalogue.h"
#include "object/QelBase.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/StubWave.h"
#include "world/GameWorld.h"
#include "world/ProfileData.h"

namespace bench_game_tick {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kCountedObjects = 200;
constexpr int kKeyLeft = 0xCB;
constexpr int kKeyRight = 0xCD;

// A side's local object that counts for the wave's end, as an enemy does.
class CountedObject : public QelBase {
 public:
  explicit CountedObject(GameWorld& gc) : gc(gc) {}
  void tick(double time, double step) override {
    ++gc.requiredEnemyCount;
    QelBase::tick(time, step);
  }
  GameWorld& gc;
};

void addCountedObjects(GameWorld& gc) {
  for (int i = 0; i < kCountedObjects; ++i) gc.enemyLayer->addChild(new CountedObject(gc));
}

void BM_GameFrame(benchmark::State& state) {
  // The wave never ends while the benchmark runs.
  StubWaves stubs(1e9);
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false});
  h.profile().startChapter = 1;
  h.start();
  GameConfiguration& config = theGlobal->gameConfiguration;
  config.controls[GameConfiguration::CONTROL_LEFT][0] = kKeyLeft;
  config.controls[GameConfiguration::CONTROL_RIGHT][0] = kKeyRight;
  GameWorld* server = h.serverRoot()->getGameWorld();
  if (!h.runUntil([&] { return server->state == GameWorld::GAMESTATE_WAVE_PLAY; }, 60 * 60)) {
    state.SkipWithError("the wave did not start");
    return;
  }
  addCountedObjects(*server);
  addCountedObjects(*h.clientRoot(0)->getGameWorld());
  // The ship sweeps left and right, a second each way.
  for (int second = 0; second < 600; second += 2)
    h.script(0).at(h.frames + second * 60).keyUp(kKeyLeft).keyDown(kKeyRight).at(h.frames + second * 60 + 60)
        .keyUp(kKeyRight).keyDown(kKeyLeft);
  int64_t frames = 0;
  for (auto _ : state) {
    h.frame();
    ++frames;
  }
  // The last frame's children counted themselves for the next frame's clock.
  if (server->state != GameWorld::GAMESTATE_WAVE_PLAY || server->requiredEnemyCount != kCountedObjects)
    state.SkipWithError(("the counted objects did not hold the wave: state " + std::to_string(server->state) +
                         ", " + std::to_string(server->requiredEnemyCount) + " counted").c_str());
  state.counters["x_real_time"] = benchmark::Counter(double(frames) * kStep, benchmark::Counter::kIsRate);
}
ZK5_BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(3.0);

} // namespace

}  // namespace bench_game_tick
