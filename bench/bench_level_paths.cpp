// A level path of 64 segments evaluated at 100,000 distances along it, as
// the level items and the objects laid along a path do, against the in-game
// path built from it (buildBezierPath) evaluated at the same distances in
// the same run as the baseline. The level path must stay within twice the
// in-game path's time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "BenchEngine.h"
#include "BenchCatalogue.h"
#include "editor/EditorBezierPath.h"
#include "nav/BezierPath.h"

namespace bench_level_paths {

namespace {

constexpr int kSegments = 64;
constexpr int kDistances = 100000;
constexpr double kMostOfBaseline = 2.0;

double g_ratio = 0.0;

// The path's transform needs an engine. It is made after the path: the
// benchmark's engine names no editor skins.
BenchEngine& engine() {
  static BenchEngine e(320, 240);
  return e;
}

// A winding path of 64 segments.
void buildWinding(EditorBezierPath& path) {
  for (int i = 0; i <= kSegments; ++i)
    path.appendVertex(V3(float(i) * 40.0f, 120.0f * std::sin(float(i) * 0.7f), 0.0f));
  engine();
  path.refresh();
}

template <class F>
double secondsOf(F&& evaluateAll) {
  const auto start = std::chrono::steady_clock::now();
  evaluateAll();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LevelPathAgainstInGamePath(benchmark::State& state) {
  EditorBezierPath item;
  buildWinding(item);
  BezierPath inGame;
  int32_t sequence = 0;
  item.buildBezierPath(sequence, &inGame, true);
  const float step = item.totalLength / float(kDistances);
  double levelSeconds = 0.0, inGameSeconds = 0.0;
  for (auto _ : state) {
    inGameSeconds += secondsOf([&] {
      V3 out;
      for (int i = 0; i < kDistances; ++i) {
        inGame.evaluate(&out, nullptr, float(i) * step, false, false);
        benchmark::DoNotOptimize(out.x);
      }
    });
    levelSeconds += secondsOf([&] {
      V3 out;
      for (int i = 0; i < kDistances; ++i) {
        item.evaluate(&out, nullptr, false, false, float(i) * step);
        benchmark::DoNotOptimize(out.x);
      }
    });
  }
  g_ratio = inGameSeconds > 0.0 ? levelSeconds / inGameSeconds : 0.0;
  state.counters["x_in_game_path"] = g_ratio;
  std::printf("level path %.2f ms, in-game path %.2f ms per 100,000 distances: %.2f of it (at most %.2f)\n",
              levelSeconds * 1000.0 / double(state.iterations()), inGameSeconds * 1000.0 / double(state.iterations()),
              g_ratio, kMostOfBaseline);
}
ZK5_BENCHMARK(BM_LevelPathAgainstInGamePath)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

ZK5_BENCH_VERDICT([] { return g_ratio > 0.0 && g_ratio <= kMostOfBaseline ? 0 : 1; });

}  // namespace bench_level_paths
