// The debug overlay with all three parts (debugLevel 7: the frame line, the
// clocks, counters and input lines, the frame-time and memory graphs) drawn
// over the menu frame of bench_menu_frame, headless at 800 x 480 on one
// thread. Each timed step is the menu frame with the overlay drawn after the
// screen stack, as the frame loop draws it; the frame alone is timed in the
// same way, and the overlay's cost is the difference of the two medians. It
// is set against the median of the drawing benchmark's busy frame measured in
// the same run: the program fails (non-zero exit) when the overlay adds more
// than a tenth of the busy frame's time.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchCatalogue.h"
#include "MenuFrame.h"
#include "SceneOverBusyFrame.h"
#include "engine/DebugOverlay.h"

namespace bench_debug_overlay {

namespace {

constexpr int kRuns = 60;
constexpr double kAtMostOfBusyFrame = 0.1;

class OverlayScene {
 public:
  OverlayScene() : threads_(1), frame_("/tmp/bench_debug_overlay.XXXXXX") {}

  std::string reach() {
    if (!frame_.ready()) return "no 800 x 480 device";
    // Statistics as a running frame leaves them, so that every line and
    // graph has figures to show.
    Qel& e = *qel;
    e.frameNumber = 600;
    e.totalWorkTime = 6.0;
    e.fps = 60.0;
    e.workRate = 200.0;
    for (int k = 0; k < FrameHistory::SIZE; ++k) {
      e.frameHistory.workMs[k] = 3 + k % 11;
      e.frameHistory.textureBytes[k] = (8 + k / 64) << 20;
      e.frameHistory.soundBytes[k] = 1 << 20;
    }
    return {};
  }

  // The overlay's median cost: the frame with it less the frame without.
  double milliseconds() {
    Qel& e = *qel;
    const auto drawn = [&](int level) {
      e.debugLevel = level;
      const auto step = [&] {
        frame_.draw([&] {
          if (level != 0) DebugOverlay::draw(e);
        });
      };
      step();
      StepTimes t;
      for (int i = 0; i < kRuns; ++i) t.time(step);
      return t.median();
    };
    const double plain = drawn(0);
    const double overlaid = drawn(7);
    e.debugLevel = 0;
    std::printf("menu frame %.3f ms, with the overlay %.3f ms\n", plain, overlaid);
    return overlaid > plain ? overlaid - plain : 0.0;
  }

 private:
  DrawThreads threads_;
  MenuFrame frame_;
};

double g_ratio = -1.0;

void BM_DebugOverlay(benchmark::State& state) {
  for (auto _ : state) {
    const SceneBound bound{"debug overlay over the menu frame", "overlay_ms", "at most", kAtMostOfBusyFrame};
    g_ratio = sceneOverBusyFrame<OverlayScene>(state, kRuns, bound, [](OverlayScene&) {});
  }
}
ZK5_BENCHMARK(BM_DebugOverlay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

ZK5_BENCH_VERDICT([] { return g_ratio >= 0.0 && g_ratio <= kAtMostOfBusyFrame ? 0 : 1; });

}  // namespace bench_debug_overlay
