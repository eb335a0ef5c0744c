// The customisation page's frame (tick and draw) headless at 1280 x 768 over
// the data that the build writes beside the program, with Base's grid of 42
// swatches, the part buttons and the banking preview ship. Set against the
// busy frame in the same run: the page may take at most half of it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchCatalogue.h"
#include "LoadedGameScreens.h"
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
  CustomizationScene() : game_("/tmp/bench_customization_frame.XXXXXX", 1280, 768, 0.016) {
    ContextManager& manager = game_.manager();
    game_.root().profileManager.createProfile(u"Pilot");
    page_ = new ContextCustomization();
    manager.addContext(page_);
    tick();
    page_->baseButton->bActivated = true;
    for (int k = 0; k < 10; ++k) tick();
  }
  CustomizationScene(const CustomizationScene&) = delete;
  CustomizationScene& operator=(const CustomizationScene&) = delete;

  std::string reach() const {
    if (!LoadedGameScreens::drawsAt(1280, 768)) return "no 1280 x 768 device";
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
    game_.draw();
  }
  void tick() { game_.tick(0.016); }

  LoadedGameScreens game_;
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
