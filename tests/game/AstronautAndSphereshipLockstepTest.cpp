// The astronaut and the sphere ship on a LAN of two clients, a frame per net
// tick: their attack timers fire bursts of bolts and fans from the server's
// tick, hits knock the astronaut back and step both through their stages,
// and both die, with the same UIDs on every side and the worlds alike field
// by field after every net tick.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>

#include "bullets/BulletBolt.h"
#include "enemies/Astronaut5.h"
#include "enemies/Sphereship5.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
#include "support/game/FirstPlayer.h"
#include "support/game/UprightEnemy.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ProjectileSheets.h"
#include "support/game/ShipsInPlay.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"

namespace AstronautAndSphereshipLockstepTest {

namespace {

struct LanPlay {
  LanPlay() {
    h.start();
    sheets = std::make_unique<ProjectileSheets>();
    server = h.serverRoot()->getGameWorld();
  }
  ~LanPlay() { sheets.reset(); }

  template <class T>
  T* spawn(V3 at) {
    return spawnUprightEnemy<T>(h, server, at);
  }
  // A hit of the first player's ship on the enemy's first sphere, beside its
  // centre, the call that every side runs.
  void hit(Enemy* e, int32_t amount) {
    h.asServer([&] {
      GameObject* by = PlayerObject::of(firstPlayer(h.serverRoot()));
      ASSERT_NE(by, nullptr);
      ChildIterator(&e->hitSpheres).get<HitSphere>()->damageOwner(by, amount, 0, false, e->position.x + 7.0f,
                                                                  e->position.y - 9.0f, 0.0f);
    });
  }
  std::set<int32_t> bolts() {
    std::set<int32_t> out;
    for (QelBase* l : {server->enemyBulletLayer, server->pendingObjects.get()})
      if (l)
        for (ChildIterator it(l, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
          if (auto* o = dynamic_cast<BulletBolt*>(it.get<QelBase>())) out.insert(o->objectUID);
    return out;
  }
  bool run(int frames) { return !h.runFrames(frames); }

  GameSessionHarness h{{.gameType = 2, .clients = 2, .timeStep = 0.05, .bCompare = true}};
  std::unique_ptr<ProjectileSheets> sheets;
  GameWorld* server = nullptr;
};

TEST(AstronautAndSphereshipLockstep, BurstsFansKnocksStagesAndDeathsRunAlikeOnEveryClient) {
  LanPlay play;
  GameSessionHarness& h = play.h;
  ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
  Astronaut5* astronaut = play.spawn<Astronaut5>(V3{-100, 150, 0});
  Sphereship5* ship = play.spawn<Sphereship5>(V3{100, 150, 0});
  ASSERT_TRUE(play.run(3)) << h.firstDifference.describe();
  // The timers fire from the server's tick: soon, and often.
  h.asServer([&] {
    for (Enemy* e : {static_cast<Enemy*>(astronaut), static_cast<Enemy*>(ship)}) {
      e->nextFireTime = 0.0;
      e->firstFireSeparation = 0.1;
      e->minFireSeparation = e->maxFireSeparation = 1.0;
    }
  });
  std::set<int32_t> seen;
  for (int frame = 0; frame < 60; ++frame) {
    ASSERT_TRUE(play.run(1)) << frame << ": " << h.firstDifference.describe();
    for (int32_t uid : play.bolts()) seen.insert(uid);
    if (frame % 10 == 5) {
      play.hit(astronaut, 300);
      play.hit(ship, 700);
    }
  }
  // At least a burst of three and a fan of three, each bolt on every side.
  EXPECT_GE(seen.size(), 6u);
  // Several stages on: with two players a hit does 1 / 1.3 of its amount.
  EXPECT_GE(astronaut->damageStage, 2);
  EXPECT_GE(ship->damageStage, 1);
  const int32_t astronautUID = astronaut->objectUID, shipUID = ship->objectUID;
  // Hit until both are gone (a dead enemy is deleted, so each is found anew).
  for (int i = 0; i < 10; ++i) {
    auto* a = h.onServer<Astronaut5>(astronautUID);
    auto* s = h.onServer<Sphereship5>(shipUID);
    if (a && a->health > 0) play.hit(a, 1000);
    if (s && s->health > 0) play.hit(s, 2000);
    ASSERT_TRUE(play.run(1)) << h.firstDifference.describe();
  }
  EXPECT_EQ(h.onServer<Astronaut5>(astronautUID), nullptr);
  EXPECT_EQ(h.onServer<Sphereship5>(shipUID), nullptr);
  for (int i = 0; i < h.clientCount(); ++i) {
    EXPECT_EQ(h.onClient<Astronaut5>(i, astronautUID), nullptr);
    EXPECT_EQ(h.onClient<Sphereship5>(i, shipUID), nullptr);
  }
}

}  // namespace

}  // namespace AstronautAndSphereshipLockstepTest
