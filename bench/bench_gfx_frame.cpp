// A busy frame drawn through the engine's own path: the engine object's
// graphics service on the software drawing device (a 1280 x 768 back buffer
// showing the 800 x 480 logical screen), its frame steps and render states,
// the default camera, textures and vertex buffers. Four full-screen textured
// layers (the first without alpha, so drawn unblended; two of the others
// tinted) and 2,000 alpha-blended 32 x 32 pixel sprites, each with its own
// world transform and tint. Reported per frame (the median frame), as a
// ratio to the frame's clear alone on one thread and, drawn on more threads,
// as a ratio to the same frame on one thread, each baseline measured in the
// same run; also drawn by the portable code, in parts, and by each vector
// kernel set. A wave-like frame at 1920 x 1080 (four layers, 3,000 sprites,
// 200 of them turned, 40 % tinted) the same way.
//
// The busy frame once more while a process on every core counts as fast as it
// can (BM_BusyFrameLoaded): the device's own thread count against one thread,
// in turns in the same run, under the same load.
//
// The threads a device draws on follow ZK5_DRAW_THREADS when it is made: the
// argument "threads" sets it, 0 leaves the device's own choice (the
// processor's cores, at most 8).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchCatalogue.h"
#include "BenchEngine.h"
#include "BusyFrame.h"
#include "CoreLoad.h"
#include "base/LogicalScreen.h"
#include "base/StringUtils.h"
#include "engine/Qel.h"
#include "gfx/Camera.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/QelGraphics.h"
#include "gfx/Texture.h"
#include "gfx/VertexBuffer.h"
#include "plat/Gfx.h"

