// The swept point test of hit spheres: 100,000 tests an iteration (1,000
// spheres, half of them resting and half moved up to three diameters this
// frame, against 100 points), against the same pairs tested at the current
// centre alone as the baseline.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "BenchCatalogue.h"
#include "base/V3.h"
#include "world/HitSphere.h"

namespace bench_hitsphere {

namespace {

constexpr int kSpheres = 1000;
constexpr int kPoints = 100;
constexpr float kExtraRadius = 4.0f;

struct Scene {
  Scene() {
    // The fixed seed repeats the same draws on every run with a given standard library. Every
    // value comes from this one generator, so an added or reordered draw changes all that follow.
    std::mt19937 random(20261215u);
    std::uniform_real_distribution<float> x(-400.0f, 400.0f), y(-240.0f, 240.0f), r(8.0f, 32.0f),
        unit(0.0f, 1.0f), turn(0.0f, 6.2831853f);
    for (int i = 0; i < kSpheres; ++i) {
      auto s = std::make_unique<HitSphere>();
      s->center = V3{x(random), y(random), 0.0f};
      s->radius = r(random);
      s->previousCenter = s->center;
      // Odd indices move, 500 of the 1,000; the even ones keep both centres equal, a sweep of no
      // length.
      if (i % 2 == 1) {
        // A radius of 10 and a draw of 0.5 give 30 units, one and a half diameters.
        const float moved = 3.0f * 2.0f * s->radius * unit(random);
        const float a = turn(random);
        s->previousCenter = s->center + V3{std::cos(a), std::sin(a), 0.0f} * moved;
      }
      spheres.push_back(std::move(s));
    }
    for (int i = 0; i < kPoints; ++i) points.push_back(V3{x(random), y(random), 0.0f});
  }
  std::vector<std::unique_ptr<HitSphere>> spheres;
  std::vector<V3> points;
};

Scene& scene() {
  // Built on the first call, which each benchmark makes ahead of its timed loop, then shared, so
  // both test identical pairs.
  static Scene s;
  return s;
}

void BM_CentreOnlyBaseline(benchmark::State& state) {
  const Scene& s = scene();
  for (auto _ : state) {
    int hits = 0;
    for (const auto& sphere : s.spheres)
      for (const V3& p : s.points) {
        const float reach = sphere->radius + kExtraRadius;
        // Squares are compared to spare a square root; a point exactly at the reach does not
        // count.
        hits += reach * reach > lengthSquared(p - sphere->center);
      }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kSpheres * kPoints);
}
ZK5_BENCHMARK(BM_CentreOnlyBaseline)->Unit(benchmark::kMicrosecond);

void BM_SweepContains100k(benchmark::State& state) {
  const Scene& s = scene();
  for (auto _ : state) {
    int hits = 0;
    for (const auto& sphere : s.spheres)
      for (const V3& p : s.points) hits += sphere->sweepContains(p, kExtraRadius);
    // Uses the count, so that the compiler cannot drop the tests as dead code.
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kSpheres * kPoints);
}
ZK5_BENCHMARK(BM_SweepContains100k)->Unit(benchmark::kMicrosecond);

} // namespace

}  // namespace bench_hitsphere
