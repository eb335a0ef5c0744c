#pragma once
// A game scene's frame set against the busy frame (one thread, bilinear) in
// one run, as the frame benchmarks judge a scene: the busy frame's median is
// taken before the scene is made and again once it is gone, and the scene's
// median over the mean of the two, so that a machine whose speed drifts while
// the scene is flown to moves both alike. The scene's reach() gives "" or why
// the scene was not reached, its milliseconds() the median of its frames.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BusyFrame.h"

// How a bench names its scene and states its bound.
struct SceneBound {
  const char* scene;    // "wave 0 busiest frame": the line's opening words
  const char* counter;  // "wave_ms": the scene's counter
  const char* rule;     // "at most" or "below"
  double bound;
};

// The scene's time over the busy frame's, with the counters and the line of
// figures; extra(scene) adds the bench's own counters while the scene is in
// play. 0, the benchmark skipped with the reason, when the scene was not
// reached.
template <class Scene, class Extra>
double sceneOverBusyFrame(benchmark::State& state, int runs, const SceneBound& b, Extra extra) {
  const auto busyFrame = [runs] {
    BusyFrame frame(kBusy, true, 1);
    return frameMilliseconds(frame, runs);
  };
  const double before = busyFrame();
  double ms = 0.0;
  {
    Scene scene;
    const std::string failure = scene.reach();
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      return 0.0;
    }
    ms = scene.milliseconds();
    extra(scene);
  }
  const double after = busyFrame();
  const double busy = (before + after) / 2.0;
  const double ratio = ms / busy;
  state.counters[b.counter] = ms;
  state.counters["busy_ms"] = busy;
  state.counters["busy_before_ms"] = before;
  state.counters["busy_after_ms"] = after;
  state.counters["x_busy"] = ratio;
  std::printf("%s %.2f ms, busy frame %.2f ms (%.2f before, %.2f after): %.2f of it (%s %.2f)\n", b.scene, ms, busy,
              before, after, ratio, b.rule, b.bound);
  return ratio;
}
