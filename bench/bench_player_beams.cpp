// The beam weapons at level 20 held in a solo game over the first chapter's
// first wave, ticked on both roles and drawn at 1280 x 768 on one thread
// through the engine's own path (the tests' session harness, every sheet of
// the data folder's manifest painted at its size): the Lightning Fryer's
// three outlets, then the Positron Stream's crazy beam, each traced at every
// shot, on the wave's enemies when they are in the beams' sectors (the
// player's lives topped up). The ship's
// heat is topped up before each frame, so that the beams stay on. Each timed
// step is one frame of both roles and the client's game screen drawn; its
// median is set against the median of the drawing benchmark's busy frame
// measured in the same run. The program fails (non-zero exit) when either
// step takes more than half the busy frame's time, or when the beams were not
// on or dealt no damage.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchCatalogue.h"
#include "SceneOverBusyFrame.h"
#include "SoloClientFrame.h"
#include "bullets/OutletContinuous.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
#include "support/game/ShipsInPlay.h"
#include "world/PlayerInfo.h"
#include "world/ShipWeapon.h"

namespace bench_player_beams {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kRuns = 40;
constexpr int kFireKey = 0x39;
constexpr double kAtMostOfBusyFrame = 0.5;

template <int32_t Type>
class BeamScene : public SoloClientFrame {
 public:
  BeamScene() : SoloClientFrame(kStep) { h_.start(); }

  // The weapon at level 20, the trigger held until the beams dealt damage
  // (the wave's enemies fly in a few seconds into the wave), at most twenty
  // seconds; the failure, or empty once the client's beams are on there.
  std::string reach() {
    if (!runUntilShipsInPlay(h_) || !h_.clientRoot(0)) return "the game did not start";
    h_.asServer([&] {
      player_ = h_.serverRoot()->findSoloPlayerInfo();
      ship_ = player_ ? PlayerObject::of(player_) : nullptr;
      if (ship_) ship_->setWeapon(Type, 20);
      if (player_) player_->setLives(99);
    });
    if (!ship_) return "no ship";
    h_.runFrames(10);
    h_.script(0).at(h_.frames + 1).keyDown(kFireKey);
    // A kill moves the beam on at once, so the Positron Stream, which kills
    // the first wave's enemies with a trace, is seldom seen on one: the
    // damage its traces dealt says that they met the enemies.
    const int32_t dealt = player_->damageDealt;
    for (int i = 0; i < int(20.0 / kStep) && player_->damageDealt == dealt; ++i) step();
    if (clientBeams() == 0) return "the beams are not on on the client";
    if (player_->damageDealt == dealt) return "the beams met no target";
    return {};
  }

  double milliseconds() {
    return medianMilliseconds(kRuns, [&] {
      step();
      drawClient();
    });
  }

 private:
  void step() {
    h_.asServer([&] { ship_->setHeat(1.0f); });
    h_.runFrames(1);
  }
  // The client's outlets that fire.
  int clientBeams() {
    int n = 0;
    h_.asClient(0, [&] {
      PlayerInfo* player = h_.clientRoot(0)->findPlayerInfoByHost(h_.clientRole(0).hostUID);
      PlayerObject* ship = player ? PlayerObject::of(player) : nullptr;
      QelBase* weapon = ship ? ship->getWeapon() : nullptr;
      for (BasicLink* c = weapon ? weapon->pFirstChild : nullptr; c; c = c->pNext)
        if (auto* o = dynamic_cast<OutletContinuous*>(static_cast<QelBase*>(c)))
          n += o->bFiring;
    });
    return n;
  }

  PlayerInfo* player_ = nullptr;
  PlayerObject* ship_ = nullptr;
};

double g_lightning = 0.0, g_positron = 0.0;

template <int32_t Type>
void beamFrame(benchmark::State& state, const char* name, const char* counter, double& ratio) {
  for (auto _ : state) {
    const SceneBound bound{name, counter, "at most", kAtMostOfBusyFrame};
    ratio = sceneOverBusyFrame<BeamScene<Type>>(state, kRuns, bound, [](BeamScene<Type>&) {});
    if (ratio == 0.0) return;
  }
}

void BM_LightningFryerFrame(benchmark::State& state) {
  beamFrame<4>(state, "lightning fryer frame", "lightning_ms", g_lightning);
}
void BM_PositronStreamFrame(benchmark::State& state) {
  beamFrame<9>(state, "positron stream frame", "positron_ms", g_positron);
}
ZK5_BENCHMARK(BM_LightningFryerFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
ZK5_BENCHMARK(BM_PositronStreamFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

bool within(double ratio) { return ratio > 0.0 && ratio <= kAtMostOfBusyFrame; }

}  // namespace

ZK5_BENCH_VERDICT([] { return within(g_lightning) && within(g_positron) ? 0 : 1; });

}  // namespace bench_player_beams
