// 2,000 enemy projectiles (droppings, knives, torpedoes and energy balls in
// turn, standing still over the play field) in a solo game with 8 ship
// spheres on screen that none of them touches: one frame is the server's tick
// of its projectile layer (hit walks and visibility) and then the client's
// (animations, glows, the torpedoes' new bubbles), on one thread, nothing
// drawn. The bubbles' own lives in the underlay layer run outside the timing. Reports the
// time of a frame against 1/16 of a 60 Hz frame; ratio_to_budget should stay
// below 1.

#include <benchmark/benchmark.h>

#include <vector>

#include "BenchCatalogue.h"
#include "bullets/BulletDroppings.h"
#include "bullets/BulletEnergyBall.h"
#include "bullets/BulletRamboKnife.h"
#include "bullets/BulletTorpedo.h"
#include "engine/ContextBlender.h"
#include "gfx/ScreenView.h"
#include "session/MyRootObject.h"
#include "support/game/BulletTarget.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ProjectileSheets.h"
#include "world/GameWorld.h"

namespace bench_bullets {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kBullets = 2000;
constexpr int kSpheres = 8;
constexpr double kBudgetSeconds = kStep / 16;

// A new projectile of the i-th class, put into the world by spawn, then launched.
template <class Spawn>
void launchOne(int i, float x, float y, Spawn&& spawn) {
  switch (i % 4) {
    case 0: {
      auto* b = new BulletDroppings();
      spawn(b);
      b->launch(x, y, 0, 0, 0, 2);
      b->sendNetPostReplicate();
      b->sendNetPostReplicateLate();
      return;
    }
    case 1: {
      auto* b = new BulletRamboKnife();
      spawn(b);
      b->launch(x, y, 0, 0);
      b->sendNetPostReplicate();
      b->sendNetPostReplicateLate();
      return;
    }
    case 2: {
      auto* b = new BulletTorpedo();
      spawn(b);
      b->launch(x, y, 0, 0, 0);
      b->sendNetPostReplicate();
      b->sendNetPostReplicateLate();
      return;
    }
    default: {
      auto* b = new BulletEnergyBall();
      spawn(b);
      b->launch(x, y, 0, 0, 0, 0.35f, 0xFFFFFFFF);
      b->sendNetPostReplicate();
      b->sendNetPostReplicateLate();
      return;
    }
  }
}

// The layer's tick as the role runs it: inside the play field's view.
template <class Side>
void tickLayer(Side&& side, GameWorld* gc, double time) {
  side([&] {
    ScreenView* saved = ScreenView::current;
    ScreenView::current = gc->contextPlayfield;
    gc->enemyBulletLayer->tick(time, kStep);
    ScreenView::current = saved;
  });
}

void BM_EnemyProjectilesFrame(benchmark::State& state) {
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false});
  h.start();
  if (h.firstDifference) {
    state.SkipWithError(h.firstDifference.describe().c_str());
    return;
  }
  ProjectileSheets sheets;
  GameWorld* serverGc = nullptr;
  std::vector<BulletTarget*> ships;
  h.asServer([&] {
    serverGc = h.serverRoot()->getGameWorld();
    std::vector<HitSphere*> spheres;
    for (int i = 0; i < kSpheres; ++i) {
      ships.push_back(new BulletTarget(V3{-700.0f + 200.0f * float(i), 400.0f, 0.0f}, 16.0f));
      spheres.push_back(ships.back()->sphere);
    }
    listPlayerSpheres(*serverGc, spheres);
    // listPlayerSpheres widened the field for the spheres; the view decides
    // the bullets' visibility.
    for (int i = 0; i < kBullets; ++i) {
      launchOne(i, -800.0f + 1600.0f * float(i % 50) / 50.0f, -300.0f + 600.0f * float(i / 50) / 40.0f,
                [&](Bullet* b) {
                  h.serverRole().registerObject(b);
                  serverGc->enemyBulletLayer->sendAddChild(b);
                });
    }
  });
  // The spawns reach the client before the measured frames.
  h.runFrames(10);
  GameWorld* clientGc = nullptr;
  h.asClient(0, [&] { clientGc = h.clientRoot(0)->getGameWorld(); });
  double time = 100.0;
  for (auto _ : state) {
    time += kStep;
    tickLayer([&](auto&& code) { h.asServer(code); }, serverGc, time);
    tickLayer([&](auto&& code) { h.asClient(0, code); }, clientGc, time);
    state.PauseTiming();
    h.asClient(0, [&] { clientGc->underlayLayer->tick(time, kStep); });
    state.ResumeTiming();
  }
  state.counters["server_bullets"] = double(serverGc->enemyBulletLayer->getChildCount());
  state.counters["client_bullets"] = double(clientGc->enemyBulletLayer->getChildCount());
  state.counters["frame_seconds"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["ratio_to_budget"] = benchmark::Counter(double(state.iterations()) * kBudgetSeconds,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  for (BulletTarget* s : ships) delete s;
}
ZK5_BENCHMARK(BM_EnemyProjectilesFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

}  // namespace bench_bullets