namespace bench_gfx_frame {

namespace {

// The frame on the threads of the argument against its baselines: the same
// frame on one thread and its clear. The two frames are drawn in turns of a
// few frames each, a device made for each turn, so that a slow spell of a
// busy machine falls on both; each figure is the median frame of its side
// (x_single_fastest the ratio of the fastest frames), and the benchmark's
// time the median frame on the threads.
constexpr int kTurnFrames = 10;
// Frames drawn before a turn's timed ones: a device of its own thread count
// first tries drawing on its threads and at once, and the timed frames are
// those it draws once it has chosen.
constexpr int kWarmFrames = 8;

// A device made for a turn, warmed up, then `frames` frames timed.
void turnOf(const FrameKind& kind, bool bilinear, int threads, int frames, StepTimes& times) {
  BusyFrame frame(kind, bilinear, threads);
  for (int i = 0; i < kWarmFrames; ++i) frame.draw();
  for (int i = 0; i < frames; ++i) times.time([&] { frame.draw(); });
}

void frameOnThreads(benchmark::State& state, const FrameKind& kind) {
  const bool bilinear = state.range(0) != 0;
  double clear = 0;
  StepTimes single, threaded;
  auto turn = [&](int threads, StepTimes& times) { turnOf(kind, bilinear, threads, kTurnFrames, times); };
  for (auto _ : state) {
    {
      BusyFrame one(kind, bilinear, 1);
      if (clear == 0) clear = clearMilliseconds(one);
    }
    turn(1, single);
    turn(int(state.range(1)), threaded);
    state.SetIterationTime(threaded.median() / 1000.0);
  }
  const double ms = threaded.median(), one = single.median();
  state.counters["frame_ms"] = ms;
  state.counters["clear_ms"] = clear;
  state.counters["x_clear"] = ms / clear;
  state.counters["single_ms"] = one;
  state.counters["x_single"] = ms / one;
  state.counters["x_single_fastest"] = threaded.fastest() / single.fastest();
}

void BM_ClearBaseline(benchmark::State& state) {
  BusyFrame frame(kBusy, false, int(state.range(0)));
  for (auto _ : state) frame.clear();
}
ZK5_BENCHMARK(BM_ClearBaseline)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_BusyFrame(benchmark::State& state) { frameOnThreads(state, kBusy); }
ZK5_BENCHMARK(BM_BusyFrame)
    ->ArgNames({"bilinear", "threads"})
    ->ArgsProduct({{1, 0}, {1, 2, 4, 0}})
    ->UseManualTime()
    ->Iterations(12)
    ->Unit(benchmark::kMillisecond);

void BM_WaveFrame(benchmark::State& state) { frameOnThreads(state, kWave); }
ZK5_BENCHMARK(BM_WaveFrame)
    ->ArgNames({"bilinear", "threads"})
    ->ArgsProduct({{1, 0}, {1, 4, 0}})
    ->UseManualTime()
    ->Iterations(12)
    ->Unit(benchmark::kMillisecond);

// The busy frame on the device's own thread count and on one thread while
// every core is loaded, in longer turns than the quiet case's, so that the
// device also tries again the way it did not choose; the load lasts for the
// case and at most a minute. load_processes and load_count tell how much load there was.
void BM_BusyFrameLoaded(benchmark::State& state) {
  const bool bilinear = state.range(0) != 0;
  constexpr int kLoadedTurnFrames = 150;
  StepTimes single, own;
  CoreLoad load(60.0);
  auto turn = [&](int threads, StepTimes& times) { turnOf(kBusy, bilinear, threads, kLoadedTurnFrames, times); };
  for (auto _ : state) {
    turn(1, single);
    turn(0, own);
    state.SetIterationTime(own.median() / 1000.0);
  }
  state.counters["load_processes"] = double(load.processes());
  state.counters["load_count"] = double(load.stop());
  const double ms = own.median(), one = single.median();
  state.counters["frame_ms"] = ms;
  state.counters["single_ms"] = one;
  state.counters["x_single"] = ms / one;
}
ZK5_BENCHMARK(BM_BusyFrameLoaded)
    ->ArgName("bilinear")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

// The same frame drawn by the portable code on one thread, as on processors
// without AVX2.
void BM_BusyFramePortable(benchmark::State& state) {
  BusyFrame frame(kBusy, state.range(0) != 0);
  plat::gfxTestUseRasteriserKernels("portable");
  for (auto _ : state) frame.draw();
  plat::gfxTestUseRasteriserKernels("");
}
ZK5_BENCHMARK(BM_BusyFramePortable)->ArgName("bilinear")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Where a frame's time goes on one thread: the four layers alone, the sprites alone.
void BM_FramePart(benchmark::State& state) {
  BusyFrame frame(kBusy, state.range(0) != 0);
  const int parts = int(state.range(1));
  for (auto _ : state) frame.draw(parts);
}
ZK5_BENCHMARK(BM_FramePart)->ArgNames({"bilinear", "part"})->ArgsProduct({{1, 0}, {1, 2}})->Unit(benchmark::kMillisecond);

// The frame on one thread drawn by each vector kernel set the processor runs,
// so that the sets are compared in one run: BM_FrameKernels/<set>/bilinear:1/
// part:3, part 1 the layers alone, 2 the sprites alone, 3 both. frame_ms is
// the median frame.
void frameWithKernels(benchmark::State& state, const std::string& set, bool bilinear, int parts) {
  BusyFrame frame(kBusy, bilinear);
  plat::gfxTestUseRasteriserKernels(set);
  frame.draw(parts);
  StepTimes t;
  for (auto _ : state) t.time([&] { frame.draw(parts); });
  plat::gfxTestUseRasteriserKernels("");
  state.counters["frame_ms"] = t.median();
}

[[maybe_unused]] const bool kKernelSetsRegistered = [] {
  for (const std::string& set : plat::gfxTestRasteriserKernels()) {
    if (set == "portable") continue;
    for (const int bilinear : {1, 0}) {
      for (const int parts : {3, 1, 2}) {
        const std::string name =
            "BM_FrameKernels/" + set + "/bilinear:" + std::to_string(bilinear) + "/part:" + std::to_string(parts);
        benchmark::RegisterBenchmark(name.c_str(), frameWithKernels, set, bilinear != 0, parts)
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  return true;
}();

} // namespace

}  // namespace bench_gfx_frame
