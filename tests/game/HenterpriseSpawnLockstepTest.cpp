// The zapper's and the egg layer's attacks, a knocked Henterprise craft and a
// player's shockwave over three craft and the two Morblets in a solo game
// with one client: the bolts, eggs, craft and shockwave have the same UIDs on
// both sides and the replicated worlds agree field by field after every net
// tick, the Morblets' flinches from the shockwave's hits too.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bullets/BulletBolt.h"
#include "bullets/Egg5.h"
#include "enemies/HenterpriseSpawn1.h"
#include "enemies/Morblet.h"
#include "enemies/MorbletEggLayer.h"
#include "enemies/MorbletZapper.h"
#include "enemies/Shockwave.h"
#include "nav/BezierPath.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/PathEnemy.h"
#include "support/game/ProjectileSheets.h"
#include "support/game/ShipsInPlay.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "game/MorblingGame.h"

namespace HenterpriseSpawnLockstepTest {

namespace {

struct InPlay {
  InPlay() {
    h.start();
    sheets = std::make_unique<ProjectileSheets>();
    server = h.serverRoot()->getGameWorld();
    client = h.clientRoot(0)->getGameWorld();
    player = firstPlayer(h.serverRoot());
    buildLoopingPath(path, 4);
  }
  ~InPlay() { sheets.reset(); }

  // A Morblet of the kind on the looping path, attacking every second.
  template <class T>
  T* morblet(double firstAttack) {
    T* m = nullptr;
    h.asServer([&] {
      m = new T();
      h.serverRole().registerObject(m);
      m->construct();
      m->firstFireSeparation = firstAttack;
      m->minFireSeparation = m->maxFireSeparation = 1.0;
    });
    flyPath(h, *m, path, 8, 60.0f);
    h.asServer([&] {
      m->sendNetPostReplicate();
      m->sendNetPostReplicateLate();
      server->enemyLayer->sendAddChild(m);
    });
    return m;
  }

  // Runs the frames; false at the first difference.
  bool run(int frames) { return !h.runFrames(frames); }

  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = 1.0 / 60, .bCompare = true}};
  std::unique_ptr<ProjectileSheets> sheets;
  BezierPath path;
  GameWorld* server = nullptr;
  GameWorld* client = nullptr;
  PlayerInfo* player = nullptr;
};

