// The customisation page's frame (tick and draw) headless at 1280 x 768 over
// the data that the build writes beside the program, with Base's grid of 42
// swatches, the part buttons and the banking preview ship. Set against the
// busy frame in the same run: the page may take at most half of it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchCatalogue.h"
#include "BenchGameFolder.h"
#include "SceneOverBusyFrame.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "gfx/QelGraphics.h"
#include "menus/ContextCustomization.h"
#include "menus/MenuButton.h"
#include "plat/Gfx.h"
#include "session/Loader.h"
#include "session/MyGlobal.h"

namespace bench_customization_frame {

namespace {

constexpr double kMostOfBusy = 0.5;
constexpr int kFrames = 60;

class CustomizationScene {
 public:
  CustomizationScene() {
    folder_ = makeHeadlessGameFolder("/tmp/bench_customization_frame.XXXXXX", 1280, 768);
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
    root_->profileManager.createProfile(u"Pilot");
    page_ = new ContextCustomization();
    manager.addContext(page_);
    tick();
    page_->baseButton->bActivated = true;
    for (int k = 0; k < 10; ++k) tick();
  }
  ~CustomizationScene() {
    root_.reset();
    engine_.reset();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  CustomizationScene(const CustomizationScene&) = delete;
  CustomizationScene& operator=(const CustomizationScene&) = delete;

  std::string reach() const {
    const QelGraphics& g = *qel->pQelGraphics;
    if (!g.dxDevice || g.backBufferWidth != 1280 || g.backBufferHeight != 768) return "no 1280 x 768 device";
    return page_->choices->getChildCount() == 42 ? "" : "Base's grid is not shown";
  }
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
    qel->frameTimer.currentTime += 0.016;
    ++qel->frameNumber;
    root_->contextManager->doTick(0.0, 0.0);
  }

  std::string folder_;
  std::unique_ptr<Qel> engine_;
  std::unique_ptr<MyGlobal> root_;
  ContextCustomization* page_ = nullptr;
};

double g_ratio = 0.0;

void BM_CustomizationFrameOverBusyFrame(benchmark::State& state) {
  for (auto _ : state) {
    g_ratio = sceneOverBusyFrame<CustomizationScene>(
        state, 30, SceneBound{"customisation page with Base's grid", "page_ms", "at most", kMostOfBusy},
        [](CustomizationScene&) {});
  }
}
ZK5_BENCHMARK(BM_CustomizationFrameOverBusyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

ZK5_BENCH_VERDICT([] { return g_ratio > 0.0 && g_ratio <= kMostOfBusy ? 0 : 1; });

}  // namespace bench_customization_frame
