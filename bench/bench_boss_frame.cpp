// Boss fights in a solo game, ticked on both roles and drawn at 1280 x 768 on
// one thread through the engine's own path (the tests' session harness, every
// sheet of the data folder's manifest painted at its size), the ship shielded
// throughout: wave 89's two walking bosses in play with their parts, the
// special forces' grenades and the special needs' droppings on the screen;
// wave 49's Henperor sweeping its five tapered beams; wave 119's last
// Henterprise, worn down to its last stage by the server's shockwaves, firing
// a barrage of eight; wave 99's crab with its four arms in the middle of a
// volley, its energy balls in flight; the ice boss with its cubes settled
// between its attacks, the coop boss during a zapper burst, the cave boss
// with its star of crystals out and the jellyfish boss with its tentacles
// spread, spraying bolts, each made as its creator makes it. Each timed step is one frame of both roles and the client's game
// screen drawn; its median is set against the median of the drawing
// benchmark's busy frame measured in the same run. And the ice boss's
// construct and its first 20 s on both roles without drawing, against the
// real time they stand for. The program fails (non-zero exit) when a scene's
// step takes more than half the busy frame's time, the ice boss's run less
// than 20 times real time, or when a scene was not reached.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "BenchCatalogue.h"
#include "SceneOverBusyFrame.h"
#include "SoloClientFrame.h"
#include "bosses/BossCave2.h"
#include "bosses/BossCoop2.h"
#include "bosses/BossCrab5Launch.h"
#include "bosses/BossHenperor2.h"
#include "bosses/BossIce2.h"
#include "bosses/BossJellyfish2.h"
#include "bosses/IceCube.h"
#include "bosses/BossHenterpriseC.h"
#include "bosses/WalkingBossBody.h"
#include "bullets/BulletBolt.h"
#include "bullets/BulletDroppings.h"
#include "bullets/BulletEnergyBall.h"
#include "bullets/BulletGrenade.h"
#include "bullets/BulletTaper.h"
#include "bullets/BulletTaperWide.h"
#include "enemies/CrystalSmall.h"
#include "enemies/MorbletZapper1.h"
#include "enemies/Shockwave.h"
#include "enemies/Thunder.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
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
  // The ship in play and shielded for the rest of the run: a ship lost, or
  // what rams it, bursts into smoke, flashes and debris whose drawing is no
  // part of a boss's frame. The client's world, or none when the game did
  // not start.
  GameWorld* shipInPlay() {
    if (!runUntilShipsInPlay(h_) || !h_.clientRoot(0)) return nullptr;
    h_.asServer([&] {
      if (PlayerInfo* player = h_.serverRoot()->findSoloPlayerInfo())
        if (PlayerObject* ship = PlayerObject::of(player)) ship->spawnShieldRing(1000.0);
    });
    return h_.clientRoot(0)->getGameWorld();
  }
  // The wave begun on the server with lives enough, the ship in play.
  GameWorld* startWave(int32_t wave) {
    GameWorld* gc = shipInPlay();
    if (!gc) return nullptr;
    h_.asServer([&] {
      if (PlayerInfo* player = h_.serverRoot()->findSoloPlayerInfo()) player->setLives(99);
      h_.serverRoot()->getGameController()->setWave(wave);
    });
    return gc;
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

class CrabVolleyScene : public BossScene {
 public:
  // Wave 99 until the crab is in play and its first volley has three balls
  // in flight on the client.
  std::string reach() {
    GameWorld* gc = startWave(99);
    if (!gc) return "the game did not start";
    const bool reached = h_.runUntil(
        [&] {
          return countIn<BossCrab5Launch>(gc->enemyLayer) == 1 && countIn<BulletEnergyBall>(gc->enemyBulletLayer) >= 3;
        },
        int(60.0 / kStep));
    if (!reached) return "the crab and its volley's balls are not in play on the client";
    return {};
  }
};

double g_walkingRatio = -1.0, g_beamsRatio = -1.0, g_barrageRatio = -1.0, g_crabRatio = -1.0;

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

void BM_CrabFrame(benchmark::State& state) {
  runScene<CrabVolleyScene>(state, {"crab boss mid-volley frame", "crab_ms", "at most", kAtMostOfBusyFrame},
                            g_crabRatio);
}
ZK5_BENCHMARK(BM_CrabFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The objects of class T anywhere under the node.
template <class T>
int countUnder(QelBase* node) {
  int n = 0;
  for (ChildIterator it(node, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    n += (dynamic_cast<T*>(it.get<QelBase>()) ? 1 : 0) + countUnder<T>(it.get<QelBase>());
  return n;
}

// The coop boss as its creator makes it: registered, constructed,
// post-replicated, into the enemy layer and placed.
BossCoop2* makeCoopBoss(GameSessionHarness& h) {
  GameWorld* server = h.serverRoot()->getGameWorld();
  return h.createOnServer<BossCoop2>([](BossCoop2& b) { b.construct(); }, [&](BossCoop2* b) {
    server->enemyLayer->sendAddChild(b);
    b->navigator->setPosition(V3(0.0f, 40.0f, 0.0f), 0.0f, nullptr);
  });
}

// A boss made on the server by its creator's steps: registered, constructed,
// post-replicated, into the enemy layer.
template <class Boss>
Boss* makeBoss(GameSessionHarness& h) {
  GameWorld* server = h.serverRoot()->getGameWorld();
  return h.createOnServer<Boss>([](Boss& b) { b.construct(); }, [&](Boss* b) { server->enemyLayer->sendAddChild(b); });
}

// The crystals under the boss, its own children.
int crystalsOf(QelBase& boss) {
  int n = 0;
  for (ChildIterator it(&boss, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    n += dynamic_cast<CrystalSmall*>(it.get<QelBase>()) ? 1 : 0;
  return n;
}

class CaveStarScene : public BossScene {
 public:
  // The cave boss built, until its star of crystals is out on the client.
  std::string reach() {
    GameWorld* gc = shipInPlay();
    if (!gc) return "the game did not start";
    const int32_t uid = makeBoss<BossCave2>(h_)->objectUID;
    const bool reached = h_.runUntil(
        [&] {
          BossCave2* b = h_.onClient<BossCave2>(0, uid);
          return b && b->state == BossCave2::STATE_STAR && b->timeInState > 0.6 && crystalsOf(*b) >= 5;
        },
        int(60.0 / kStep));
    if (!reached) return "the cave boss's crystal star is not in play on the client";
    return {};
  }
};

class JellyfishSprayScene : public BossScene {
 public:
  // The jellyfish boss built, until its fourth volley sprays on the client.
  std::string reach() {
    GameWorld* gc = shipInPlay();
    if (!gc) return "the game did not start";
    const int32_t uid = makeBoss<BossJellyfish2>(h_)->objectUID;
    const bool reached = h_.runUntil(
        [&] {
          BossJellyfish2* b = h_.onClient<BossJellyfish2>(0, uid);
          return b && b->volleyCount >= 4 &&
                 (b->state == BossJellyfish2::STATE_SPRAY || b->stateGoto == BossJellyfish2::STATE_SPRAY) &&
                 countIn<BulletBolt>(gc->enemyBulletLayer) >= 12;
        },
        int(60.0 / kStep));
    if (!reached) return "the jellyfish boss's spray is not in play on the client";
    return {};
  }
};

class IceBossScene : public BossScene {
 public:
  // The ice boss built, its cubes flown in and settled on the client, its
  // opening star of bolts and their bursts gone: between its attacks.
  std::string reach() {
    GameWorld* gc = shipInPlay();
    if (!gc) return "the game did not start";
    makeBoss<BossIce2>(h_);
    h_.runFrames(int(8.5 / kStep));
    h_.runUntil([&] { return countUnder<Thunder>(gc->enemyLayer) == 0; }, int(20.0 / kStep));
    // The star's last bursts fade; the curtain comes later.
    h_.runFrames(int(2.0 / kStep));
    BossIce2* copy = firstIn<BossIce2>(gc->enemyLayer);
    if (!copy || countUnder<IceCube>(copy) < 100 || countUnder<Thunder>(gc->enemyLayer) > 0)
      return "the ice boss's settled cubes are not in play on the client";
    std::printf("ice boss: %d cubes\n", countUnder<IceCube>(copy));
    return {};
  }
};

class CoopZapperScene : public BossScene {
 public:
  // The coop boss built, until its zappers fly on the client.
  std::string reach() {
    GameWorld* gc = shipInPlay();
    if (!gc) return "the game did not start";
    makeCoopBoss(h_);
    const bool reached = h_.runUntil(
        [&] {
          BossCoop2* copy = firstIn<BossCoop2>(gc->enemyLayer);
          return copy && countUnder<MorbletZapper1>(copy) >= 8;
        },
        int(60.0 / kStep));
    if (!reached) return "the coop boss's zappers are not in play on the client";
    return {};
  }
};

double g_iceRatio = -1.0, g_coopRatio = -1.0, g_caveRatio = -1.0, g_jellyfishRatio = -1.0, g_iceRealTimes = -1.0;
constexpr double kIceSimulated = 20.0;
constexpr double kAtLeastRealTimes = 20.0;

void BM_IceBossFrame(benchmark::State& state) {
  runScene<IceBossScene>(state, {"ice boss frame", "ice_ms", "at most", kAtMostOfBusyFrame}, g_iceRatio);
}
ZK5_BENCHMARK(BM_IceBossFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_CoopZapperFrame(benchmark::State& state) {
  runScene<CoopZapperScene>(state, {"coop boss zapper frame", "coop_ms", "at most", kAtMostOfBusyFrame},
                            g_coopRatio);
}
ZK5_BENCHMARK(BM_CoopZapperFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_CaveStarFrame(benchmark::State& state) {
  runScene<CaveStarScene>(state, {"cave boss crystal star frame", "cave_ms", "at most", kAtMostOfBusyFrame},
                          g_caveRatio);
}
ZK5_BENCHMARK(BM_CaveStarFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_JellyfishSprayFrame(benchmark::State& state) {
  runScene<JellyfishSprayScene>(
      state, {"jellyfish boss spray frame", "jellyfish_ms", "at most", kAtMostOfBusyFrame}, g_jellyfishRatio);
}
ZK5_BENCHMARK(BM_JellyfishSprayFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The ice boss's construct and 20 s of both roles, nothing drawn.
void BM_IceBossSimulation(benchmark::State& state) {
  for (auto _ : state) {
    GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false});
    h.start();
    if (!runUntilShipsInPlay(h)) {
      state.SkipWithError("the game did not start");
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    makeBoss<BossIce2>(h);
    h.runFrames(int(kIceSimulated / kStep));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    g_iceRealTimes = kIceSimulated / seconds;
    state.counters["ice_sim_s"] = seconds;
    state.counters["x_real_time"] = g_iceRealTimes;
    std::printf("ice boss construct and %.0f s on both roles: %.3f s, %.1f times real time (at least %.0f)\n",
                kIceSimulated, seconds, g_iceRealTimes, kAtLeastRealTimes);
  }
}
ZK5_BENCHMARK(BM_IceBossSimulation)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

// A ratio of -1 is a scene a filter left out.
ZK5_BENCH_VERDICT([] {
  for (double ratio : {g_walkingRatio, g_beamsRatio, g_barrageRatio, g_crabRatio, g_iceRatio, g_coopRatio,
                       g_caveRatio, g_jellyfishRatio})
    if (ratio != -1.0 && !(ratio > 0.0 && ratio <= kAtMostOfBusyFrame)) return 1;
  return g_iceRealTimes == -1.0 || g_iceRealTimes >= kAtLeastRealTimes ? 0 : 1;
});

}  // namespace bench_boss_frame
