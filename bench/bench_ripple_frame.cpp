// Two formation waves in a solo game, ticked on both roles and drawn at
// 1280 x 768 on one thread through the engine's own path (the tests'
// session harness, every sheet of the data folder's manifest painted at its
// size): wave 95's pulsating grid with every knot manned and its twelve
// bombs, and wave 43's five beam saucers firing over their lanes of
// wobbling groups. Each timed step is one frame of both roles and the
// client's game screen drawn; its median is set against the median of the
// drawing benchmark's busy frame measured in the same run. The program
// fails (non-zero exit) when either step takes more than half the busy
// frame's time, or when a scene was not reached.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "BenchCatalogue.h"
#include "SceneOverBusyFrame.h"
#include "SoloClientFrame.h"
#include "bullets/BulletTaper.h"
#include "enemies/Bomb.h"
#include "enemies/Morblet.h"
#include "enemies/UfoSaucerBeam.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/ShipsInPlay.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"

namespace bench_ripple_frame {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kRuns = 40;
constexpr double kAtMostOfBusyFrame = 0.5;

// The live objects of class T under a layer, members of groups and
// generators in play included.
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

// A solo game set on one wave, run until the client shows what reached()
// asks of its world.
template <int32_t kWave>
class WaveScene : public SoloClientFrame {
 public:
  WaveScene() : SoloClientFrame(kStep) { h_.start(); }

  std::string reachWave(const std::function<bool(GameWorld&)>& reached, const char* missing) {
    if (!runUntilShipsInPlay(h_) || !h_.clientRoot(0)) return "the game did not start";
    h_.asServer([&] {
      if (PlayerInfo* player = h_.serverRoot()->findSoloPlayerInfo()) player->setLives(99);
      h_.serverRoot()->getGameController()->setWave(kWave);
    });
    GameWorld* gc = h_.clientRoot(0)->getGameWorld();
    if (!gc) return "no game on the client";
    if (!h_.runUntil([&] { return reached(*gc); }, int(60.0 / kStep))) return missing;
    return {};
  }

  double milliseconds() { return steppedFrameMilliseconds(kRuns); }
};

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

// Wave 43: all five saucers have fired their beams, and beams are on the
// screen.
class BeamScene : public WaveScene<43> {
 public:
  std::string reach() {
    int beams = 0;
    return reachWave(
        [&](GameWorld& gc) {
          const int now = liveIn<BulletTaper>(gc.enemyBulletLayer);
          if (now > 0 && beams == 0) firstBeamFrame = h_.frames;
          beams = now;
          return liveIn<UfoSaucerBeam>(gc.enemyLayer) == 5 && now >= 2 && h_.frames > firstBeamFrame + int(1.0 / kStep);
        },
        "the saucers' beams are not on the client's screen");
  }
  int firstBeamFrame = 1 << 30;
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
    g_beams = sceneOverBusyFrame<BeamScene>(state, kRuns, bound, [](BeamScene&) {});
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
