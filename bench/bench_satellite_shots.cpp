// 20 flame puffs of the flamethrower satellite sweeping over 1,000 enemy
// bolts among 200 enemy spheres in a solo game: one timed step is the
// server's tick of its enemy and player shot layers and then the client's,
// on one thread, nothing drawn. The spheres and the bolts lie out of the
// puffs' reach, so that every puff walks every sphere at each damage step
// and every bolt at every tick without ending; a puff near the end of its
// sweep starts it again outside the timing. The median step with the puffs
// is set against the median step of the same scene without them, measured
// in the same run; the program fails (non-zero exit) when the ratio is 2
// or more, or when the scene was not in play.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchCatalogue.h"
#include "BusyFrame.h"
#include "bullets/BulletBolt.h"
#include "bullets/BulletFlamethrower.h"
#include "gfx/ScreenView.h"
#include "engine/ContextBlender.h"
#include "session/MyRootObject.h"
#include "support/game/BulletTarget.h"
#include "support/game/GameSessionHarness.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"

namespace bench_satellite_shots {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kRuns = 200;
constexpr int kPuffs = 20;
constexpr int kBolts = 1000;
constexpr int kSpheres = 200;
constexpr double kBelowBaseline = 2.0;
constexpr float kPi = 3.1415927f;

class PuffScene {
 public:
  PuffScene() { h_.start(); }
  ~PuffScene() {
    for (BulletTarget* t : targets_) delete t;
  }

  // The spheres and bolts on both sides; the failure, or empty.
  std::string build() {
    if (h_.firstDifference) return h_.firstDifference.describe();
    h_.asServer([&] {
      server_ = h_.serverRoot()->getGameWorld();
      player_ = h_.serverRoot()->findSoloPlayerInfo();
      std::vector<HitSphere*> spheres;
      // Ten rows of twenty above the puffs' lane.
      for (int i = 0; i < kSpheres; ++i) {
        targets_.push_back(new BulletTarget(V3{-760.0f + 80.0f * float(i % 20), 200.0f + 25.0f * float(i / 20), 0}, 8));
        spheres.push_back(targets_.back()->sphere);
      }
      listEnemySpheres(*server_, spheres);
      // Twenty rows of fifty below it.
      for (int i = 0; i < kBolts; ++i) {
        auto* b = new BulletBolt4();
        h_.serverRole().registerObject(b);
        b->launch(V3{-780.0f + 32.0f * float(i % 50), -300.0f + 15.0f * float(i / 50), 0}, kPi, 0, 1, 0xFFFFFFFF);
        b->sendNetPostReplicate();
        b->sendNetPostReplicateLate();
        server_->enemyBulletLayer->sendAddChild(b);
      }
    });
    h_.runFrames(10);
    h_.asClient(0, [&] { client_ = h_.clientRoot(0)->getGameWorld(); });
    if (!server_ || !client_ || !player_) return "no game";
    if (client_->enemyBulletLayer->getChildCount() < kBolts) return "the bolts are not in play on the client";
    return {};
  }

  // The puffs, in a lane along y = 100 from the left.
  std::string addPuffs() {
    h_.asServer([&] {
      for (int i = 0; i < kPuffs; ++i) {
        auto* p = new BulletFlamethrower();
        h_.serverRole().registerObject(p);
        server_->playerBulletLayer->sendAddChild(p);
        p->launch(player_, -800.0f + 20.0f * float(i), 100.0f, 0, 0);
        p->sendNetPostReplicate();
        p->sendNetPostReplicateLate();
        puffs_.push_back(p->objectUID);
      }
    });
    h_.runFrames(2);
    if (countPuffs() != 2 * kPuffs) return "the puffs are not in play on both sides";
    return {};
  }

  // The median step, in milliseconds.
  double milliseconds() {
    step();
    StepTimes t;
    for (int i = 0; i < kRuns; ++i) {
      t.time([&] { step(); });
      keepSweeping();
    }
    return t.median();
  }

  int countPuffs() {
    int n = 0;
    for (int32_t uid : puffs_) {
      n += h_.onServer<BulletFlamethrower>(uid) != nullptr;
      n += h_.onClient<BulletFlamethrower>(0, uid) != nullptr;
    }
    return n;
  }
  int bolts() { return int(server_->enemyBulletLayer->getChildCount() + client_->enemyBulletLayer->getChildCount()); }

 private:
  template <class Side>
  void tickLayers(Side&& side, GameWorld* gc) {
    side([&] {
      ScreenView* saved = ScreenView::current;
      ScreenView::current = gc->contextPlayfield;
      gc->enemyBulletLayer->tick(time_, kStep);
      gc->playerBulletLayer->tick(time_, kStep);
      ScreenView::current = saved;
    });
  }
  void step() {
    time_ += kStep;
    tickLayers([&](auto&& code) { h_.asServer(code); }, server_);
    tickLayers([&](auto&& code) { h_.asClient(0, code); }, client_);
  }
  // A puff near its sweep's end starts it again on both sides.
  void keepSweeping() {
    for (int32_t uid : puffs_)
      for (BulletFlamethrower* p : {h_.onServer<BulletFlamethrower>(uid), h_.onClient<BulletFlamethrower>(0, uid)})
        if (p && p->path.t > 0.9f) p->path.t = 0.0f;
  }

  GameSessionHarness h_{{.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false}};
  std::vector<BulletTarget*> targets_;
  std::vector<int32_t> puffs_;
  GameWorld* server_ = nullptr;
  GameWorld* client_ = nullptr;
  PlayerInfo* player_ = nullptr;
  double time_ = 100.0;
};

double g_ratio = 0.0;

void BM_PuffsOverEnemyShots(benchmark::State& state) {
  for (auto _ : state) {
    PuffScene scene;
    std::string failure = scene.build();
    const double without = failure.empty() ? scene.milliseconds() : 0.0;
    if (failure.empty()) failure = scene.addPuffs();
    const double with = failure.empty() ? scene.milliseconds() : 0.0;
    // Nothing was burnt or hit: every puff and bolt is still there.
    if (failure.empty() && (scene.countPuffs() != 2 * kPuffs || scene.bolts() != 2 * kBolts))
      failure = "the puffs touched the scene";
    if (!failure.empty() || without <= 0.0) {
      g_ratio = 0.0;
      state.SkipWithError(failure.empty() ? "no time measured" : failure.c_str());
      return;
    }
    g_ratio = with / without;
    state.counters["with_puffs_ms"] = with;
    state.counters["without_ms"] = without;
    state.counters["ratio"] = g_ratio;
    std::printf("step with %d puffs %.3f ms, without %.3f ms: %.2f times (below %.2f)\n", kPuffs, with, without,
                g_ratio, kBelowBaseline);
  }
}
ZK5_BENCHMARK(BM_PuffsOverEnemyShots)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

ZK5_BENCH_VERDICT([] { return g_ratio > 0.0 && g_ratio < kBelowBaseline ? 0 : 1; });

}  // namespace bench_satellite_shots
