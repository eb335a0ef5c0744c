// The formation grid's knots, rebuilt as every peer does each frame: a 32 x 4
// ring with wave and ripple, and a 13 x 3 strip along its squeeze command's
// path, against the plain 32 x 4 flat layout as the baseline. Both must stay
// far below a 60 Hz frame (under 0.5 %, 83 microseconds).
#include <benchmark/benchmark.h>

#include "BenchCatalogue.h"
#include "BenchEngine.h"
#include "gfx/MeshSkin.h"
#include "enemies/FormationGrid.h"
#include "nav/NavGotoBezierSqueeze.h"
#include "nav/Navigator.h"

namespace bench_formation_grid {

namespace {

// The grids are drawable objects: they need an engine.
BenchEngine& engine() {
  static BenchEngine e(320, 240);
  return e;
}

void BM_FlatGridBaseline(benchmark::State& state) {
  engine();
  FormationGrid grid;
  grid.setGridSize(32, 4, 600.0f, 120.0f);
  for (auto _ : state) {
    grid.updateKnots();
    benchmark::DoNotOptimize(grid.meshSkin->knots[0].x);
  }
}
ZK5_BENCHMARK(BM_FlatGridBaseline);

void BM_RingWithWaveAndRipple(benchmark::State& state) {
  engine();
  FormationGrid grid;
  grid.setGridSize(32, 4, 600.0f, 120.0f);
  grid.setRadialGrid(120.0f, 260.0f);
  grid.setWaveEffect(0.3f, 12.0f, 6.2831855f, 3.1415927f, 2.0, {1, 1}, {0.5f, 1}, {1, 0.5f}, {0.25f, 0.25f});
  grid.setRippleEffect(V3(20.0f, 0.0f, 0.0f), 0.0f, 10.0f, 60.0f, 500.0f, true, 3.1415927);
  float phase = 0.0f;
  for (auto _ : state) {
    // A new phase each time, as the tick gives it.
    phase += 0.01f;
    grid.postEffectWaveLocal_phase = grid.postEffectRippleLocal_phase = phase;
    grid.updateKnots();
    benchmark::DoNotOptimize(grid.meshSkin->knots[0].x);
  }
}
ZK5_BENCHMARK(BM_RingWithWaveAndRipple);

void BM_StripAlongAPath(benchmark::State& state) {
  engine();
  Navigator nav;
  auto* command = new NavGotoBezierSqueeze();
  command->path.addSegment(V3(-400, -200, 0), V3(300, 0, 0));
  command->path.addSegment(V3(0, 100, 0), V3(200, 200, 0));
  command->path.addSegment(V3(400, -100, 0), V3(0, -300, 0));
  command->curveEasing = 3;
  command->offCenterInterpolation = 1;
  command->offCenterStart = -0.5f;
  command->offCenterStop = 0.5f;
  command->squeezeInterpolation = 2;
  command->squeezeStart = 1.0f;
  command->squeezeStop = 0.5f;
  nav.addChild(command);
  FormationGrid grid;
  grid.navigator = &nav;
  grid.setGridSize(13, 3, 360.0f, 80.0f);
  float progress = 0.0f;
  for (auto _ : state) {
    progress = progress >= 1.0f ? 0.0f : progress + 0.001f;
    command->progress = progress;
    grid.updateKnots();
    benchmark::DoNotOptimize(grid.meshSkin->knots[0].x);
  }
  grid.navigator = nullptr;
}
ZK5_BENCHMARK(BM_StripAlongAPath);

}  // namespace

}  // namespace bench_formation_grid
