// Two formation waves in a solo game, ticked on both roles and drawn at
// 1280 x 768 on one thread through the engine's own path (the tests'
// session harness, every sheet of the data folder's manifest painted at its
// size): wave 95's pulsating grid with every knot manned and its twelve
// bombs, and wave 43's five beam saucers firing their salvo over their lanes
// of wobbling groups, the ship shielded. Each timed step is one frame of both roles and the
// client's game screen drawn; its median is set against the median of the
// drawing benchmark's busy frame measured in the same run. The program
// fails (non-zero exit) when either step takes more than half the busy
// frame's time, or when a scene was not reached.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchCatalogue.h"
#include "SceneOverBusyFrame.h"
#include "SoloWaveScene.h"
#include "bullets/BulletTaper.h"
#include "enemies/Bomb.h"
#include "enemies/Morblet.h"
#include "enemies/UfoSaucerBeam.h"
#include "world/GameWorld.h"

namespace bench_ripple_frame {

namespace {

constexpr int kRuns = benchscene::kSceneRuns;
constexpr double kAtMostOfBusyFrame = 0.5;

using benchscene::liveIn;
using benchscene::WaveScene;

// Wave 95: the 110 Morblet knots manned on their rippling grid, the twelve
// bombs (four at a time) on the corners.
class RippleScene : public WaveScene<95> {
 public:
  std::string reach() {
    return reachWave(
        [](GameWorld& gc) { return liveIn<Morblet>(gc.enemyLayer) == 110 && liveIn<Bomb>(gc.enemyLayer) == 4; },
        "the grid is not manned on the client");
  }
};

// Wave 43: the five saucers in their row and the salvo's first beam on the
// client's screen; the timed frames follow the salvo as the beams come on
// by turns. The ship parked at the centre is shielded: a beam over it would
// destroy it, and its smoke trails (puffs of two to four smoke frames, 13.6
// ms a frame) would be timed in place of the beams (0.4 ms).
class BeamScene : public WaveScene<43, true> {
 public:
  std::string reach() {
    return reachWave(
        [](GameWorld& gc) {
          return liveIn<UfoSaucerBeam>(gc.enemyLayer) == 5 && liveIn<BulletTaper>(gc.enemyBulletLayer) > 0;
        },
        "the saucers' beams are not on the client's screen");
  }
  // The frames' median; the beams on the client are counted in each frame.
  double milliseconds() {
    GameWorld* gc = h_.clientRoot(0)->getGameWorld();
    return medianMilliseconds(kRuns, [&] {
      h_.runFrames(1);
      beamFrames += liveIn<BulletTaper>(gc->enemyBulletLayer);
      ++frames;
      drawClient();
    });
  }
  double beamsPerFrame() const { return frames > 0 ? double(beamFrames) / double(frames) : 0.0; }
  int beamFrames = 0;
  int frames = 0;
};

double g_ripple = 0.0, g_beams = 0.0;

void BM_RippleFrame(benchmark::State& state) {
  for (auto _ : state) {
    const SceneBound bound{"pulsating grid frame", "ripple_ms", "at most", kAtMostOfBusyFrame};
    g_ripple = sceneOverBusyFrame<RippleScene>(state, kRuns, bound, [](RippleScene&) {});
    if (g_ripple == 0.0) return;
  }
}
ZK5_BENCHMARK(BM_RippleFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_BeamSaucersFrame(benchmark::State& state) {
  for (auto _ : state) {
    const SceneBound bound{"beam saucers frame", "beams_ms", "at most", kAtMostOfBusyFrame};
    g_beams = sceneOverBusyFrame<BeamScene>(state, kRuns, bound, [&](BeamScene& scene) {
      state.counters["beams_per_frame"] = scene.beamsPerFrame();
      std::printf("beams on the screen: %.2f a frame\n", scene.beamsPerFrame());
    });
    if (g_beams == 0.0) return;
  }
}
ZK5_BENCHMARK(BM_BeamSaucersFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

ZK5_BENCH_VERDICT([] {
  const auto within = [](double r) { return r > 0.0 && r <= kAtMostOfBusyFrame; };
  return within(g_ripple) && within(g_beams) ? 0 : 1;
});

}  // namespace bench_ripple_frame
