// Terrain decorations drawn on one core through the engine's own path on the
// software drawing device at the logical screen (800 x 480): a strip of 64
// columns and 6 rows against a strip of 4096 columns along a long terrain,
// seen through the same camera, which shows the same columns of both. Only
// the columns near the view are drawn, so the long strip may cost at most 1.5
// times the short one's frame, measured in the same run; the program fails
// (non-zero exit) above that. Drawn whole, the long strip costs about twice
// the short one. The strips' picture is made here.
//
// Then water's animated floor: a solo game through the tests' session harness
// on the generated water level from wave 30 until its swaying seaweed is in
// the client's view, each timed step one frame of both roles (the seaweed
// swayed anew) and the client's whole game screen at 1280 x 768, every sheet
// of the data folder's manifest painted at its size; its median may be at
// most half the median of the drawing benchmark's busy frame measured in the
// same run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "BenchEngine.h"
#include "BenchCatalogue.h"
#include "PaintedSheets.h"
#include "SceneOverBusyFrame.h"
#include "SoloClientFrame.h"
#include "editor/SceneryTerrainDecoAnimated.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "world/GameWorld.h"
#include "world/ProfileData.h"
#include "editor/EditorTerrain.h"
#include "editor/MeshSkinAnimated.h"
#include "editor/SceneryTerrainDeco.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "gfx/Camera.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/Quad.h"
#include "gfx/ScreenView.h"
#include "gfx/Texture.h"

namespace bench_terrain_deco {

namespace {

constexpr double kMostTimesShort = 1.5;
constexpr int32_t kSegmentWidth = 16;
constexpr int32_t kTerrainPoints = 4200;

// Seconds per frame of each strip; 0 before it ran.
double g_shortFrame = 0.0, g_longFrame = 0.0;
// Water's frame over the busy frame; 0 before it ran.
double g_waterRatio = 0.0;
constexpr double kWaterAtMostOfBusyFrame = 0.5;
constexpr int32_t kWaterChapter = 4;
constexpr double kWaterStep = 1.0 / 60;
constexpr int kWaterRuns = 40;

class DecoFrame {
 public:
  explicit DecoFrame(int32_t columns) : bench_(800, 480) {
    sheet_ = new Texture(64, 32, 0);
    MemoryImageFile image{64, 32};
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x) image.pImageData[y * 64 + x] = 0xFF000000u | uint32_t(90 + 5 * y) << 8 | 0x20u;
    sheet_->copyImageData(&image, nullptr, nullptr);
    frame_ = new Quad();
    frame_->pTexture = sheet_;
    frame_->setTextureRect(IntRect{0, 0, 32, 64});

    terrain_.resizeTerrain(kTerrainPoints, kSegmentWidth);
    for (int32_t k = 0; k < kTerrainPoints; ++k) {
      terrain_.heights[0][size_t(k)] = 40.0f * std::sin(float(k) / 10.0f);
      terrain_.heights[1][size_t(k)] = terrain_.heights[0][size_t(k)] - 100.0f;
    }
    terrain_.setPosition(0, -100, 0);
    // The strip's first column at the view's left edge: the short strip
    // reaches past the view's right edge, the long one far beyond.
    const int32_t start = kTerrainPoints / 2 - 400 / kSegmentWidth;
    deco_.pTerrain.set(&terrain_);
    deco_.pSkinRefQuad = frame_;
    deco_.skinSegmentsX = columns;
    deco_.skinSegmentsY = 6;
    deco_.skinStartingSegmentX = start;
    // No envelope: the columns in view are as thick in both strips.
    deco_.skinFlags = MeshSkinAnimated::SKIN_BULGE;
    deco_.rebuildStrip();
    deco_.setPosition(-terrain_.totalWidth / 2 + float(start * kSegmentWidth),
                      -100.0f + terrain_.heights[0][size_t(start)], 0);

    screen_ = std::make_unique<Context>();
    engine_->pCurrentContext = screen_.get();
    ScreenView::current = screen_.get();
  }
  ~DecoFrame() {
    ScreenView::current = nullptr;
    engine_->pCurrentContext = nullptr;
    screen_.reset();
    frame_->release();
    delete sheet_;
  }

