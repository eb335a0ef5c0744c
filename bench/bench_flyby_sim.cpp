// Ten seconds of the last "Satellite Fly-by" wave (wave 114: 27 egg layers
// and zappers on their rippling grid, 12 barriers) with two docked microgun
// satellites firing, against the first wave from its set-up to the next
// wave, both simulated in the same run: a solo game's server and client
// roles through the tests' session harness with its comparison off, frames
// of 1/60 s on one thread, nothing drawn, the scripted pilot flying with the
// fire key held. The fly-by's seconds start once the safebox is cracked
// open, its satellite and a second one are docked and the satellite-fire key
// is held. Reports the wall time per game second of each and their ratio;
// the program fails (non-zero exit) when the fly-by's is twice the first
// wave's or more, or when a scene did not come about.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "BenchCatalogue.h"
#include "enemies/Safebox.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "ship/Dock.h"
#include "ship/PlayerObject.h"
#include "ship/SatelliteMicrogun.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameServices.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/ProfileData.h"
#include "world/Stats.h"

namespace bench_flyby_sim {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kTimedFrames = int(10.0 / kStep);
constexpr int kWaveZeroFrames = int(10 * 60 / kStep);
constexpr double kMostRatio = 2.0;
constexpr int32_t kFlyByWave = 114;

// The slowest wall seconds per game second of each scene; negative until
// measured, 0 when a scene failed.
double g_waveZeroSeconds = -1.0;
double g_flyBySeconds = -1.0;

void keepSlowest(double& slot, double seconds) {
  if (slot < 0.0 || seconds > slot) slot = seconds;
}

struct Scene {
  Scene() {
    h.profile().startChapter = 1;
    h.start();
    server = h.serverRoot() ? h.serverRoot()->getGameWorld() : nullptr;
  }
  double timeFrames(WavePilot& pilot) {
    const int until = h.frames + kTimedFrames;
    const auto start = std::chrono::steady_clock::now();
    pilot.flyUntil([&] { return h.frames >= until; }, kTimedFrames);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false}};
  GameWorld* server = nullptr;
};

Safebox* safeboxIn(const GameWorld& gc) {
  for (ChildIterator it(gc.enemyLayer); !it.bAtEnd; it.step())
    if (auto* box = dynamic_cast<Safebox*>(it.get<QelBase>()); box && !box->bDead) return box;
  return nullptr;
}

// The ship's docks that hold a satellite (a caught one leaves the satellite layer).
int dockedOn(const PlayerObject& ship) {
  int n = 0;
  for (ChildIterator it(ship.docks.get(), CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* d = dynamic_cast<Dock*>(it.get<QelBase>()); d && d->getSatellite()) ++n;
  return n;
}

void BM_WaveZero(benchmark::State& state) {
  for (auto _ : state) {
    Scene scene;
    if (!scene.server || scene.server->wave != 0) {
      state.SkipWithError("the game did not start at wave 0");
      g_waveZeroSeconds = 0.0;
      return;
    }
    WavePilot pilot(scene.h);
    const int from = scene.h.frames;
    const auto start = std::chrono::steady_clock::now();
    const bool bWon = pilot.flyUntil([&] { return scene.server->wave == 1; }, kWaveZeroFrames);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!bWon) {
      state.SkipWithError("wave 0 was not won");
      g_waveZeroSeconds = 0.0;
      return;
    }
    const double perSecond = wall / (double(scene.h.frames - from) * kStep);
    keepSlowest(g_waveZeroSeconds, perSecond);
    state.counters["wall_per_game_second"] = perSecond;
  }
}
ZK5_BENCHMARK(BM_WaveZero)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

