// The storm planet's first three level waves (70 to 72) on the level
// generator's file as the build writes it, against the first wave, both
// simulated in the same run: a solo game's server and client roles through
// the tests' session harness with its comparison off, frames of 1/60 s on
// one thread, nothing drawn, the scripted pilot flying in line with the
// enemies with the fire key held. The storm's time runs from the chapter's
// start, the level already loaded, to the set-up of wave 73: the camera
// carried along the rail and held at each wave's end, the triggers'
// morblings and ice rocks let out and shot at, the collision circle's
// follower made as it comes into view. Beside them, wave 79's first 30 s
// from its set-up in the same run: the camera to the boss trigger, the ice
// boss built and its cubes swirling in under the pilot's fire. Reports how
// many times faster than real time each runs; the program fails (non-zero
// exit) when the level waves run below 50 times real time or wave 79 below
// 20, or when a scene did not come about.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "BenchCatalogue.h"
#include "WaveZeroSimulation.h"
#include "bosses/BossIce2.h"
#include "editor/EditorCollisionCircle.h"
#include "editor/EditorLevel.h"
#include "object/ChildIterator.h"
#include "support/game/IceBossPictures.h"
#include "world/GameController.h"

namespace bench_level_sim {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr double kLeastTimesRealTime = 50.0;
// Chapter 8 is the storm planet's, from wave 70 on.
constexpr int32_t kStormChapter = 8;
constexpr int32_t kFirstWave = 70, kEndWave = 73;
constexpr int32_t kIceBossWave = 79;
constexpr double kIceBossSeconds = 30.0, kLeastIceBossTimesRealTime = 20.0;
// Ten minutes of game time at most, for each scene.
constexpr int kMaxFrames = 10 * 60 * 60;

// The slowest run's figure of each scene; negative until measured, 0 when a
// scene failed.
double g_waveZeroTimes = -1.0;
double g_levelTimes = -1.0;
double g_iceBossTimes = -1.0;

void keepSlowest(double& slot, double times) {
  if (slot < 0.0 || times < slot) slot = times;
}

void BM_WaveZeroBesideTheStorm(benchmark::State& state) {
  for (auto _ : state) {
    const SimulationFigure figure = simulateWaveZero(kStep, kMaxFrames);
    if (!figure.problem.empty()) {
      state.SkipWithError(figure.problem.c_str());
      g_waveZeroTimes = 0.0;
      return;
    }
    keepSlowest(g_waveZeroTimes, figure.timesRealTime);
    state.counters["game_seconds"] = figure.gameSeconds;
    state.counters["x_real_time"] = figure.timesRealTime;
  }
}
ZK5_BENCHMARK(BM_WaveZeroBesideTheStorm)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

void BM_StormLevelWaves(benchmark::State& state) {
  for (auto _ : state) {
    const auto fail = [&](const std::string& why) {
      state.SkipWithError(why.c_str());
      g_levelTimes = 0.0;
    };
    GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false});
    h.profile().startChapter = kStormChapter;
    h.start();
    GameController* gc = h.serverRoot() ? h.serverRoot()->getGameController() : nullptr;
    if (h.firstDifference || !gc || gc->wave != kFirstWave) return fail("the game did not start at wave 70");
    // The generator's level, with its triggers and its circle, is the one flown.
    auto* level = dynamic_cast<EditorLevel*>(gc->level.get());
    auto* circle = level ? dynamic_cast<EditorCollisionCircle*>(static_cast<QelBase*>(level->collisionList->pFirstChild))
                         : nullptr;
    if (!level || !level->triggerList->pFirstChild || !circle) return fail("the storm level is not the generator's");
    WavePilot pilot(h);
    bool bFollowed = false;
    const auto start = std::chrono::steady_clock::now();
    const int from = h.frames;
    const bool bPassed = pilot.flyUntil(
        [&] {
          bFollowed = bFollowed || circle->follower.get();
          return gc->wave >= kEndWave || gc->state == GameController::GAMESTATE_GAME_OVER;
        },
        kMaxFrames);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!bPassed || gc->wave < kEndWave)
      return fail("wave " + std::to_string(gc->wave) + " in state " + std::to_string(gc->state) + " after " +
                  std::to_string(h.frames - from) + " frames");
    if (gc->planetStats.enemiesSpawned == 0) return fail("the triggers let out no enemies");
    if (gc->planetStats.shotsImpacted == 0) return fail("the ship's fire met nothing");
    if (!bFollowed) return fail("the collision circle got no follower");
    const double gameSeconds = double(h.frames - from) * kStep;
    const double times = gameSeconds / seconds;
    keepSlowest(g_levelTimes, times);
    state.counters["game_seconds"] = gameSeconds;
    state.counters["x_real_time"] = times;
    state.counters["enemies_spawned"] = double(gc->planetStats.enemiesSpawned);
    state.counters["enemies_killed"] = double(gc->planetStats.enemiesKilled);
    state.counters["shots_fired"] = double(gc->planetStats.shotsFired);
    state.counters["shots_impacted"] = double(gc->planetStats.shotsImpacted);
  }
}
ZK5_BENCHMARK(BM_StormLevelWaves)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

