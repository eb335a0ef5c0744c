// Spawner pods, fences and a thunder strike in a solo game, ticked on both
// roles and drawn at 1280 x 768 on one thread through the engine's own path:
// six pods rippling with a morbling waiting in each, a row of six morblings
// with five fences on between them, and a strike's bolt and flash (the tests' session
// harness, every sheet of the data folder's manifest painted at its size).
// Each timed step is one frame of both roles and the client's game screen
// drawn; its median is set against the median of the drawing benchmark's
// busy frame (four layers and 2,000 sprites at the same size, bilinear, one
// thread) measured in the same run. The program fails (non-zero exit) when
// the step takes more than half the busy frame's time, or when the scene was
// not in play.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchCatalogue.h"
#include "LayerCount.h"
#include "SceneOverBusyFrame.h"
#include "SoloClientFrame.h"
#include "enemies/Fence.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/SpawnerPod.h"
#include "enemies/Thunder.h"
#include "fx/ElectroBeam.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/ShipsInPlay.h"
#include "world/GameWorld.h"

namespace bench_hazard_frame {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kRuns = 40;
constexpr int kPods = 6;
constexpr int kFences = 5;
// The strike falls 1.1 s after the activation and its bolt lasts a second:
// the timed frames come while it shows.
constexpr double kReach = 1.2;
constexpr double kAtMostOfBusyFrame = 0.5;

class HazardScene : public SoloClientFrame {
 public:
  HazardScene() : SoloClientFrame(kStep) { h_.start(); }

  // Builds the scene and runs until the strike has fallen; the failure, or
  // empty once all is in play.
  std::string reach() {
    if (!runUntilShipsInPlay(h_) || !h_.clientRoot(0)) return "the game did not start";
    h_.asServer([&] { build(); });
    h_.runFrames(int(kReach / kStep));
    gc_ = h_.clientRoot(0)->getGameWorld();
    if (!gc_) return "no game on the client";
    if (countOf<SpawnerPod>(gc_->enemyLayer) < kPods) return "the pods are not in play on the client";
    int on = 0;
    for (ChildIterator it(gc_->enemyLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* f = dynamic_cast<Fence*>(it.get<QelBase>()); f && f->state == Fence::STATE_ON) ++on;
    if (on < kFences) return "the fences are not on on the client";
    if (countOf<ElectroBeam>(gc_->effectLayer) == 0) return "the thunder did not strike";
    return {};
  }

  double milliseconds() { return steppedFrameMilliseconds(kRuns); }

 private:
  template <class T, class Construct>
  T* make(Construct&& construct) {
    auto* o = new T();
    h_.serverRole().registerObject(o);
    construct(*o);
    o->sendNetPostReplicate();
    o->sendNetPostReplicateLate();
    return o;
  }
  MorblingEnemy* morbling(V3 at) {
    return make<MorblingEnemy>([&](MorblingEnemy& m) {
      m.construct();
      m.navigator->setPosition(at, 0.0f, nullptr);
    });
  }
  GameWorld* gc() { return h_.serverRoot()->getGameWorld(); }

  void build() {
    // A row of pods across the upper screen, each holding a morbling back.
    for (int i = 0; i < kPods; ++i) {
      auto* pod = make<SpawnerPod>([](SpawnerPod& p) { p.construct(1, 1, 999.0, 999.0, 999.0); });
      gc()->enemyLayer->sendAddChild(pod);
      pod->navigator->setPosition(V3{-375.0f + 150.0f * float(i), 220.0f, 0.0f}, 0.0f, nullptr);
      pod->addMember(morbling(V3{}));
    }
    // A row of six morblings across the middle with five fences that stay
    // on between them, as a wave lines them up.
    std::vector<MorblingEnemy*> row;
    for (int i = 0; i <= kFences; ++i) {
      row.push_back(morbling(V3{-400.0f + 160.0f * float(i), 40.0f - 20.0f * float(i % 2), 0.0f}));
      // Ends that hold still: no droppings of their own in the picture.
      row.back()->minFireSeparation = 0.0;
      gc()->enemyLayer->sendAddChild(row.back());
    }
    for (int i = 0; i < kFences; ++i) {
      auto* f = make<Fence>([&](Fence& fence) {
        fence.construct(row[size_t(i)], row[size_t(i) + 1], 32.0f, 1.0f, 999.0, 1.0, 0.0);
      });
      gc()->enemyLayer->sendAddChild(f);
    }
    auto* t = make<Thunder>([](Thunder& thunder) { thunder.construct(); });
    gc()->enemyLayer->sendAddChild(t);
    t->activateAlongPath(V3{-500, -200, 0}, V3{300, 150, 0}, V3{500, -150, 0}, V3{300, -150, 0});
  }

  GameWorld* gc_ = nullptr;
};

double g_ratio = 0.0;

void BM_HazardSceneFrame(benchmark::State& state) {
  for (auto _ : state) {
    const SceneBound bound{"hazard scene frame", "hazards_ms", "at most", kAtMostOfBusyFrame};
    g_ratio = sceneOverBusyFrame<HazardScene>(state, kRuns, bound, [](HazardScene&) {});
    if (g_ratio == 0.0) return;
  }
}
ZK5_BENCHMARK(BM_HazardSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

ZK5_BENCH_VERDICT([] { return g_ratio > 0.0 && g_ratio <= kAtMostOfBusyFrame ? 0 : 1; });

}  // namespace bench_hazard_frame
