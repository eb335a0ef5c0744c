// A frame of the cave's wave 52 drawn at 1280 x 768 on one thread through
// the engine's own path: a solo game through the tests' session harness on
// the generated cave level from wave 50, the pilot flying and firing until
// wave 52's two crystals stand in the view and a polyp quad of the front
// scenery convulses. Each timed step is one frame of both roles (every bend
// quad's mesh laid out anew) and the client's whole game screen drawn, with
// every sheet of the data folder's manifest painted at its size; its median
// is set against the median of the drawing benchmark's busy frame (four
// layers and 2,000 sprites at the same size, bilinear, one thread) measured
// in the same run. The program fails (non-zero exit) when the step takes more
// than half the busy frame's time, or when the scene was not reached.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchCatalogue.h"
#include "SceneOverBusyFrame.h"
#include "SoloClientFrame.h"
#include "base/GameRandom.h"
#include "editor/SceneryBendQuad.h"
#include "enemies/Crystal2.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/WavePilot.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/ProfileData.h"

namespace bench_cave_frame {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kRuns = 40;
constexpr double kAtMostOfBusyFrame = 0.5;
constexpr int32_t kCaveChapter = 6;
constexpr int32_t kWave = 52;
constexpr int kCrystals = 2;
constexpr uint32_t kSeed = 52;
// The longest flight from wave 50 to the scene.
constexpr double kMostSeconds = 240.0;

template <class T, class Keep>
int countIn(QelBase* layer, Keep keep) {
  int n = 0;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* o = it.get<QelBase>();
    if (auto* t = dynamic_cast<T*>(o); t && !t->bDead && keep(*t)) ++n;
    n += countIn<T>(o, keep);
  }
  return n;
}

class CaveFrame : public SoloClientFrame {
 public:
  CaveFrame() : SoloClientFrame(kStep) {
    h_.profile().startChapter = kCaveChapter;
    setGameRandomSeed(kSeed);
    h_.start();
  }

  // Flies to the scene; the failure, or empty once the scene is there.
  std::string reach() {
    if (h_.firstDifference || !h_.clientRoot(0)) return "the game did not start";
    gc_ = h_.clientRoot(0)->getGameWorld();
    GameController* server = h_.serverRoot()->getGameController();
    WavePilot pilot(h_);
    const auto there = [&] { return server->wave == kWave && crystals() == kCrystals && convulsing() > 0; };
    if (!pilot.flyUntil(there, int(kMostSeconds / kStep))) return "wave 52's crystals and convulsions did not show";
    return {};
  }

  int crystals() const {
    return countIn<Crystal2>(gc_->enemyLayer, [](const Crystal2& c) { return c.body.bVisible; });
  }
  int convulsing() const {
    int n = 0;
    for (QelBase* layer : {gc_->sceneryLayerFront0, gc_->sceneryLayerFront1})
      n += countIn<SceneryBendQuad>(layer, [](const SceneryBendQuad& q) { return q.convulsionCount() > 0; });
    return n;
  }

  double milliseconds() { return steppedFrameMilliseconds(kRuns); }

 private:
  GameWorld* gc_ = nullptr;
};

double g_ratio = 0.0;

void BM_CaveSceneryFrame(benchmark::State& state) {
  for (auto _ : state) {
    const SceneBound bound{"cave wave 52 frame", "cave_ms", "at most", kAtMostOfBusyFrame};
    g_ratio = sceneOverBusyFrame<CaveFrame>(state, kRuns, bound, [&](CaveFrame& cave) {
      state.counters["crystals"] = cave.crystals();
      state.counters["convulsing_quads"] = cave.convulsing();
    });
    if (g_ratio == 0.0) return;
  }
}
ZK5_BENCHMARK(BM_CaveSceneryFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

ZK5_BENCH_VERDICT([] { return g_ratio > 0.0 && g_ratio <= kAtMostOfBusyFrame ? 0 : 1; });

}  // namespace bench_cave_frame
