// A Morblet in a running solo game, in lockstep: the server spawns it on a
// looping path with its look set up; it flaps, lays eggs that every side
// makes under the same UIDs and that break at the bottom of the play field
// (the splash on the client only), carries a corona (given between frames,
// or by the key gate inside the server's tick), flinches from the player's
// shots, landing between frames or inside the server's tick, and dies of
// the last one. The worlds agree after every net tick; a body style that
// the server's code never sends is refused by the client, which goes on.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>

#include "bullets/Bullet.h"
#include "bullets/Egg5.h"
#include "enemies/Morblet.h"
#include "fx/EggBreak.h"
#include "object/ChildIterator.h"
#include "pickups/Collectible.h"
#include "object/ReplicationRole.h"
#include "rpc/MorbletRPCTable.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/InTick.h"
#include "support/game/PathEnemy.h"
#include "support/game/ProjectileSheets.h"
#include "nav/BezierPath.h"
#include "enemies/Corona.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "nav/Navigator.h"
#include "world/PlayerInfo.h"
#include "support/game/FirstPlayer.h"
#include "HazardGame.h"

namespace MorbletLockstepTest {

using hazardtest::childrenOf;

namespace {

class MorbletInPlay {
 public:
  explicit MorbletInPlay(bool bCompare) : h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60, .bCompare = bCompare}) {
    h.start();
    sheets = std::make_unique<ProjectileSheets>();
    server = h.serverRoot()->getGameWorld();
    client = h.clientRoot(0)->getGameWorld();
    player = firstPlayer(h.serverRoot());
    buildLoopingPath(path, 4);
  }
  ~MorbletInPlay() { sheets.reset(); }

  // The creator's steps on the server: construct, the look, the path, the
  // post-replication calls and the enemy layer; it attacks every 1.5 s.
  void spawn() {
    ASSERT_TRUE(server && client && player);
    h.asServer([&] {
      morblet = new Morblet();
      h.serverRole().registerObject(morblet);
      morblet->construct();
      morblet->setSkinStyle(1, 2);
      morblet->setFace(3);
      morblet->setBrightness(0.75f);
      morblet->setLookMode(1);
      morblet->firstFireSeparation = 1.0;
      morblet->minFireSeparation = morblet->maxFireSeparation = 1.5;
    });
    flyPath(h, *morblet, path, 8, 120.0f);
    h.asServer([&] {
      morblet->sendNetPostReplicate();
      morblet->sendNetPostReplicateLate();
      server->enemyLayer->sendAddChild(morblet);
    });
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    copy = h.onClient<Morblet>(0, morblet->objectUID);
    ASSERT_NE(copy, nullptr);
  }

  // A shot of the player's at the Morblet's sphere: between frames, or
  // inside the server's next tick, after the Morblet's step (the effect
  // layer ticks after the enemies').
  void shoot(int32_t damage, bool bInTick = false) {
    Bullet* shot = nullptr;
    h.asServer([&] {
      shot = new Bullet();
      h.serverRole().registerObject(shot);
      shot->setPlayerOwner(player);
      server->playerBulletLayer->sendAddChild(shot);
    });
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    auto* shotCopy = h.onClient<Bullet>(0, shot->objectUID);
    ASSERT_NE(shotCopy, nullptr);
    shot->damage = shotCopy->damage = damage;
    // Each side's copy hits from its own place: the same one below the Morblet.
    shot->position = shotCopy->position = morblet->position + V3{0, -20, 0};
    auto* sphere = ChildIterator(&morblet->hitSpheres).get<HitSphere>();
    ASSERT_NE(sphere, nullptr);
    if (!bInTick) {
      h.asServer([&] { shot->hitTarget(sphere); });
      return;
    }
    auto* inTick = new InTick();
    inTick->step = [shot, sphere] { shot->hitTarget(sphere); };
    h.asServer([&] { server->effectLayer->addChild(inTick); });
  }

  GameSessionHarness h;
  std::unique_ptr<ProjectileSheets> sheets;
  BezierPath path;
  GameWorld* server = nullptr;
  GameWorld* client = nullptr;
  PlayerInfo* player = nullptr;
  Morblet* morblet = nullptr;
  Morblet* copy = nullptr;
};

