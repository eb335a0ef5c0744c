// A credits frame (tick and draw) headless at 800 x 480 over the data that the
// build writes beside the program, 30 s into the list: once with every row of
// the list placed, once with only the rows in view left. The rows out of view
// are hidden and must cost next to nothing: the whole list's frame may take at
// most 1.25 times the frame of the rows in view, measured in the same run. The
// rows stand still (no velocity), so every frame is the same scene.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LoadedGameScreens.h"
#include "BenchCatalogue.h"
#include "base/StringUtils.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "gfx/QelGraphics.h"
#include "menus/ContextCredits.h"
#include "menus/ContextScrollingText.h"
#include "object/ChildIterator.h"
#include "plat/Gfx.h"
#include "session/Loader.h"
#include "session/MyGlobal.h"

namespace bench_credits_frame {

namespace {

constexpr double kMostOfInView = 1.25;
constexpr int kFrames = 200;

class CreditsFrame {
 public:
  // The engine and its game root through the whole loading screen, the credits on the stack 30 s in.
  explicit CreditsFrame(bool bOnlyInView) : game_("/tmp/bench_credits_frame.XXXXXX", 800, 480, 0.016) {
    ContextManager& manager = game_.manager();
    auto* credits = new ContextCredits();
    manager.addContext(credits);
    for (int k = 0; k < 300; ++k) tick(0.1);
    ContextScrollingText& scroller = *credits->scroller;
    scroller.velocity = V3();
    if (bOnlyInView) {
      for (ChildIterator it(scroller.content, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
        if (it.get<QelBase>()->bHidden) it.get<QelBase>()->release();
    }
    rows_ = scroller.content->getChildCount();
  }
  CreditsFrame(const CreditsFrame&) = delete;
  CreditsFrame& operator=(const CreditsFrame&) = delete;

  bool ready() const { return LoadedGameScreens::drawsAt(800, 480); }
  int rows() const { return rows_; }
  void frame() {
    tick(0.016);
    game_.draw();
  }
  // Milliseconds per frame over kFrames frames.
  double milliseconds() {
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < kFrames; ++k) frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kFrames;
  }

 private:
  void tick(double step) { game_.tick(step); }

  LoadedGameScreens game_;
  int rows_ = 0;
};

// The whole list's frame over the rows in view's; 0 when no frame was measured.
double g_ratio = 0.0;

void BM_CreditsFrameEveryRowOverRowsInView(benchmark::State& state) {
  for (auto _ : state) {
    double inView = 0.0, every = 0.0;
    int inViewRows = 0, everyRows = 0;
    {
      CreditsFrame frame(true);
      if (!frame.ready()) {
        state.SkipWithError("no 800 x 480 device");
        return;
      }
      inViewRows = frame.rows();
      inView = frame.milliseconds();
    }
    {
      CreditsFrame frame(false);
      everyRows = frame.rows();
      every = frame.milliseconds();
    }
    g_ratio = every / inView;
    state.counters["every_ms"] = every;
    state.counters["in_view_ms"] = inView;
    state.counters["x_in_view"] = g_ratio;
    std::printf("credits frame with %d rows %.3f ms, with the %d in view %.3f ms: %.2f of it (at most %.2f)\n",
                everyRows, every, inViewRows, inView, g_ratio, kMostOfInView);
  }
}
ZK5_BENCHMARK(BM_CreditsFrameEveryRowOverRowsInView)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

ZK5_BENCH_VERDICT([] { return g_ratio > 0.0 && g_ratio <= kMostOfInView ? 0 : 1; });

}  // namespace bench_credits_frame
