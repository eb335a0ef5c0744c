// A plain enemy with a hit sphere in a solo game, in lockstep: spawned by the
// server into the enemy layer, given a key corona, shot by the player and
// killed. Both sides make its navigator, drop container and corona under the
// same UIDs, run the kill once and pay the player once; the worlds agree
// after every net tick.
#include <gtest/gtest.h>

#include <memory>

#include "bullets/Bullet.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/game/EverySide.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ProjectileSheets.h"
#include "object/ReplicationRole.h"
#include "enemies/Corona.h"
#include "enemies/Enemy.h"
#include "world/FloatingTextLabel.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "nav/Navigator.h"
#include "world/PlayerInfo.h"
#include "support/game/FirstPlayer.h"

namespace EnemyLockstepTest {

namespace {

// Runs the body on each side's copy of the enemy (onEverySide).
template <class F>
void onEverySide(GameSessionHarness& h, int32_t uid, F&& body) {
  ::onEverySide(h, [&](NetRole& role) {
    auto* e = dynamic_cast<Enemy*>(role.lookupObject(uid));
    ASSERT_NE(e, nullptr);
    body(*e);
  });
}

// The floating labels in a layer.
int labels(QelBase* layer) {
  int n = 0;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (dynamic_cast<FloatingTextLabel*>(it.get<QelBase>())) ++n;
  return n;
}

struct Side {
  GameWorld* gc;
  PlayerInfo* player;
};

// A solo game with a plain enemy of 30 health and one hit sphere in the
// enemy layer, and the player's shots at it.
class EnemyInPlay {
 public:
  explicit EnemyInPlay(bool bCompare) : h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60, .bCompare = bCompare}) {
    h.start();
    sheets = std::make_unique<ProjectileSheets>();
    server = {h.serverRoot()->getGameWorld(), firstPlayer(h.serverRoot())};
    client = {h.clientRoot(0)->getGameWorld(), firstPlayer(h.clientRoot(0))};
  }
  ~EnemyInPlay() { sheets.reset(); }

  // The enemy as the server spawns it; its sphere and corona size as an
  // enemy's own construction makes them, on every side.
  void spawn() {
    ASSERT_TRUE(server.gc && server.player && client.gc && client.player);
    h.asServer([&] {
      enemy = new Enemy();
      h.serverRole().registerObject(enemy);
      enemy->construct();
      server.gc->enemyLayer->sendAddChild(enemy);
      enemy->navigator->setPosition(V3{0, 120, 0}, 0.0f, nullptr);
      enemy->setHealth(30, -1);
    });
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    onEverySide(h, enemy->objectUID, [](Enemy& e) {
      e.coronaSize = 48.0f;
      auto* sphere = new HitSphere();
      ReplicationRole::current->registerObject(sphere);
      sphere->local_attach(&e, V3{}, 20.0f);
      e.hitSpheres.addChild(sphere);
      e.netPostReplicate();
    });
    copy = h.onClient<Enemy>(0, enemy->objectUID);
    ASSERT_NE(copy, nullptr);
  }

  // A shot of the player's that hits the first enemy sphere. Its damage, like
  // an enemy's points, comes from its class on every side.
  void shoot(int32_t damage) {
    Bullet* shot = nullptr;
    h.asServer([&] {
      shot = new Bullet();
      h.serverRole().registerObject(shot);
      shot->setPlayerOwner(server.player);
      server.gc->playerBulletLayer->sendAddChild(shot);
    });
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    auto* shotCopy = h.onClient<Bullet>(0, shot->objectUID);
    ASSERT_NE(shotCopy, nullptr);
    shot->damage = shotCopy->damage = damage;
    h.asServer([&] {
      EXPECT_TRUE(shot->hitFirstTarget(server.gc->enemyHitSphereList, [](HitSphere&) { return true; }));
    });
  }

  GameSessionHarness h;
  std::unique_ptr<ProjectileSheets> sheets;
  Side server{}, client{};
  Enemy* enemy = nullptr;
  Enemy* copy = nullptr;
};

