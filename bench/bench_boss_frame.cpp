// Boss fights in a solo game, ticked on both roles and drawn at 1280 x 768 on
// one thread through the engine's own path (the tests' session harness, every
// sheet of the data folder's manifest painted at its size): wave 89's two
// walking bosses in play with their parts, the special forces' grenades and
// the special needs' droppings on the screen; wave 49's Henperor sweeping its
// five tapered beams; wave 119's last Henterprise, worn down to its last
// stage by the server's shockwaves, firing a barrage of eight. Each timed
// step is one frame of both roles and the client's game screen drawn; its
// median is set against the median of the drawing benchmark's busy frame
// measured in the same run. The program fails (non-zero exit) when a scene's
// step takes more than half the busy frame's time, or when a scene was not
// reached.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchCatalogue.h"
#include "SceneOverBusyFrame.h"
#include "SoloClientFrame.h"
#include "bosses/BossHenperor2.h"
#include "bosses/BossHenterpriseC.h"
#include "bosses/WalkingBossBody.h"
#include "bullets/BulletDroppings.h"
#include "bullets/BulletGrenade.h"
#include "bullets/BulletTaper.h"
#include "bullets/BulletTaperWide.h"
#include "enemies/Shockwave.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/ShipsInPlay.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"

namespace bench_boss_frame {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kRuns = 40;
constexpr double kAtMostOfBusyFrame = 0.5;

template <class T>
int countIn(QelBase* layer) {
  int n = 0;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (dynamic_cast<T*>(it.get<QelBase>())) ++n;
  return n;
}

template <class T>
T* firstIn(QelBase* layer) {
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* t = dynamic_cast<T*>(it.get<QelBase>())) return t;
  return nullptr;
}

class BossScene : public SoloClientFrame {
 public:
  BossScene() : SoloClientFrame(kStep) { h_.start(); }

  double milliseconds() { return steppedFrameMilliseconds(kRuns); }

 protected:
  // The wave begun on the server with lives enough; the client's world, or
  // none when the game did not start.
  GameWorld* startWave(int32_t wave) {
    if (!runUntilShipsInPlay(h_) || !h_.clientRoot(0)) return nullptr;
    h_.asServer([&] {
      if (PlayerInfo* player = h_.serverRoot()->findSoloPlayerInfo()) player->setLives(99);
      h_.serverRoot()->getGameController()->setWave(wave);
    });
    return h_.clientRoot(0)->getGameWorld();
  }
};

class WalkingBossesScene : public BossScene {
 public:
  // Wave 89 until both bosses, a grenade and a dropping are in play on the
  // client; the failure, or empty.
  std::string reach() {
    GameWorld* gc = startWave(89);
    if (!gc) return "the game did not start";
    const bool reached = h_.runUntil(
        [&] {
          return countIn<WalkingBossBody>(gc->enemyLayer) == 2 && countIn<BulletGrenade>(gc->enemyBulletLayer) > 0 &&
                 countIn<BulletDroppings>(gc->enemyBulletLayer) > 0;
        },
        int(60.0 / kStep));
    if (!reached) return "the bosses, grenades and droppings are not in play on the client";
    return {};
  }
};

class HenperorBeamsScene : public BossScene {
 public:
  // Wave 49 until the Henperor's five beams are on the client.
  std::string reach() {
    GameWorld* gc = startWave(49);
    if (!gc) return "the game did not start";
    const bool reached = h_.runUntil(
        [&] { return firstIn<BossHenperor2>(gc->enemyLayer) && countIn<BulletTaperWide1>(gc->enemyBulletLayer) == 5; },
        int(60.0 / kStep));
    if (!reached) return "the Henperor's beams are not in play on the client";
    return {};
  }
};

class HenterpriseBarrageScene : public BossScene {
 public:
  // Wave 119, the boss hit in each side's beam until its last stage, then
  // until a barrage's eight beams are on the client.
  std::string reach() {
    GameWorld* gc = startWave(119);
    if (!gc) return "the game did not start";
    GameWorld* server = h_.serverRoot()->getGameWorld();
    PlayerInfo* player = nullptr;
    h_.asServer([&] { player = h_.serverRoot()->findSoloPlayerInfo(); });
    int32_t last = -1;
    const bool reached = h_.runUntil(
        [&] {
          BossHenterpriseC* boss = firstIn<BossHenterpriseC>(server->enemyLayer);
          if (!boss) return false;
          if (boss->state != last && boss->state == BossHenterpriseC::SIDE_BEAM && boss->damageStage < 4) {
            const V3 at = boss->local2world(V3{0, BossHenterprise::kSphereOffsetY, 0});
            h_.asServer([&] {
              auto* wave = new Shockwave();
              h_.serverRole().registerObject(wave);
              wave->construct(player, at, 200.0f, 210000, 210000, 0x20, 8.0f);
              wave->sendNetPostReplicate();
              wave->sendNetPostReplicateLate();
              server->playerBulletLayer->sendAddChild(wave);
            });
          }
          last = boss->state;
          return countIn<BulletTaper3>(gc->enemyBulletLayer) == 8;
        },
        int(240.0 / kStep));
    if (!reached) return "the Henterprise's barrage is not in play on the client";
    return {};
  }
};

double g_walkingRatio = 0.0, g_beamsRatio = 0.0, g_barrageRatio = 0.0;

template <class Scene>
void runScene(benchmark::State& state, const SceneBound& bound, double& ratio) {
  for (auto _ : state) {
    ratio = sceneOverBusyFrame<Scene>(state, kRuns, bound, [](Scene&) {});
    if (ratio == 0.0) return;
  }
}

void BM_BossFrame(benchmark::State& state) {
  runScene<WalkingBossesScene>(state, {"walking bosses frame", "boss_ms", "at most", kAtMostOfBusyFrame},
                               g_walkingRatio);
}
ZK5_BENCHMARK(BM_BossFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_HenperorBeamsFrame(benchmark::State& state) {
  runScene<HenperorBeamsScene>(state, {"Henperor beams frame", "beams_ms", "at most", kAtMostOfBusyFrame},
                               g_beamsRatio);
}
ZK5_BENCHMARK(BM_HenperorBeamsFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_HenterpriseBarrageFrame(benchmark::State& state) {
  runScene<HenterpriseBarrageScene>(
      state, {"Henterprise barrage frame", "barrage_ms", "at most", kAtMostOfBusyFrame}, g_barrageRatio);
}
ZK5_BENCHMARK(BM_HenterpriseBarrageFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

ZK5_BENCH_VERDICT([] {
  for (double ratio : {g_walkingRatio, g_beamsRatio, g_barrageRatio})
    if (!(ratio > 0.0 && ratio <= kAtMostOfBusyFrame)) return 1;
  return 0;
});

}  // namespace bench_boss_frame
