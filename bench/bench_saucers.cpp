// Saucers in a solo game, ticked on both roles and drawn at 1280 x 768 on one
// thread through the engine's own path: 24 saucers of the three kinds, eight
// of them with broken domes, flying in rows with their lights running; 12
// wrecks falling and smoking; four chaingun turrets firing bursts of eggs at
// the player (the tests' session harness, every sheet of the data folder's
// manifest painted at its size). Between the timed steps one frame of both
// roles runs untimed, so that the lights run and the wrecks fall; each timed
// step is the client's game screen drawn, as the other scene benches time
// it. Its median is set against the median of the drawing benchmark's busy
// frame (four layers and 2,000 sprites at the same size, bilinear, one
// thread) measured in the same run. The program fails (non-zero exit) when
// the drawing takes the busy frame's time or more, or when the scene was not
// in play.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchCatalogue.h"
#include "LayerCount.h"
#include "SceneOverBusyFrame.h"
#include "SoloClientFrame.h"
#include "bullets/Egg5.h"
#include "enemies/ChaingunTurret.h"
#include "enemies/UfoSaucerBeam.h"
#include "enemies/UfoSaucerEggLayer.h"
#include "enemies/UfoSaucerWreck.h"
#include "enemies/UfoSaucerZapper1.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/ShipsInPlay.h"
#include "world/GameWorld.h"

namespace bench_saucers {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kRuns = 40;
constexpr int kSaucers = 24;
constexpr int kWrecks = 12;
constexpr int kTurrets = 4;
constexpr double kBelowBusyFrame = 1.0;

class SaucerScene : public SoloClientFrame {
 public:
  SaucerScene() : SoloClientFrame(kStep) { h_.start(); }

  // Builds the scene and runs until the wrecks smoke and the turrets fire;
  // the failure, or empty once all is in play.
  std::string reach() {
    if (!runUntilShipsInPlay(h_) || !h_.clientRoot(0)) return "the game did not start";
    h_.asServer([&] { build(); });
    h_.runFrames(int(1.5 / kStep));
    gc_ = h_.clientRoot(0)->getGameWorld();
    if (!gc_) return "no game on the client";
    const int saucers = countOf<UfoSaucer>(gc_->enemyLayer);
    if (saucers < kSaucers) return "the saucers are not in play on the client";
    if (countOf<UfoSaucerWreck>(gc_->enemyLayer) < kWrecks / 2) return "the wrecks are not in play on the client";
    if (countOf<Egg5>(gc_->enemyBulletLayer) == 0) return "the turrets do not fire";
    return {};
  }

  double milliseconds() {
    return medianMilliseconds(kRuns, [&] { h_.runFrames(1); }, [&] { drawClient(); });
  }

 private:
  template <class T>
  T* spawn(V3 at) {
    auto* e = new T();
    h_.serverRole().registerObject(e);
    e->construct();
    e->navigator->setPosition(at, 0.0f, nullptr);
    e->sendNetPostReplicate();
    e->sendNetPostReplicateLate();
    gc()->enemyLayer->sendAddChild(e);
    return e;
  }
  GameWorld* gc() { return h_.serverRoot()->getGameWorld(); }

  void build() {
    // Three rows of eight across the upper screen, the last row's domes broken.
    for (int i = 0; i < kSaucers; ++i) {
      const V3 at{-315.0f + 90.0f * float(i % 8), 200.0f - 50.0f * float(i / 8), 0.0f};
      UfoSaucer* s = i % 3 == 0   ? static_cast<UfoSaucer*>(spawn<UfoSaucerBeam>(at))
                     : i % 3 == 1 ? static_cast<UfoSaucer*>(spawn<UfoSaucerZapper1>(at))
                                  : static_cast<UfoSaucer*>(spawn<UfoSaucerEggLayer>(at));
      s->minFireSeparation = 0.0;
      if (i / 8 == 2) s->damage(nullptr, s->maxHealth * 3 / 4, 0, false, s->position, nullptr);
    }
    // Wrecks thrown upward from a row across the middle: in view for the run.
    for (int i = 0; i < kWrecks; ++i) {
      auto* w = new UfoSaucerWreck();
      h_.serverRole().registerObject(w);
      const V3 at{-330.0f + 60.0f * float(i), -100.0f, 0.0f};
      w->construct(at, 0.1f * float(i % 5) - 0.2f, V3{0.0f, 250.0f, 0.0f});
      w->sendNetPostReplicate();
      w->sendNetPostReplicateLate();
      gc()->enemyLayer->sendAddChild(w);
    }
    for (int i = 0; i < kTurrets; ++i) {
      auto* t = new ChaingunTurret();
      h_.serverRole().registerObject(t);
      t->construct(3, -1.5707964f, 0.1 * i, 0.5, 0.125);
      t->navigator->setPosition(V3{-300.0f + 200.0f * float(i), 0.0f, 0.0f}, 0.0f, nullptr);
      t->sendNetPostReplicate();
      t->sendNetPostReplicateLate();
      gc()->enemyLayer->sendAddChild(t);
    }
  }

  GameWorld* gc_ = nullptr;
};

double g_ratio = 0.0;

void BM_SaucerSceneFrame(benchmark::State& state) {
  for (auto _ : state) {
    const SceneBound bound{"saucer scene frame", "saucers_ms", "below", kBelowBusyFrame};
    g_ratio = sceneOverBusyFrame<SaucerScene>(state, kRuns, bound, [](SaucerScene&) {});
    if (g_ratio == 0.0) return;
  }
}
ZK5_BENCHMARK(BM_SaucerSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

ZK5_BENCH_VERDICT([] { return g_ratio > 0.0 && g_ratio < kBelowBusyFrame ? 0 : 1; });

}  // namespace bench_saucers
