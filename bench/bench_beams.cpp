// A boss volley in a solo game, ticked on both roles and drawn at 1280 x 768
// on one thread through the engine's own path: eight tapered beams fanned
// across the screen, an electric arc and a force field, all in their hold,
// and 200 bolts of the five kinds, fired by the server as a boss fires them
// (the tests' session harness, every sheet of the data folder's manifest
// painted at its size). Each timed step is one frame of both roles (their
// ticks and the net tick) and the client's game screen drawn; its median is
// set against the median of the drawing benchmark's busy frame (four layers
// and 2,000 sprites at the same size, bilinear, one thread) measured in the
// same run. The program fails (non-zero exit) when the volley's step takes
// the busy frame's time or more, or when the volley was not in play.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BenchCatalogue.h"
#include "SceneOverBusyFrame.h"
#include "SoloClientFrame.h"
#include "bullets/BulletBolt.h"
#include "bullets/BulletBoltDouble.h"
#include "bullets/BulletElectricityArc.h"
#include "bullets/BulletForceField.h"
#include "bullets/BulletTaper.h"
#include "object/ChildIterator.h"
#include "rpc/BulletElectricityArcRPCTable.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
#include "support/game/ShipsInPlay.h"
#include "world/GameWorld.h"

namespace bench_beams {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kRuns = 40;
constexpr int kTapers = 8;
constexpr int kBolts = 200;
// Each tapered beam opens to 0.08 radians (about 4.6 degrees) in its hold.
constexpr float kSpread = 0.08f;
constexpr double kBelowBusyFrame = 1.0;
constexpr float kPi = 3.1415927f;

int childCount(QelBase* layer) {
  int n = 0;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) ++n;
  return n;
}

// The boss volley on the client of a solo game.
class BeamVolley : public SoloClientFrame {
 public:
  BeamVolley() : SoloClientFrame(kStep) { h_.start(); }

  // Fires the volley and runs until the beams are in their hold; the failure,
  // or empty once the volley is in play.
  std::string reach() {
    if (!runUntilShipsInPlay(h_) || !h_.clientRoot(0)) return "the game did not start";
    h_.asServer([&] { fire(); });
    // A second of fade-in, then the hold.
    h_.runFrames(int(1.2 / kStep));
    gc_ = h_.clientRoot(0)->getGameWorld();
    const int expected = kTapers + 2 + kBolts;
    if (!gc_ || childCount(gc_->enemyBulletLayer) < expected) return "the volley is not in play on the client";
    return {};
  }

  // One frame of both roles, then the client's screen.
  double milliseconds() { return steppedFrameMilliseconds(kRuns); }

  int shotsInPlay() const { return gc_ ? childCount(gc_->enemyBulletLayer) : 0; }

 private:
  // A boss's sequence for each shot: made and registered, launched, the two
  // post-spawn notifications, and into the enemy projectile layer. The beams
  // live ten seconds with a tenth of it to fade in and out; the bolts drift
  // slowly on the boss's side of the screen.
  void fire() {
    GameWorld* gc = h_.serverRoot()->getGameWorld();
    auto send = [&](Bullet* b, const std::function<void()>& launch) {
      h_.serverRole().registerObject(b);
      launch();
      b->sendNetPostReplicate();
      b->sendNetPostReplicateLate();
      gc->enemyBulletLayer->sendAddChild(b);
    };
    const V3 boss{0, 180, 0};
    for (int i = 0; i < kTapers; ++i) {
      auto* taper = new BulletTaper1();
      const float angle = -kPi / 2 + (float(i) - 3.5f) * 0.3f;
      send(taper, [&] { taper->launch(gc, boss, angle, kSpread, 0.1, 0.1); });
    }
    auto* arc = new BulletElectricityArc2();
    send(arc, [&] { RPC_BulletElectricityArc_launch::call(arc, gc, boss, -kPi / 2, 0.1f, 0.1f); });
    auto* field = new BulletForceField1();
    send(field, [&] { field->launch(gc, boss, 120, 0.1, 0.1); });
    for (int i = 0; i < kBolts; ++i) {
      const V3 at{-360.0f + float(i % 40) * 18.0f, 60.0f + float(i / 40) * 30.0f, 0.0f};
      const float angle = -kPi / 2 + 0.01f * float(i % 7);
      if (i % 5 < 3) {
        BulletBolt* bolt = i % 5 == 0 ? static_cast<BulletBolt*>(new BulletBolt3())
                           : i % 5 == 1 ? static_cast<BulletBolt*>(new BulletBolt4())
                                        : static_cast<BulletBolt*>(new BulletBolt5());
        send(bolt, [&] { bolt->launch(at, angle, 4, 0.75f, 0xFFFF00FF); });
      } else {
        BulletBoltDouble* bolt = i % 5 == 3 ? static_cast<BulletBoltDouble*>(new BulletBoltDouble1())
                                            : static_cast<BulletBoltDouble*>(new BulletBoltDouble2());
        send(bolt, [&] { bolt->launchDouble(at, angle, 4, 0.75f, 0xFFFFFFFF, 0xFFFFC080); });
      }
    }
  }

  GameWorld* gc_ = nullptr;
};

// The last run's step time over the busy frame's; 0 when the volley was not in play.
double g_ratio = 0.0;

void BM_BeamVolleyFrame(benchmark::State& state) {
  for (auto _ : state) {
    const SceneBound bound{"boss volley frame", "volley_ms", "below", kBelowBusyFrame};
    g_ratio = sceneOverBusyFrame<BeamVolley>(state, kRuns, bound, [&](BeamVolley& volley) {
      state.counters["shots"] = volley.shotsInPlay();
    });
    if (g_ratio == 0.0) return;
  }
}
ZK5_BENCHMARK(BM_BeamVolleyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

ZK5_BENCH_VERDICT([] { return g_ratio > 0.0 && g_ratio < kBelowBusyFrame ? 0 : 1; });

}  // namespace bench_beams