void BM_FlyByWithTwoSatellites(benchmark::State& state) {
  for (auto _ : state) {
    Scene scene;
    GameSessionHarness& h = scene.h;
    if (!scene.server) {
      state.SkipWithError("the game did not start");
      g_flyBySeconds = 0.0;
      return;
    }
    GameWorld& gc = *scene.server;
    h.asServer([&] { h.serverRoot()->getGameController()->setWave(kFlyByWave); });
    // Untimed: the set-up, the build, the safebox cracked open in view and
    // its satellite with a second one docked.
    WavePilot pilot(h);
    Safebox* box = nullptr;
    const bool bInView = pilot.flyUntil(
        [&] { return gc.wave == kFlyByWave && (box = safeboxIn(gc)) && box->position.y < 280.0f; }, int(40.0 / kStep));
    PlayerObject* ship = PlayerObject::of(firstPlayer(h.serverRoot()));
    if (!bInView || !ship) {
      state.SkipWithError("the fly-by's safebox did not come into view");
      g_flyBySeconds = 0.0;
      return;
    }
    h.asServer([&] {
      ChildIterator(&box->hitSpheres).get<HitSphere>()->damageOwner(nullptr, 1000000, 0, false, box->position.x,
                                                                      box->position.y, 0.0f);
    });
    pilot.flyUntil([&] { return gc.satelliteLayer->getChildCount() > 0; }, 60);
    h.asServer([&] {
      auto* second = new SatelliteMicrogun();
      h.serverRole().registerObject(second);
      second->sendNetPostReplicate();
      second->sendNetPostReplicateLate();
      gc.satelliteLayer->sendAddChild(second);
    });
    pilot.flyUntil([&] { return false; }, 2);
    // Both caught into free docks on the server, as the docking aid catches.
    h.asServer([&] {
      for (ChildIterator it(gc.satelliteLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
        auto* s = dynamic_cast<Satellite*>(it.get<QelBase>());
        if (!s || s->getDock()) continue;
        for (ChildIterator d(ship->docks.get(), CHILD_INCLUDE_HIDDEN); !d.bAtEnd; d.step())
          if (auto* dock = dynamic_cast<Dock*>(d.get<QelBase>()); dock && dock->isFreeFor(s)) {
            dock->setSatellite(s);
            break;
          }
      }
    });
    if (!pilot.flyUntil([&] { return dockedOn(*ship) >= 2; }, 60)) {
      state.SkipWithError("the two satellites were not docked");
      g_flyBySeconds = 0.0;
      return;
    }
    const int key = GameServices::get().inputSettings().keys[GameServices::InputSettings::SATELLITE_FIRE][0];
    h.script(0).at(h.frames + 1).keyDown(key);
    const int32_t shotsBefore = gc.waveStats.satelliteShotsFired;
    const double seconds = scene.timeFrames(pilot);
    if (gc.waveStats.satelliteShotsFired - shotsBefore < 100) {
      state.SkipWithError("the satellites did not fire");
      g_flyBySeconds = 0.0;
      return;
    }
    const double perSecond = seconds / (double(kTimedFrames) * kStep);
    keepSlowest(g_flyBySeconds, perSecond);
    state.counters["wall_per_game_second"] = perSecond;
    state.counters["satellite_shots"] = double(gc.waveStats.satelliteShotsFired - shotsBefore);
  }
}
ZK5_BENCHMARK(BM_FlyByWithTwoSatellites)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

}  // namespace

ZK5_BENCH_VERDICT([] {
  if (g_waveZeroSeconds <= 0.0 || g_flyBySeconds <= 0.0) {
    std::printf("a scene failed (wave 0: %.3f s, fly-by: %.3f s)\n", g_waveZeroSeconds, g_flyBySeconds);
    return 1;
  }
  const double ratio = g_flyBySeconds / g_waveZeroSeconds;
  std::printf("wall seconds per game second, the fly-by with two satellites firing: %.4f; wave 0: %.4f; "
              "ratio %.2f (below %.0f)\n",
              g_flyBySeconds, g_waveZeroSeconds, ratio, kMostRatio);
  return ratio < kMostRatio ? 0 : 1;
});

}  // namespace bench_flyby_sim
