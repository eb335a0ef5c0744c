// A frame of the last chapter's seventh formation, drawn at 1280 x 768 on one
// thread through the engine's own path: a solo game through the tests'
// session harness at wave 106, the ship left alone (neither firing nor
// steering: under the steering pilot Morblets were lost before the grid was
// whole) until the six sphere ships with their jets and the 27 Morblets have
// flown onto their rippling grid, then two astronauts set beside the grid, swinging and
// bending their parts. The game's generator starts from a fixed seed (the
// engine seeds it from the clock), so that every run plays the same game to
// the same frame: from the clock, some runs lost a Morblet to the ship's crash,
// and others had the ship shot down just before the timed frame, its
// explosion's smoke over the grid and its shake rolling the cameras. Frames
// are timed only once no shake rolls them: the timed frames repeat one frame,
// and one caught mid-shake draws every sprite turned. That frame, the client's
// whole game screen as the session manager draws it, with every sheet of the
// data folder's manifest painted at its size, is drawn again and again; its
// median time is set against the median of the drawing benchmark's busy frame
// (four layers and 2,000 sprites at the same size, bilinear, one thread)
// measured in the same run. The program fails (non-zero exit) when the
// wave's frame takes more than half the busy frame's time, or when the scene
// was not reached.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchCatalogue.h"
#include "BusyFrame.h"
#include "SceneOverBusyFrame.h"
#include "SoloClientFrame.h"
#include "base/GameRandom.h"
#include "enemies/Astronaut5.h"
#include "enemies/Morblet.h"
#include "enemies/Sphereship5.h"
#include "engine/Context.h"
#include "engine/ContextBlender.h"
#include "gfx/BlendCamera.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/WavePilot.h"
#include "world/BackgroundScreen.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/ProfileData.h"

namespace bench_earth_frame {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kRuns = 40;
constexpr double kMostOfBusyFrame = 0.5;
constexpr int32_t kEarthChapter = 11;
constexpr int32_t kWave = 106;
constexpr int kShips = 6, kMorblets = 27, kAstronauts = 2;
// The seed of the game's generator (the session's synchronised one is seeded
// from it as the player joins): a game whose timed frame has no explosion.
constexpr uint32_t kSeed = 20;
// The longest wait for a shake to end (the ship's destruction shakes 1.5 s).
constexpr double kMostShakeWait = 5.0;

template <class T>
int liveIn(QelBase* layer) {
  int n = 0;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* o = it.get<QelBase>();
    if (auto* t = dynamic_cast<T*>(o); t && !t->bDead) ++n;
    n += liveIn<T>(o);
  }
  return n;
}

class EarthFrame : public SoloClientFrame {
 public:
  EarthFrame() : SoloClientFrame(kStep) {
    h_.profile().startChapter = kEarthChapter;
    setGameRandomSeed(kSeed);
    h_.start();
  }

  // Flies to the scene; the failure, or empty once the scene is there.
  std::string reach() {
    if (h_.firstDifference || !h_.clientRoot(0)) return "the game did not start";
    gc_ = h_.clientRoot(0)->getGameWorld();
    GameController* server = h_.serverRoot()->getGameController();
    h_.asServer([&] { server->setWave(kWave); });
    WavePilot pilot(h_);
    pilot.bFire = false;
    const auto glued = [&] {
      return liveIn<Sphereship5>(gc_->enemyLayer) == kShips && liveIn<Morblet>(gc_->enemyLayer) == kMorblets;
    };
    const auto inPlace = [&] { return server->wave == kWave && glued(); };
    for (int frame = 0; frame < 60 * 60 && !inPlace(); ++frame) h_.frame();
    if (!inPlace()) return "the formation did not fly in";
    // Settled on the knots: the last row's entry and glue are over.
    pilot.flyUntil([] { return false; }, int(4.0 / kStep));
    h_.asServer([&] {
      for (int i = 0; i < kAstronauts; ++i) {
        auto* astronaut = new Astronaut5();
        h_.serverRole().registerObject(astronaut);
        astronaut->construct();
        astronaut->navigator->setPosition(V3(i == 0 ? -250.0f : 250.0f, 40.0f, 0.0f), 0.0f, nullptr);
        astronaut->sendNetPostReplicate();
        astronaut->sendNetPostReplicateLate();
        server->enemyLayer->sendAddChild(astronaut);
      }
    });
    pilot.flyUntil([] { return false; }, int(1.0 / kStep));
    if (!pilot.flyUntil([&] { return !shaking(); }, int(kMostShakeWait / kStep))) return "the screen kept shaking";
    if (!glued() || liveIn<Astronaut5>(gc_->enemyLayer) != kAstronauts) return "the scene did not last";
    return {};
  }

  // Whether a shake still rolls the background's or the playfield's camera.
  bool shaking() const {
    const Context* screens[] = {gc_->contextBackground, gc_->contextPlayfield};
    for (const Context* screen : screens) {
      const auto* camera = screen ? dynamic_cast<const BlendCamera*>(screen->camera) : nullptr;
      if (camera && camera->shakeDuration > camera->shakeTime) return true;
    }
    return false;
  }

  double milliseconds() {
    return medianMilliseconds(kRuns, [&] { drawClient(); });
  }

  GameWorld& controller() { return *gc_; }

 private:
  GameWorld* gc_ = nullptr;
};

double g_ratio = 0.0;

void BM_EarthFormationFrame(benchmark::State& state) {
  for (auto _ : state) {
    const SceneBound bound{"wave 106 frame", "wave_ms", "at most", kMostOfBusyFrame};
    g_ratio = sceneOverBusyFrame<EarthFrame>(state, kRuns, bound, [&](EarthFrame& wave) {
      GameWorld& gc = wave.controller();
      state.counters["ships"] = liveIn<Sphereship5>(gc.enemyLayer);
      state.counters["morblets"] = liveIn<Morblet>(gc.enemyLayer);
      state.counters["astronauts"] = liveIn<Astronaut5>(gc.enemyLayer);
    });
    if (g_ratio == 0.0) return;
  }
}
ZK5_BENCHMARK(BM_EarthFormationFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

ZK5_BENCH_VERDICT([] { return g_ratio > 0.0 && g_ratio <= kMostOfBusyFrame ? 0 : 1; });

}  // namespace bench_earth_frame
