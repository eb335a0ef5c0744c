// Jellyfish and corn in a solo game, ticked on both roles and drawn at
// 1280 x 768 on one thread through the engine's own path: 12 jellyfish
// pulsing in two rows (their bodies and tentacles re-shaped on the client
// every frame) and two path cobs that burst into popcorn at their second, the
// 64 pieces falling and the flashes and rings fading while the frames are
// timed (the tests' session harness, every sheet of the data folder's
// manifest painted at its size). Each timed step is one frame of both roles
// and the client's game screen drawn; its median is set against the median
// of the drawing benchmark's busy frame measured in the same run. The program
// fails (non-zero exit) when the step takes more than half of the busy
// frame's time, or when the scene was not in play.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchCatalogue.h"
#include "LayerCount.h"
#include "SceneOverBusyFrame.h"
#include "SoloClientFrame.h"
#include "enemies/CornEnemy2.h"
#include "enemies/Jellyfish.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "pickups/CollectiblePopcorn.h"
#include "session/MyRootObject.h"
#include "support/game/ShipsInPlay.h"
#include "world/GameWorld.h"

namespace bench_jellyfish_frame {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kRuns = 40;
constexpr int kJellyfish = 12;
constexpr int kCobs = 2;
constexpr double kAtMostOfBusyFrame = 0.5;

class JellyfishScene : public SoloClientFrame {
 public:
  JellyfishScene() : SoloClientFrame(kStep) { h_.start(); }

  // Builds the scene and runs until the cobs have burst; the failure, or
  // empty once all is in play.
  std::string reach() {
    if (!runUntilShipsInPlay(h_) || !h_.clientRoot(0)) return "the game did not start";
    h_.asServer([&] { build(); });
    // The cobs burst one second into their flight.
    h_.runFrames(int(1.1 / kStep));
    gc_ = h_.clientRoot(0)->getGameWorld();
    if (!gc_) return "no game on the client";
    if (countOf<Jellyfish>(gc_->enemyLayer) < kJellyfish) return "the jellyfish are not in play on the client";
    if (countOf<CornEnemy2>(gc_->enemyLayer) != 0) return "the cobs did not burst";
    if (countOf<CollectiblePopcorn>(gc_->dropLayer) < 32 * kCobs / 2) return "the popcorn is not in play";
    return {};
  }

  double milliseconds() { return steppedFrameMilliseconds(kRuns); }

 private:
  template <class T, class Construct>
  void spawn(V3 at, Construct construct) {
    auto* e = new T();
    h_.serverRole().registerObject(e);
    construct(*e);
    e->navigator->setPosition(at, 0.0f, nullptr);
    e->sendNetPostReplicate();
    e->sendNetPostReplicateLate();
    gc()->enemyLayer->sendAddChild(e);
  }
  GameWorld* gc() { return h_.serverRoot()->getGameWorld(); }

  void build() {
    for (int i = 0; i < kJellyfish; ++i)
      spawn<Jellyfish>(V3{-300.0f + 110.0f * float(i % 6), 150.0f - 120.0f * float(i / 6), 0.0f},
                       [](Jellyfish& j) { j.construct(); });
    for (int i = 0; i < kCobs; ++i)
      spawn<CornEnemy2>(V3{-150.0f + 300.0f * float(i), 0.0f, 0.0f},
                        [](CornEnemy2& c) { c.construct(0.8f, V3{}, 45.0f); });
  }

  GameWorld* gc_ = nullptr;
};

double g_ratio = 0.0;

void BM_JellyfishSceneFrame(benchmark::State& state) {
  for (auto _ : state) {
    const SceneBound bound{"jellyfish scene frame", "jellyfish_ms", "at most", kAtMostOfBusyFrame};
    g_ratio = sceneOverBusyFrame<JellyfishScene>(state, kRuns, bound, [](JellyfishScene&) {});
    if (g_ratio == 0.0) return;
  }
}
ZK5_BENCHMARK(BM_JellyfishSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

ZK5_BENCH_VERDICT([] { return g_ratio > 0.0 && g_ratio <= kAtMostOfBusyFrame ? 0 : 1; });

}  // namespace bench_jellyfish_frame
