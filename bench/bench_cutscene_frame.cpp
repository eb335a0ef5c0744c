// Cutscene frames (tick and draw) headless at 1280 x 768 over the data that
// the build writes beside the program: the fourth intro 14 s in, where its
// feathers (from a seeded game generator) cover the sun, and the arrival at
// Earth 36 s in, its fleet and some 300 creature puppets on the screen, the
// fan on Earth 35 s in among the fleet under the darkened sun, and the
// villain's explosion 3.5 s in. Each is set against the busy frame in the
// same run: a cutscene may take at most half of it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchCatalogue.h"
#include "LoadedGameScreens.h"
#include "SceneOverBusyFrame.h"
#include "base/GameRandom.h"
#include "cutscenes/CutsceneIntro4.h"
#include "cutscenes/CutscenePlanetEarthArrive.h"
#include "cutscenes/CutscenePlanetEarthDone1.h"
#include "cutscenes/CutsceneWin1.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "gfx/QelGraphics.h"
#include "plat/Gfx.h"
#include "session/Loader.h"
#include "session/MyGlobal.h"

namespace bench_cutscene_frame {

namespace {

constexpr double kMostOfBusy = 0.5;
constexpr int kFrames = 60;
constexpr double kCutsceneStep = 1.0 / 60.0;

// The two cutscenes measured: what is made, how far it is played, and what
// it must show by then.
struct FourthIntroShown {
  static constexpr double kAt = 14.0;
  static constexpr const char* kName = "fourth intro 14 s in";
  using Kind = CutsceneIntro4;
  static int count(const Kind& c) { return c.featherGroup->getChildCount(); }
};
struct EarthArrivalShown {
  static constexpr double kAt = 36.0;
  static constexpr const char* kName = "Earth arrival 36 s in";
  using Kind = CutscenePlanetEarthArrive;
  static int count(const Kind& c) { return c.puppetGroup->getChildCount(); }
};

struct EarthDoneFanShown {
  static constexpr double kAt = 35.0;
  static constexpr const char* kName = "Earth done fan 35 s in";
  using Kind = CutscenePlanetEarthDone1;
  static int count(const Kind& c) { return c.sceneLayer->getChildCount(); }
};
struct VillainExplosionShown {
  static constexpr double kAt = 3.5;
  static constexpr const char* kName = "villain's explosion 3.5 s in";
  using Kind = CutsceneWin1;
  // The effects of the explosion, beyond the starfield, the sun and the villain.
  static int count(const Kind& c) { return c.sceneLayer->getChildCount() - 3; }
};

template <class Shown>
class CutsceneScene {
 public:
  CutsceneScene() : game_("/tmp/bench_cutscene_frame.XXXXXX", 1280, 768, kCutsceneStep) {
    ContextManager& manager = game_.manager();
    gameRandomSeed = 12345;
    cutscene_ = new typename Shown::Kind();
    manager.addContext(cutscene_);
    for (int k = 0; k < int(Shown::kAt / kCutsceneStep); ++k) tick();
  }
  CutsceneScene(const CutsceneScene&) = delete;
  CutsceneScene& operator=(const CutsceneScene&) = delete;

  std::string reach() const {
    if (!LoadedGameScreens::drawsAt(1280, 768)) return "no 1280 x 768 device";
    if (game_.manager().getTop() != cutscene_) return "the cutscene is not on top";
    return Shown::count(*cutscene_) > 0 ? "" : std::string("nothing shown: ") + Shown::kName;
  }
  int shown() const { return Shown::count(*cutscene_); }
  // The median of kFrames frames.
  double milliseconds() {
    StepTimes t;
    for (int k = 0; k < kFrames; ++k) t.time([&] { frame(); });
    return t.median();
  }

 private:
  void frame() {
    tick();
    game_.draw();
  }
  void tick() { game_.tick(kCutsceneStep); }

  LoadedGameScreens game_;
  typename Shown::Kind* cutscene_ = nullptr;
};

double g_introRatio = 0.0;
double g_earthRatio = 0.0;
double g_fanRatio = 0.0;
double g_explosionRatio = 0.0;

template <class Shown>
double measured(benchmark::State& state, const char* counter) {
  return sceneOverBusyFrame<CutsceneScene<Shown>>(
      state, 30, SceneBound{Shown::kName, "cutscene_ms", "at most", kMostOfBusy},
      [&state, counter](CutsceneScene<Shown>& scene) { state.counters[counter] = scene.shown(); });
}

void BM_CutsceneFrameOverBusyFrame(benchmark::State& state) {
  for (auto _ : state) g_introRatio = measured<FourthIntroShown>(state, "feathers");
}
ZK5_BENCHMARK(BM_CutsceneFrameOverBusyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_EarthArrivalFrameOverBusyFrame(benchmark::State& state) {
  for (auto _ : state) g_earthRatio = measured<EarthArrivalShown>(state, "puppets");
}
ZK5_BENCHMARK(BM_EarthArrivalFrameOverBusyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_EarthDoneFanFrameOverBusyFrame(benchmark::State& state) {
  for (auto _ : state) g_fanRatio = measured<EarthDoneFanShown>(state, "scene_objects");
}
ZK5_BENCHMARK(BM_EarthDoneFanFrameOverBusyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_VillainExplosionFrameOverBusyFrame(benchmark::State& state) {
  for (auto _ : state) g_explosionRatio = measured<VillainExplosionShown>(state, "effects");
}
ZK5_BENCHMARK(BM_VillainExplosionFrameOverBusyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

bool withinBound(double ratio) { return ratio > 0.0 && ratio <= kMostOfBusy; }

}  // namespace

ZK5_BENCH_VERDICT([] {
  return withinBound(g_introRatio) && withinBound(g_earthRatio) && withinBound(g_fanRatio) &&
                 withinBound(g_explosionRatio)
             ? 0
             : 1;
});

}  // namespace bench_cutscene_frame
