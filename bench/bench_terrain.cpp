// The terrain strip's bounce test, EditorTerrain::collidePoint, on a strip of
// 65,536 points against one of 256, asked the same points of their strips
// (the same fractions of their widths, inside the strip and around it,
// moving every way), in the same run. The test looks up one column, so the
// long strip may cost at most 1.5 times the short one per query; the program
// fails (non-zero exit) above that.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "BenchCatalogue.h"
#include "editor/EditorTerrain.h"

namespace bench_terrain {

namespace {

constexpr double kMostTimesShort = 1.5;
constexpr int32_t kSegmentWidth = 16;
constexpr int kQueries = 4096;

// Seconds per query of each strip; 0 before it ran.
double g_shortQuery = 0.0, g_longQuery = 0.0;

struct Query {
  V3 point, velocity;
};

class StripQueries {
 public:
  explicit StripQueries(int32_t points) {
    strip_.local_resizeTerrain(points, kSegmentWidth);
    // Hills of the same shape on both strips, written straight into the
    // arrays (one height change recomputes the whole strip's extent).
    for (int32_t i = 0; i < points; ++i) {
      const float a = float(i) / float(points - 1) * 6.2831855f;
      strip_.heights[0][size_t(i)] = 200.0f + 100.0f * std::sin(a * 7.0f);
      strip_.heights[1][size_t(i)] = -100.0f + 50.0f * std::cos(a * 5.0f);
    }
    for (int32_t i = 0; i < points; ++i) strip_.computeNormal(i);
    // A fixed sequence of fractions and heights, the same for every strip.
    uint32_t seed = 12345u;
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return float(seed >> 8) / float(1u << 24);
    };
    queries_.reserve(kQueries);
    for (int k = 0; k < kQueries; ++k) {
      const float x = (next() - 0.5f) * 1.02f * strip_.totalWidth;
      const float y = -160.0f + 480.0f * next();
      const float vx = next() - 0.5f, vy = next() - 0.5f;
      queries_.push_back(Query{V3(x, y, 0.0f), V3(vx, vy, 0.0f)});
    }
  }

  int run() {
    int hits = 0;
    for (const Query& q : queries_) {
      V3 v = q.velocity;
      hits += strip_.collidePoint(q.point, v) ? 1 : 0;
      benchmark::DoNotOptimize(v);
    }
    return hits;
  }

 private:
  EditorTerrain strip_;
  std::vector<Query> queries_;
};

void queries(benchmark::State& state, int32_t points, double& perQuery) {
  StripQueries scene(points);
  int64_t asked = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene.run());
    asked += kQueries;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  perQuery = asked > 0 ? seconds / double(asked) : 0.0;
  state.SetItemsProcessed(asked);
}

void BM_CollidePoint256Points(benchmark::State& state) { queries(state, 256, g_shortQuery); }
ZK5_BENCHMARK(BM_CollidePoint256Points);

void BM_CollidePoint65536Points(benchmark::State& state) { queries(state, 65536, g_longQuery); }
ZK5_BENCHMARK(BM_CollidePoint65536Points);

} // namespace

ZK5_BENCH_VERDICT([] {
  if (g_shortQuery <= 0.0 || g_longQuery <= 0.0) {
    std::printf("terrain strip: both strips must run for the verdict\n");
    return 1;
  }
  const double ratio = g_longQuery / g_shortQuery;
  std::printf("terrain strip: collidePoint on 65536 points %.2f ns, on 256 points %.2f ns, ratio %.2f (at most %.1f)\n",
              g_longQuery * 1e9, g_shortQuery * 1e9, ratio, kMostTimesShort);
  return ratio <= kMostTimesShort ? 0 : 1;
});

}  // namespace bench_terrain