TEST(MorbletLockstep, AMorbletFliesLaysEggsCarriesACoronaFlinchesAndDiesInStep) {
  MorbletInPlay play(true);
  GameSessionHarness& h = play.h;
  ASSERT_NO_FATAL_FAILURE(play.spawn());
  Morblet* m = play.morblet;
  Morblet* copy = play.copy;
  const int32_t uid = m->objectUID;

  // The construct's draws and the look arrived alike.
  EXPECT_EQ(copy->flapPhase, m->flapPhase);
  EXPECT_EQ(copy->dropChance[6], m->dropChance[6]);
  EXPECT_EQ(copy->health, m->health);
  EXPECT_EQ(copy->torsoStyle, 1);
  EXPECT_EQ(copy->subSkin, 2);
  EXPECT_EQ(copy->faceStyle, 3);
  EXPECT_EQ(copy->brightness, 191);
  EXPECT_EQ(copy->lookAt, 1);
  EXPECT_EQ(copy->pSkin, m->pSkin);
  EXPECT_EQ(copy->faceTexture, m->faceTexture);
  EXPECT_EQ(copy->points, m->points);
  ASSERT_EQ(copy->hitSpheres.getChildCount(), 1);
  EXPECT_EQ(play.client->enemyHitSphereList.getChildCount(), play.server->enemyHitSphereList.getChildCount());

  const int32_t health = m->health;
  h.asServer([&] { m->attachCorona(); });
  std::set<int32_t> eggs;
  int splashes = 0;
  const V3 start = m->position;
  bool bMoved = false;
  for (int frame = 0; frame < 1500; ++frame) {
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    for (ChildIterator it(play.server->enemyBulletLayer); !it.bAtEnd; it.step()) {
      auto* egg = dynamic_cast<Egg5*>(it.get<QelBase>());
      auto* eggCopy = egg ? h.onClient<Egg5>(0, egg->objectUID) : nullptr;
      if (!eggCopy) continue;
      EXPECT_EQ(eggCopy->position, egg->position);
      EXPECT_EQ(eggCopy->velocity, egg->velocity);
      eggs.insert(egg->objectUID);
    }
    splashes = std::max(splashes, childrenOf<EggBreak>(play.client->underlayLayer));
    EXPECT_EQ(childrenOf<EggBreak>(play.server->underlayLayer), 0);
    bMoved = bMoved || m->position != start;
    if (frame == 300 || frame == 600) {
      ASSERT_NO_FATAL_FAILURE(play.shoot(10, frame == 600));
    }
    if (frame == 120) {
      // The corona, made on both sides under one UID.
      ASSERT_NE(m->getCorona(), nullptr);
      ASSERT_NE(copy->getCorona(), nullptr);
      EXPECT_EQ(copy->getCorona()->objectUID, m->getCorona()->objectUID);
      EXPECT_EQ(copy->getCorona()->position, copy->position);
    }
    if (frame == 301 || frame == 601) {
      // The flinch, on both sides alike, whenever the hit lands.
      EXPECT_NE(copy->knockOffset.from, V3{}) << frame;
      EXPECT_EQ(copy->knockOffset.from, m->knockOffset.from) << frame;
      EXPECT_EQ(copy->knockOffset.value, m->knockOffset.value) << frame;
      EXPECT_EQ(copy->health, m->health) << frame;
    }
  }
  EXPECT_FALSE(m->bDead);
  EXPECT_TRUE(bMoved);
  EXPECT_GE(eggs.size(), 10u);
  EXPECT_GE(splashes, 1) << "the client saw an egg break";
  EXPECT_EQ(copy->health, m->health);
  EXPECT_LT(m->health, health);

  const int32_t score = play.player->score;
  // Its death drops pick-ups, whose spin is each machine's own.
  h.ignoredProperties.insert("rotation.z");
  h.ignoredProperties.insert("(state bytes)");
  ASSERT_NO_FATAL_FAILURE(play.shoot(100000, true));
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  EXPECT_GT(play.player->score, score);
  EXPECT_GE(childrenOf<Collectible>(play.server->dropLayer), 1);
  EXPECT_EQ(childrenOf<Collectible>(play.client->dropLayer), childrenOf<Collectible>(play.server->dropLayer));
  ASSERT_FALSE(h.runFrames(298)) << h.firstDifference.describe();
  EXPECT_EQ(h.onServer<QelBase>(uid), nullptr);
  EXPECT_EQ(h.onClient<QelBase>(0, uid), nullptr);
}

// The key gate opening in the Morblet's own tick on the server: after its
// step (its pulse of the frame) and after the layer behind, where the
// corona goes, has ticked, while a client's copy takes the calls before its
// tick. The corona starts at the server's width and fades in step.
TEST(MorbletLockstep, ACoronaTheKeyGateGivesInTheServersTickStartsAndFadesAlike) {
  MorbletInPlay play(true);
  GameSessionHarness& h = play.h;
  ASSERT_NO_FATAL_FAILURE(play.spawn());
  Morblet* m = play.morblet;
  m->bMayCarryKey = true;
  // A wave builder's width: the glow scales with the body's pulse.
  m->coronaSize = play.copy->coronaSize = 150.0f;
  play.server->cheatCount = 0;
  for (int frame = 0; frame < 3000 && !m->getCorona(); ++frame) {
    // Due, and not the session's first win (which only schedules).
    play.server->nextCoronaTime = -1.0;
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  }
  Corona* corona = m->getCorona();
  ASSERT_NE(corona, nullptr);
  Corona* copy = play.copy->getCorona();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->objectUID, corona->objectUID);
  EXPECT_EQ(corona->getParent(), play.server->enemyLayerBack);
  EXPECT_EQ(copy->sizeFactor, corona->sizeFactor);
  EXPECT_EQ(copy->fade.t, corona->fade.t);
  EXPECT_GT(corona->fade.t, 0.0f) << "the frame's fade step was made";
  ASSERT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
  EXPECT_EQ(copy->fade.value, corona->fade.value);
  EXPECT_EQ(copy->timeInState, corona->timeInState);
}

TEST(MorbletLockstep, AnUnknownBodyStyleFromTheServerIsDroppedByTheClient) {
  MorbletInPlay play(false);
  ASSERT_NO_FATAL_FAILURE(play.spawn());
  play.h.asServer([&] {
    // Sent as a broken server would: style 3 names no body.
    RPC_Morblet_setSkinStyle call;
    call.target = play.morblet;
    call.args = {3, 0};
    THEROLE->sendRPC(call);
  });
  play.h.runFrames(5);
  // Still running, with the body it had.
  ASSERT_EQ(play.h.onClient<Morblet>(0, play.morblet->objectUID), play.copy);
  EXPECT_EQ(play.copy->torsoStyle, 1);
  EXPECT_EQ(play.copy->subSkin, 2);
  EXPECT_EQ(play.copy->pSkin, play.morblet->pSkin);
}

} // namespace

}  // namespace MorbletLockstepTest
