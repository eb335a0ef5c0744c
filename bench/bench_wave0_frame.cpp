// The busiest frame of the first wave, drawn at 1280 x 768 on one thread
// through the engine's own path: a solo game through the tests' session
// harness, the scripted pilot flying until the third formation (4 x 4) is on
// its grid, then the ship at power level 10 firing its volleys into it until
// a dead enemy's food falls and its smoke hangs where it died. That frame,
// the client's whole game screen as the session manager draws it, with every
// sheet of the data folder's manifest painted at its size, is drawn again
// and again; its median time is set against the median of the drawing
// benchmark's busy frame (four layers and 2,000 sprites at the same size,
// bilinear, one thread) measured in the same run. The program fails (non-zero exit) when the wave's frame takes
// more than half the busy frame's time, or when the scene was not reached.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "BenchCatalogue.h"
#include "BusyFrame.h"
#include "SceneOverBusyFrame.h"
#include "SoloClientFrame.h"
#include "base/Format.h"
#include "base/UString.h"
#include "engine/ResourceManager.h"
#include "gfx/Quad.h"
#include "object/ChildIterator.h"
#include "pickups/CollectibleFood.h"
#include "session/MyRootObject.h"
#include "session/SessionClient.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WavePilot.h"
#include "enemies/FormationGrid.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"
#include "world/ProfileData.h"

namespace bench_wave0_frame {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kRuns = 40;
constexpr double kMostOfBusyFrame = 0.5;

int childCount(QelBase* layer) {
  int n = 0;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) ++n;
  return n;
}

int foodCount(QelBase* layer) {
  int n = 0;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    n += dynamic_cast<CollectibleFood*>(it.get<QelBase>()) != nullptr;
  return n;
}

// A grid of the controller's with n knots a side, or none.
const FormationGrid* gridOf(QelBase* parent, int32_t n) {
  for (ChildIterator it(parent, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* object = it.get<QelBase>();
    if (auto* grid = dynamic_cast<const FormationGrid*>(object); grid && grid->knotsX == n) return grid;
    if (const FormationGrid* inner = gridOf(object, n)) return inner;
  }
  return nullptr;
}

// The first wave's busiest frame on the client of a solo game.
class WaveZeroFrame : public SoloClientFrame {
 public:
  WaveZeroFrame() : SoloClientFrame(kStep) {
    h_.profile().startChapter = 1;
    h_.start();
  }

  // Flies to the scene; the failure, or empty once the scene is there.
  std::string reach() {
    if (h_.firstDifference || !h_.clientRoot(0)) return "the game did not start";
    gc_ = h_.clientRoot(0)->getGameWorld();
    WavePilot pilot(h_);
    if (!pilot.flyUntil([&] { return gridOf(gc_->enemyLayer, 4) != nullptr; }, 5 * 60 * 60))
      return "the third formation did not come";
    // The fire held back until the sixteen have flown in and settled on their knots.
    pilot.bFire = false;
    if (!pilot.flyUntil([&] { return WavePilot::enemiesInPlay(*gc_).size() == 16; }, 10 * 60))
      return "the third formation did not fly in";
    h_.runFrames(int(2.5 / kStep));
    h_.asServer([&] {
      PlayerInfo* record = h_.serverRoot()->findPlayerInfoByHost(h_.clientRole(0).hostUID);
      PlayerObject* ship = record ? PlayerObject::of(record) : nullptr;
      if (ship) ship->setWeapon(ship->getWeaponType(), 10);
    });
    pilot.bFire = true;
    const bool bScene = pilot.flyUntil(
        [&] {
          return foodCount(gc_->dropLayer) > 0 && childCount(gc_->effectLayer) > 0 &&
                 childCount(gc_->playerBulletLayer) >= 14 && WavePilot::enemiesInPlay(*gc_).size() >= 12;
        },
        10 * 60);
    if (!bScene) return "no food fell from the third formation under level-10 fire";
    return {};
  }

  double milliseconds() {
    return medianMilliseconds(kRuns, [&] { drawClient(); });
  }

  GameWorld& controller() { return *gc_; }

 private:
  GameWorld* gc_ = nullptr;
};

// The last run's frame time over the busy frame's; 0 when the scene was not reached.
double g_ratio = 0.0;

void BM_WaveZeroBusiestFrame(benchmark::State& state) {
  for (auto _ : state) {
    const SceneBound bound{"wave 0 busiest frame", "wave_ms", "at most", kMostOfBusyFrame};
    g_ratio = sceneOverBusyFrame<WaveZeroFrame>(state, kRuns, bound, [&](WaveZeroFrame& wave) {
      GameWorld& gc = wave.controller();
      state.counters["enemies"] = double(WavePilot::enemiesInPlay(gc).size());
      state.counters["shots"] = childCount(gc.playerBulletLayer);
      state.counters["food"] = foodCount(gc.dropLayer);
      state.counters["effects"] = childCount(gc.effectLayer);
    });
    if (g_ratio == 0.0) return;
  }
}
ZK5_BENCHMARK(BM_WaveZeroBusiestFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

ZK5_BENCH_VERDICT([] { return g_ratio > 0.0 && g_ratio <= kMostOfBusyFrame ? 0 : 1; });

}  // namespace bench_wave0_frame
