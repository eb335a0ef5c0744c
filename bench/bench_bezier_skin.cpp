// Path skins relaid and drawn on one core through the engine's own path on
// the software drawing device at 1280 x 768: twenty skins of 64 columns in a
// grid over the screen, each the data folder's seaweed picture (64 x 64) at
// half its height along a wavy path of its own, 160 long, every frame laid out again from their settings (as an
// edit or a refresh does) and drawn. Its median may be at most a quarter of the busy
// frame's, measured in the same run; the program fails (non-zero exit)
// above that.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchCatalogue.h"
#include "BenchEngine.h"
#include "PaintedSheets.h"
#include "SceneOverBusyFrame.h"
#include "editor/EditorBezierSkin.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "fx/EffectRules.h"
#include "gfx/BandQuad.h"
#include "gfx/Camera.h"
#include "gfx/ScreenView.h"

namespace bench_bezier_skin {

namespace {

constexpr int kSkins = 20;
constexpr int32_t kColumns = 64;
constexpr int kRuns = 40;
constexpr double kAtMostOfBusyFrame = 0.25;

// The skins' frame over the busy frame; 0 before it ran.
double g_ratio = 0.0;

class SkinsFrame {
 public:
  SkinsFrame() : bench_(kBusy.width, kBusy.height) {
    for (int i = 0; i < kSkins; ++i) {
      auto skin = std::make_unique<EditorBezierSkin>();
      skin->pRefQuad = EffectRules::findSkin(u"seaweed:0");
      // Four across and five down, each a wave of four segments 160 long.
      skin->position = V3(-300.0f + 200.0f * float(i % 4), -192.0f + 96.0f * float(i / 4), 0.0f);
      for (int k = 0; k < 5; ++k)
        skin->appendVertex(V3(-80.0f + 40.0f * float(k), (k % 2 ? 10.0f : -10.0f) * float(1 + i % 3), 0.0f));
      skin->deformSegments = kColumns;
      skin->bSkinMap1to1 = i % 2 == 0;
      skin->skinThicknessScale = 0.5f;
      skin->skinBulge = 0.5f;
      skin->updateXform();
      skin->netPostReplicate();
      skin->netPostReplicateLate();
      skin->refresh();
      skins_.push_back(std::move(skin));
    }
    screen_ = std::make_unique<Context>();
    engine_->pCurrentContext = screen_.get();
    ScreenView::current = screen_.get();
  }
  ~SkinsFrame() {
    ScreenView::current = nullptr;
    engine_->pCurrentContext = nullptr;
    screen_.reset();
    skins_.clear();
  }

  std::string reach() {
    for (const auto& skin : skins_) {
      const BandQuad* band = skin->getBand();
      if (!band || !band->pSourceSkin) return "a skin has no picture to lay out";
      if (band->segments != kColumns) return "a skin's band has the wrong column count";
    }
    return {};
  }

  void frame() {
    bench_.drawScreenFrame(*screen_, [&] {
      for (const auto& skin : skins_) {
        skin->refresh();
        skin->render();
      }
    });
  }

  double milliseconds() {
    frame();
    StepTimes t;
    for (int i = 0; i < kRuns; ++i) t.time([&] { frame(); });
    return t.median();
  }

 private:
  // First, so that it goes last.
  BenchEngine bench_;
  PaintedSheets sheets_;
  Qel* engine_ = &bench_.engine();
  std::vector<std::unique_ptr<EditorBezierSkin>> skins_;
  std::unique_ptr<Context> screen_;
};

void BM_BezierSkinsFrame(benchmark::State& state) {
  DrawThreads threads(1);
  for (auto _ : state) {
    const SceneBound bound{"path skins frame", "skins_ms", "at most", kAtMostOfBusyFrame};
    g_ratio = sceneOverBusyFrame<SkinsFrame>(state, kRuns, bound, [](SkinsFrame&) {});
    if (g_ratio == 0.0) return;
  }
}
ZK5_BENCHMARK(BM_BezierSkinsFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

ZK5_BENCH_VERDICT([] {
  if (!(g_ratio > 0.0 && g_ratio <= kAtMostOfBusyFrame)) {
    std::printf("path skins: %.2f of the busy frame (at most %.2f)\n", g_ratio, kAtMostOfBusyFrame);
    return 1;
  }
  return 0;
});

}  // namespace bench_bezier_skin
