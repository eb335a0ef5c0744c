// Wave 86 in a solo game, ticked on both roles and drawn at 1280 x 768 on one
// thread through the engine's own path (the tests' session harness, every
// sheet of the data folder's manifest painted at its size): the three
// flowers, each with its first full ring of sixteen morblings circling its
// centre Morblet, the whole build of 204 enemies made and waiting behind
// them. Each timed step is one frame of both roles and the client's game
// screen drawn; its median is set against the median of the drawing
// benchmark's busy frame measured in the same run. The program fails
// (non-zero exit) when the step takes more than half the busy frame's time,
// or when the scene was not reached.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchCatalogue.h"
#include "SceneOverBusyFrame.h"
#include "SoloClientFrame.h"
#include "enemies/Morblet.h"
#include "enemies/MorblingEnemy.h"
#include "session/MyRootObject.h"
#include "support/game/ShipsInPlay.h"
#include "support/game/WaveBuild.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"

namespace bench_wave86_frame {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kRuns = 40;
constexpr double kAtMostOfBusyFrame = 0.5;
// Longer than the scene's whole run: a ring that meets the ship leaves it
// in play, and the frames show the flowers rather than its smoke.
constexpr double kShieldSeconds = 600.0;

class FlowersScene : public SoloClientFrame {
 public:
  FlowersScene() : SoloClientFrame(kStep) { h_.start(); }

  std::string reach() {
    if (!runUntilShipsInPlay(h_) || !h_.clientRoot(0)) return "the game did not start";
    h_.asServer([&] {
      if (PlayerInfo* player = h_.serverRoot()->findSoloPlayerInfo()) {
        player->setLives(99);
        if (PlayerShip* ship = player->getShip()) ship->spawnShieldRing(kShieldSeconds);
      }
      h_.serverRoot()->getGameController()->setWave(86);
    });
    GameWorld* gc = h_.clientRoot(0)->getGameWorld();
    if (!gc) return "no game on the client";
    // Three full rings and their Morblets; two more seconds to glide in.
    if (!h_.runUntil(
            [&] {
              return WaveBuild::liveIn<MorblingEnemy>(gc->enemyLayer) == 48 &&
                     WaveBuild::liveIn<Morblet>(gc->enemyLayer) == 3;
            },
            int(30.0 / kStep)))
      return "the three flowers' first rings are not out on the client";
    h_.runFrames(int(2.0 / kStep));
    return {};
  }

  double milliseconds() { return steppedFrameMilliseconds(kRuns); }
};

double g_flowers = 0.0;

void BM_FlowersFrame(benchmark::State& state) {
  for (auto _ : state) {
    const SceneBound bound{"wave 86 flowers frame", "flowers_ms", "at most", kAtMostOfBusyFrame};
    g_flowers = sceneOverBusyFrame<FlowersScene>(state, kRuns, bound, [](FlowersScene&) {});
    if (g_flowers == 0.0) return;
  }
}
ZK5_BENCHMARK(BM_FlowersFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

ZK5_BENCH_VERDICT([] { return g_flowers > 0.0 && g_flowers <= kAtMostOfBusyFrame ? 0 : 1; });

}  // namespace bench_wave86_frame