TEST(HenterpriseSpawnLockstep, AttacksAKnockedCraftAndAShockwaveRunAlikeOnBothSides) {
  InPlay play;
  GameSessionHarness& h = play.h;
  ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
  // The zapper attacks when the test says so, between frames (as a wave's
  // attack would from outside the enemies' tick); the egg layer by its timer.
  MorbletZapper* zapper = play.morblet<MorbletZapper>(1000.0);
  MorbletEggLayer* layer = play.morblet<MorbletEggLayer>(0.5);
  ASSERT_TRUE(play.run(1)) << h.firstDifference.describe();
  ASSERT_NE(h.onClient<MorbletZapper>(0, zapper->objectUID), nullptr);
  ASSERT_NE(h.onClient<MorbletEggLayer>(0, layer->objectUID), nullptr);
  // Bolts and pairs of eggs, made under the same UIDs on both sides.
  int bolts = 0, eggs = 0;
  for (int i = 0; i < 90; ++i) {
    if (i % 30 == 0) h.asServer([&] { zapper->attack(zapper->position, 0); });
    ASSERT_TRUE(play.run(1)) << i << ": " << h.firstDifference.describe();
    bolts = std::max(bolts, countOfClass<BulletBolt4>(play.client->enemyBulletLayer));
    eggs = std::max(eggs, countOfClass<Egg5>(play.client->enemyBulletLayer));
  }
  EXPECT_GE(bolts, 1);
  EXPECT_GE(eggs, 2);

  // The boss's craft, flying slowly across, knocked by a typed shot.
  HenterpriseSpawn1* craft = nullptr;
  h.asServer([&] {
    craft = new HenterpriseSpawn1();
    h.serverRole().registerObject(craft);
    craft->construct(V3{-100, 100, 0}, 20.0f, 0.0f, 1.0f, 1);
    craft->sendNetPostReplicate();
    craft->sendNetPostReplicateLate();
    play.server->enemyLayer->sendAddChild(craft);
  });
  ASSERT_TRUE(play.run(10)) << h.firstDifference.describe();
  auto* craftCopy = h.onClient<HenterpriseSpawn1>(0, craft->objectUID);
  ASSERT_NE(craftCopy, nullptr);
  h.asServer([&] {
    auto& shot = *PlayerObject::of(play.player);
    craft->damage(&shot, 500, 0x1, false, craft->position + V3{-20, 5, 0}, nullptr);
  });
  EXPECT_GE(std::sqrt(craft->velocity.x * craft->velocity.x + craft->velocity.y * craft->velocity.y), 75.0f - 0.1f);
  EXPECT_EQ(craft->coinType, 0);
  ASSERT_TRUE(play.run(30)) << h.firstDifference.describe();
  EXPECT_EQ(craftCopy->velocity, craft->velocity);
  EXPECT_EQ(craftCopy->spin, craft->spin);
  EXPECT_EQ(craftCopy->health, 10);

  // A shockwave of the player's over three resting craft and the two
  // Morblets: each of their spheres is hit once, for 3, inside the server's
  // tick, and the Morblets flinch alike on both sides.
  const int32_t zapperHealth = zapper->health, layerHealth = layer->health;
  std::vector<int32_t> targets;
  h.asServer([&] {
    for (int i = 0; i < 3; ++i) {
      auto* target = new HenterpriseSpawn();
      h.serverRole().registerObject(target);
      // Out of the line of the ship's own fire, which would knock them.
      target->construct(V3{i == 2 ? 150.0f : -150.0f + 70.0f * float(i), 150, 0}, 0.0f, 0.0f, 1.0f, 0);
      target->sendNetPostReplicate();
      target->sendNetPostReplicateLate();
      play.server->enemyLayer->sendAddChild(target);
      targets.push_back(target->objectUID);
    }
  });
  ASSERT_TRUE(play.run(2)) << h.firstDifference.describe();
  Shockwave* wave = nullptr;
  h.asServer([&] {
    wave = new Shockwave();
    h.serverRole().registerObject(wave);
    wave->construct(play.player, V3{0, 150, 0}, 2000.0f, 3, 3, 0x20, 2.0f);
    wave->sendNetPostReplicate();
    wave->sendNetPostReplicateLate();
    play.server->playerBulletLayer->sendAddChild(wave);
  });
  const int32_t waveUID = wave->objectUID;
  ASSERT_TRUE(play.run(1)) << h.firstDifference.describe();
  EXPECT_NE(h.onClient<Shockwave>(0, waveUID), nullptr);
  const int32_t dealt = play.player->damageDealt;
  ASSERT_TRUE(play.run(40)) << h.firstDifference.describe();
  EXPECT_EQ(h.onServer<Shockwave>(waveUID), nullptr);
  EXPECT_EQ(h.onClient<Shockwave>(0, waveUID), nullptr);
  EXPECT_GT(play.player->damageDealt, dealt);
  for (int32_t uid : targets) {
    auto* s = h.onServer<HenterpriseSpawn>(uid);
    auto* c = h.onClient<HenterpriseSpawn>(0, uid);
    ASSERT_NE(s, nullptr) << uid;
    ASSERT_NE(c, nullptr) << uid;
    EXPECT_EQ(s->health, 1) << uid;
    EXPECT_EQ(c->health, 1) << uid;
  }
  EXPECT_EQ(zapper->health, zapperHealth - 3);
  EXPECT_EQ(layer->health, layerHealth - 3);
  for (Morblet* m : {static_cast<Morblet*>(zapper), static_cast<Morblet*>(layer)}) {
    auto* copy = h.onClient<Morblet>(0, m->objectUID);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(m->knockOffset.from, V3{});
    EXPECT_EQ(copy->knockOffset.from, m->knockOffset.from);
    EXPECT_EQ(copy->health, m->health);
  }
}

} // namespace

}  // namespace HenterpriseSpawnLockstepTest
