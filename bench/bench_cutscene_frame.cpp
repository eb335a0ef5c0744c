// The fourth intro cutscene's frame (tick and draw) headless at 1280 x 768
// over the data that the build writes beside the program, 14 s in, where its
// feathers (from a seeded game generator) cover the sun: its galaxy, corona,
// Earth, ships and caption. Set against the busy frame in the same run: the
// cutscene may take at most half of it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchCatalogue.h"
#include "BenchGameFolder.h"
#include "SceneOverBusyFrame.h"
#include "base/GameRandom.h"
#include "cutscenes/CutsceneIntro4.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "gfx/QelGraphics.h"
#include "plat/Gfx.h"
#include "session/Loader.h"
#include "session/MyGlobal.h"

namespace bench_cutscene_frame {

namespace {

constexpr double kMostOfBusy = 0.5;
constexpr int kFrames = 60;
constexpr double kCutsceneStep = 1.0 / 60.0;
constexpr double kFeathersAt = 14.0;

class CutsceneScene {
 public:
  CutsceneScene() {
    folder_ = makeHeadlessGameFolder("/tmp/bench_cutscene_frame.XXXXXX", 1280, 768);
    engine_ = std::make_unique<Qel>();
    root_ = std::make_unique<MyGlobal>();
    root_->initPreLoader();
    auto* loader = static_cast<Loader*>(root_->contextManager->pFirstChild);
    while (loader->currentStep < Loader::STEP_COUNT) tick();
    ContextManager& manager = *root_->contextManager;
    while (Context* top = manager.getTop()) {
      manager.BasicLink::removeChild(top);
      if (top->bDeleteWhenDone) delete top;
    }
    manager.activeContext = manager.topContext = nullptr;
    gameRandomSeed = 12345;
    cutscene_ = new CutsceneIntro4();
    manager.addContext(cutscene_);
    for (int k = 0; k < int(kFeathersAt / kCutsceneStep); ++k) tick();
  }
  ~CutsceneScene() {
    root_.reset();
    engine_.reset();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  CutsceneScene(const CutsceneScene&) = delete;
  CutsceneScene& operator=(const CutsceneScene&) = delete;

  std::string reach() const {
    const QelGraphics& g = *qel->pQelGraphics;
    if (!g.dxDevice || g.backBufferWidth != 1280 || g.backBufferHeight != 768) return "no 1280 x 768 device";
    if (root_->contextManager->getTop() != cutscene_) return "the cutscene is not on top";
    return cutscene_->featherGroup->getChildCount() > 0 ? "" : "no feathers 14 s in";
  }
  int feathers() const { return cutscene_->featherGroup->getChildCount(); }
  // The median of kFrames frames.
  double milliseconds() {
    StepTimes t;
    for (int k = 0; k < kFrames; ++k) t.time([&] { frame(); });
    return t.median();
  }

 private:
  void frame() {
    tick();
    QelGraphics& g = *qel->pQelGraphics;
    g.dxDevice->beginScene();
    g.beginFrame();
    root_->contextManager->doRender();
    g.dxDevice->endScene();
    g.flip();
  }
  void tick() {
    qel->frameTimer.previousTime = qel->frameTimer.currentTime;
    qel->frameTimer.currentTime += kCutsceneStep;
    ++qel->frameNumber;
    root_->contextManager->doTick(0.0, 0.0);
  }

  std::string folder_;
  std::unique_ptr<Qel> engine_;
  std::unique_ptr<MyGlobal> root_;
  CutsceneIntro4* cutscene_ = nullptr;
};

double g_ratio = 0.0;

void BM_CutsceneFrameOverBusyFrame(benchmark::State& state) {
  for (auto _ : state) {
    g_ratio = sceneOverBusyFrame<CutsceneScene>(
        state, 30, SceneBound{"fourth intro 14 s in", "cutscene_ms", "at most", kMostOfBusy},
        [&state](CutsceneScene& scene) { state.counters["feathers"] = scene.feathers(); });
  }
}
ZK5_BENCHMARK(BM_CutsceneFrameOverBusyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

ZK5_BENCH_VERDICT([] { return g_ratio > 0.0 && g_ratio <= kMostOfBusy ? 0 : 1; });

}  // namespace bench_cutscene_frame