TEST(EnemyLockstep, AnEnemyWithACoronaShotDeadByThePlayerStaysInStepAndPaysOnce) {
  EnemyInPlay play(true);
  GameSessionHarness& h = play.h;
  const Side& server = play.server;
  const Side& client = play.client;
  const Stats serverBefore = server.gc->waveStats, clientBefore = client.gc->waveStats;
  ASSERT_NO_FATAL_FAILURE(play.spawn());
  Enemy* enemy = play.enemy;
  Enemy* copy = play.copy;
  const int32_t uid = enemy->objectUID;
  h.asServer([&] { enemy->attachCorona(); });
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();

  // What each side made for itself has the server's UIDs.
  ASSERT_TRUE(enemy->navigator && enemy->dropContainer && enemy->getCorona());
  ASSERT_TRUE(copy->navigator && copy->dropContainer && copy->getCorona());
  EXPECT_EQ(copy->navigator->objectUID, enemy->navigator->objectUID);
  EXPECT_EQ(copy->dropContainer->objectUID, enemy->dropContainer->objectUID);
  EXPECT_EQ(copy->getCorona()->objectUID, enemy->getCorona()->objectUID);
  EXPECT_EQ(copy->getCorona()->getParent(), client.gc->enemyLayerBack);
  EXPECT_EQ(copy->getCorona()->position, copy->position);
  EXPECT_EQ(copy->position, V3(0, 120, 0));
  EXPECT_EQ(copy->health, 30);
  // It holds the wave open on both sides and is a crash target on both.
  EXPECT_EQ(server.gc->requiredEnemyCount, 1);
  EXPECT_EQ(client.gc->requiredEnemyCount, 1);
  EXPECT_EQ(server.gc->enemyHitSphereList.getChildCount(), 1);
  EXPECT_EQ(client.gc->enemyHitSphereList.getChildCount(), 1);
  EXPECT_EQ(server.gc->waveStats.enemiesSpawned, serverBefore.enemiesSpawned + 1);
  EXPECT_EQ(client.gc->waveStats.enemiesSpawned, clientBefore.enemiesSpawned + 1);
  EXPECT_EQ(client.gc->waveStats.enemyHealthSpawned, clientBefore.enemyHealthSpawned + 30);

  enemy->points = copy->points = 40;
  const int32_t navigatorUID = enemy->navigator->objectUID, coronaUID = enemy->getCorona()->objectUID;
  const int32_t serverScore = server.player->score, clientScore = client.player->score;
  // Past the first seconds of the wave: the kill brings no early-bird bonus.
  server.gc->waveStats.flightTime = client.gc->waveStats.flightTime = 10.0;
  ASSERT_NO_FATAL_FAILURE(play.shoot(100));
  EXPECT_EQ(enemy->health, -70);
  EXPECT_TRUE(enemy->bDead);
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  const int32_t points = GameObject::calcFinalPoints(40, server.gc->difficulty);
  EXPECT_EQ(server.player->score - serverScore, points);
  EXPECT_EQ(client.player->score - clientScore, points);
  EXPECT_EQ(server.gc->waveStats.enemiesKilled, serverBefore.enemiesKilled + 1);
  EXPECT_EQ(client.gc->waveStats.enemiesKilled, clientBefore.enemiesKilled + 1);
  EXPECT_EQ(client.gc->waveStats.enemyDamageDealt, clientBefore.enemyDamageDealt + 30);

  // The kill releases the enemy with what it made, on both sides.
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  for (int32_t gone : {uid, navigatorUID, coronaUID}) {
    EXPECT_EQ(h.onServer<QelBase>(gone), nullptr) << gone;
    EXPECT_EQ(h.onClient<QelBase>(0, gone), nullptr) << gone;
  }
  EXPECT_EQ(client.player->score - clientScore, points);
}

TEST(EnemyLockstep, TheDamageIndicatorShowsOnTheClientOnlyAndOnlyWhenSwitchedOn) {
  // Compared by hand: the label is the client's own child of its effect layer.
  EnemyInPlay play(false);
  ASSERT_NO_FATAL_FAILURE(play.spawn());
  ASSERT_NO_FATAL_FAILURE(play.shoot(5));
  play.h.runFrames(1);
  EXPECT_EQ(play.copy->health, 25);
  EXPECT_EQ(labels(play.client.gc->effectLayer), 0);
  play.server.gc->unlockables[13] = play.client.gc->unlockables[13] = true;
  ASSERT_NO_FATAL_FAILURE(play.shoot(7));
  play.h.runFrames(1);
  EXPECT_EQ(play.copy->health, 18);
  EXPECT_EQ(labels(play.server.gc->effectLayer), 0);
  ASSERT_EQ(labels(play.client.gc->effectLayer), 1);
  for (ChildIterator it(play.client.gc->effectLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* label = dynamic_cast<FloatingTextLabel*>(it.get<QelBase>())) {
      EXPECT_EQ(label->text, u"-7");
    }
}

} // namespace

}  // namespace EnemyLockstepTest