  void frame() {
    bench_.drawScreenFrame(*screen_, [&] { deco_.render(); });
  }

 private:
  // First, so that it goes last.
  BenchEngine bench_;
  // The level items' editor icons, which a decoration looks up when made.
  PaintedSheets sheets_;
  Qel* engine_ = &bench_.engine();
  Texture* sheet_ = nullptr;
  Quad* frame_ = nullptr;
  EditorTerrain terrain_;
  SceneryTerrainDeco deco_;
  std::unique_ptr<Context> screen_;
};

void decoFrames(benchmark::State& state, int32_t columns, double& perFrame) {
  setenv("ZK5_DRAW_THREADS", "1", 1);
  {
    DecoFrame scene(columns);
    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
      scene.frame();
      ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    perFrame = frames > 0 ? seconds / double(frames) : 0.0;
  }
  unsetenv("ZK5_DRAW_THREADS");
}

void BM_Decoration64Columns(benchmark::State& state) { decoFrames(state, 64, g_shortFrame); }
ZK5_BENCHMARK(BM_Decoration64Columns)->Unit(benchmark::kMillisecond);

void BM_Decoration4096Columns(benchmark::State& state) { decoFrames(state, 4096, g_longFrame); }
ZK5_BENCHMARK(BM_Decoration4096Columns)->Unit(benchmark::kMillisecond);

// The swaying decorations under the object that the last drawing found in
// the view.
int swayingInView(QelBase* parent) {
  int n = 0;
  for (ChildIterator it(parent, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* o = it.get<QelBase>();
    if (auto* d = dynamic_cast<SceneryTerrainDecoAnimated*>(o); d && d->bVisible && d->getStripSkin() &&
                                                                d->getStripSkin()->knotsX > 0)
      ++n;
    n += swayingInView(o);
  }
  return n;
}

class WaterFloorFrame : public SoloClientFrame {
 public:
  WaterFloorFrame() : SoloClientFrame(kWaterStep) {
    h_.profile().startChapter = kWaterChapter;
    h_.start();
  }

  std::string reach() {
    if (h_.firstDifference || !h_.clientRoot(0)) return "the game did not start";
    GameWorld* gc = h_.clientRoot(0)->getGameWorld();
    if (!gc) return "no game on the client";
    const auto there = [&] {
      drawClient();
      return (seaweed = swayingInView(gc)) > 0;
    };
    if (!h_.runUntil(there, int(60.0 / kWaterStep))) return "no seaweed came into the client's view";
    return {};
  }

  double milliseconds() { return steppedFrameMilliseconds(kWaterRuns); }

  int seaweed = 0;
};

void BM_WaterFloorFrame(benchmark::State& state) {
  for (auto _ : state) {
    const SceneBound bound{"water floor frame", "water_ms", "at most", kWaterAtMostOfBusyFrame};
    g_waterRatio = sceneOverBusyFrame<WaterFloorFrame>(
        state, kWaterRuns, bound, [&](WaterFloorFrame& water) { state.counters["seaweed_in_view"] = water.seaweed; });
    if (g_waterRatio == 0.0) return;
  }
}
ZK5_BENCHMARK(BM_WaterFloorFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

ZK5_BENCH_VERDICT([] {
  if (!(g_waterRatio > 0.0 && g_waterRatio <= kWaterAtMostOfBusyFrame)) {
    std::printf("terrain decorations: water's floor frame %.2f of the busy frame (at most %.1f)\n", g_waterRatio,
                kWaterAtMostOfBusyFrame);
    return 1;
  }
  if (g_shortFrame <= 0.0 || g_longFrame <= 0.0) {
    std::printf("terrain decorations: both strips must run for the verdict\n");
    return 1;
  }
  const double ratio = g_longFrame / g_shortFrame;
  std::printf("terrain decorations: 4096 columns %.3f ms, 64 columns %.3f ms, ratio %.2f (at most %.1f)\n",
              g_longFrame * 1e3, g_shortFrame * 1e3, ratio, kMostTimesShort);
  return ratio <= kMostTimesShort ? 0 : 1;
});

}  // namespace bench_terrain_deco
