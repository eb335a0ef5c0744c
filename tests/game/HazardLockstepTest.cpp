// A spawner pod, a fence and a thunder on a LAN of two clients, a frame per
// net tick: the pod flies its path and lets its ten morblings out, the fence
// between two morblings switches on and off, and a thunder strikes across a
// ship, with the worlds alike field by field after every net tick.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "enemies/Fence.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/SpawnerPod.h"
#include "enemies/Thunder.h"
#include "nav/NavGotoPoint.h"
#include "nav/Navigator.h"
#include "object/QelBaseRPC.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ProjectileSheets.h"
#include "support/game/ShipsInPlay.h"
#include "world/GameWorld.h"

namespace HazardLockstepTest {

namespace {

constexpr int kClients = 2;

struct LanPlay {
  LanPlay() {
    h.start();
    sheets = std::make_unique<ProjectileSheets>();
    server = h.serverRoot()->getGameWorld();
  }
  ~LanPlay() { sheets.reset(); }

  MorblingEnemy* morbling(V3 at, SpawnerPod* pod) {
    return h.createOnServer<MorblingEnemy>(
        [&](MorblingEnemy& m) {
          m.construct();
          m.navigator->setPosition(at, 0.0f, nullptr);
        },
        [&](MorblingEnemy* m) {
          if (pod) pod->addMember(m);
          else server->enemyLayer->sendAddChild(m);
        });
  }
  void toLayer(QelBase* o) { server->enemyLayer->sendAddChild(o); }

  GameSessionHarness h{{.gameType = 2, .clients = kClients, .timeStep = 0.05, .bCompare = true}};
  std::unique_ptr<ProjectileSheets> sheets;
  GameWorld* server = nullptr;
};

TEST(HazardLockstep, APodAFenceAndAThunderRunAlikeOnEveryClient) {
  LanPlay play;
  GameSessionHarness& h = play.h;
  // The ships' entry shield gone, so that the strike destroys the ship.
  ASSERT_TRUE(runUntilShipsInPlay(h, true)) << h.firstDifference.describe();
  PlayerObject* ship = PlayerObject::of(firstPlayer(h.serverRoot()));
  ASSERT_NE(ship, nullptr);

  auto* pod = h.createOnServer<SpawnerPod>([](SpawnerPod& p) { p.construct(3, 1, 0.25, 0.5, 0.25); },
                                           [&](SpawnerPod* p) { play.toLayer(p); });
  std::vector<MorblingEnemy*> members;
  for (int i = 0; i < 10; ++i) members.push_back(play.morbling(V3(0, 0, 0), pod));
  h.asServer([&] {
    pod->navigator->setPosition(V3(-250, 120, 0), 0.0f, nullptr);
    auto* path = new NavGotoPoint();
    h.serverRole().registerObject(path);
    RPC_QelBase_netPostReplicate::call(path);
    RPC_QelBase_netPostReplicateLate::call(path);
    path->setup(60.0f, false, V3(250, 160, 0));
    pod->navigator->startCommand(path);
  });
  MorblingEnemy* a = play.morbling(V3(-150, 250, 0), nullptr);
  MorblingEnemy* b = play.morbling(V3(150, 250, 0), nullptr);
  auto* fence = h.createOnServer<Fence>([&](Fence& f) { f.construct(a, b, 32.0f, 1.0f, 0.5, 0.5, 0.25); },
                                        [&](Fence* f) { play.toLayer(f); });
  auto* thunder = h.createOnServer<Thunder>([](Thunder& t) { t.construct(); }, [&](Thunder* t) { play.toLayer(t); });
  const int32_t thunderUID = thunder->objectUID;
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  // Each side flaps its own way: hold the flaps still so that the rest compares.
  std::vector<MorblingEnemy*> all = members;
  all.push_back(a);
  all.push_back(b);
  for (MorblingEnemy* m : all)
    for (int c = -1; c < kClients; ++c) {
      auto* side = c < 0 ? m : h.onClient<MorblingEnemy>(c, m->objectUID);
      ASSERT_NE(side, nullptr);
      side->flapRate = 0.0f;
      side->flapPhase = 0.0f;
      side->minFireSeparation = side->maxFireSeparation = 0.0;
    }
  const V3 at = ship->position;
  h.asServer([&] { thunder->activateAlongPath(at - V3(150, 0, 0), V3(100, 0, 0), at + V3(150, 0, 0), V3(100, 0, 0)); });

  int fenceOnFrames = 0, destroyedAt = -1;
  for (int frame = 1; frame <= 100; ++frame) {
    ASSERT_FALSE(h.runFrames(1)) << frame << ": " << h.firstDifference.describe();
    fenceOnFrames += fence->state == Fence::STATE_ON ? 1 : 0;
    if (destroyedAt < 0 && ship->state == PlayerObject::STATE_DESTROYED) destroyedAt = frame;
  }
  EXPECT_EQ(pod->getChildCount(), 10);
  EXPECT_EQ(pod->reserveContainer.get()->getChildCount(), 0);
  EXPECT_GT(fenceOnFrames, 30);
  EXPECT_LT(fenceOnFrames, 70);
  EXPECT_EQ(h.onServer<QelBase>(thunderUID), nullptr);
  // The strike, 1.1 s after the activation, destroyed the ship.
  EXPECT_EQ(destroyedAt, 22);
  for (int c = 0; c < kClients; ++c) EXPECT_EQ(h.onClient<QelBase>(c, thunderUID), nullptr);
}

}  // namespace

}  // namespace HazardLockstepTest