bool hasIceBoss(GameController& gc) {
  for (ChildIterator it(gc.enemyLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (dynamic_cast<BossIce2*>(it.get<QelBase>())) return true;
  return false;
}

void BM_IceBossWave(benchmark::State& state) {
  for (auto _ : state) {
    const auto fail = [&](const std::string& why) {
      state.SkipWithError(why.c_str());
      g_iceBossTimes = 0.0;
    };
    GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false});
    h.profile().startChapter = kStormChapter;
    h.start();
    IceBossPictures cubes;
    GameController* gc = h.serverRoot() ? h.serverRoot()->getGameController() : nullptr;
    if (h.firstDifference || !gc) return fail("the game did not start");
    h.asServer([&] { gc->setWave(kIceBossWave); });
    WavePilot pilot(h);
    bool bBoss = false;
    const auto start = std::chrono::steady_clock::now();
    const int from = h.frames;
    pilot.flyUntil(
        [&] {
          bBoss = bBoss || hasIceBoss(*gc);
          return gc->wave != kIceBossWave || gc->state == GameController::GAMESTATE_GAME_OVER;
        },
        int(kIceBossSeconds / kStep));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (gc->wave != kIceBossWave) return fail("the wave ended at " + std::to_string(gc->wave));
    if (!bBoss) return fail("no ice boss in 30 s");
    const double gameSeconds = double(h.frames - from) * kStep;
    const double times = gameSeconds / seconds;
    keepSlowest(g_iceBossTimes, times);
    state.counters["game_seconds"] = gameSeconds;
    state.counters["x_real_time"] = times;
    state.counters["shots_fired"] = double(gc->waveStats.shotsFired);
  }
}
ZK5_BENCHMARK(BM_IceBossWave)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

}  // namespace

ZK5_BENCH_VERDICT([] {
  if (g_waveZeroTimes <= 0.0 || g_levelTimes <= 0.0 || g_iceBossTimes <= 0.0) {
    std::printf("a scene failed (wave 0: %.1f, storm waves: %.1f, wave 79: %.1f times real time)\n", g_waveZeroTimes,
                g_levelTimes, g_iceBossTimes);
    return 1;
  }
  std::printf("times real time, storm waves 70-72: %.1f (at least %.0f); wave 79's first 30 s: %.1f (at least %.0f); "
              "wave 0: %.1f\n",
              g_levelTimes, kLeastTimesRealTime, g_iceBossTimes, kLeastIceBossTimesRealTime, g_waveZeroTimes);
  return g_levelTimes >= kLeastTimesRealTime && g_iceBossTimes >= kLeastIceBossTimesRealTime ? 0 : 1;
});

}  // namespace bench_level_sim
