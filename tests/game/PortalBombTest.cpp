// Portals, bombs and target areas in a running solo game, the client compared
// with the server: a portal grows in over its first second and vanishes at the
// first server tick after the counted enemies have been gone for 2 s; a bomb
// dies of a hit of 10 and releases its killer's player's shockwave, or without
// one only its ring; a target area counts for nothing, turns with its
// navigator unless the orientation mode keeps its own, and is magenta under
// the debug bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "enemies/Bomb.h"
#include "enemies/EnemyTargetArea.h"
#include "enemies/Portal.h"
#include "enemies/Shockwave.h"
#include "fx/MeshRenderable.h"
#include "fx/SparkEffect.h"
#include "object/QelCore.h"
#include "HazardGame.h"

namespace PortalBombTest {

using hazardtest::childrenOf;
using hazardtest::HazardGame;

constexpr float kPi = 3.1415927f;

using PortalGame = HazardGame;

TEST_F(PortalGame, APortalGrowsInOverItsFirstSecondAndTurnsWithTheClock) {
  Portal* p = spawn<Portal>([](Portal& o) { o.construct(); });
  EXPECT_FALSE(p->bCountsAsEnemy);
  EXPECT_TRUE(p->bOptional);
  EXPECT_FALSE(p->bCountsForWave);
  EXPECT_EQ(p->color, 0xFF0000FFu);
  // Keep the wave open with an enemy that counts, so that the portal stays.
  spawn<Enemy>([](Enemy& o) { o.construct(); });
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  EXPECT_EQ(p->scale.x, 0.0f) << "its first tick";
  Portal* copy = copyOf(p);
  ASSERT_NE(copy, nullptr);
  float turnedAt10 = 0.0f;
  // The tick above drew the portal at age zero, so frame n of this loop is n/60 s old: frame 30
  // expects 0.5, frame 60 expects 1, and frames 61 to 70 check that the growth stops there.
  for (int frame = 1; frame <= 70; ++frame) {
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    const float expected = std::min(float(frame) / 60.0f, 1.0f);
    EXPECT_NEAR(p->scale.x, expected, 1e-4f) << frame;
    // The client's copy is held to exact equality, with no tolerance: its scale and angle have to
    // come out as the very floats the server has.
    EXPECT_EQ(copy->scale.x, p->scale.x) << frame;
    EXPECT_EQ(copy->rotation.z, p->rotation.z) << frame;
    if (frame == 10) turnedAt10 = p->rotation.z;
    // Frames 10 to 40 span 30 ticks, half a second, so -pi/4 means a quarter turn per second.
    // Taking the difference of two readings keeps the starting angle out of the check.
    if (frame == 40) {
      EXPECT_NEAR(p->rotation.z - turnedAt10, -kPi / 4.0f, 1e-3f) << "an eighth of a turn in half a second";
    }
  }
  EXPECT_EQ(p->scale.x, 1.0f);
  EXPECT_EQ(p->scale.z, 1.0f);
}

TEST_F(PortalGame, APortalVanishesAtTheFirstServerTickTwoSecondsAfterTheCountedEnemiesWent) {
  Enemy* counted = spawn<Enemy>([](Enemy& o) { o.construct(); });
  Portal* p = spawn<Portal>([](Portal& o) { o.construct(); });
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  // The UID outlives the object: after the portal is gone both machines are asked for it by this
  // number, not through p.
  const int32_t uid = p->objectUID;
  const int sparks = childrenOf<SparkEffect>(client->effectLayer);
  h.asServer([&] { counted->bDead = true; });
  int frames = 0;
  // Two seconds take about 120 frames; the limit of 300 ends the test should the portal never go.
  while (!p->bDead && frames < 300) {
    // Read before each tick: while the portal is there, the timer must not yet have passed 2.0.
    EXPECT_LE(server->timeWithoutEnemies, 2.0) << "still there at " << server->timeWithoutEnemies;
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    ++frames;
    // This lookup has to come before the loop condition reads p again, since p may no longer point
    // to an object once the server has dropped the portal.
    if (h.onServer<Portal>(uid) == nullptr) break;
  }
  EXPECT_GT(server->timeWithoutEnemies, 2.0);
  // One tick earlier the timer stood at 2.0 or below, so no earlier tick could have removed the
  // portal. The 1e-9 absorbs the rounding of the summed tick times.
  EXPECT_LE(server->timeWithoutEnemies - 1.0 / 60, 2.0 + 1e-9) << "the first such tick";
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(h.onServer<Portal>(uid), nullptr);
  EXPECT_EQ(h.onClient<Portal>(0, uid), nullptr);
  EXPECT_EQ(childrenOf<SparkEffect>(client->effectLayer), sparks + 1) << "the blue sparks";
  EXPECT_EQ(childrenOf<SparkEffect>(server->effectLayer), 0);
}

// The bomb's tilt is each machine's own look.
class BombGame : public HazardGame {
 protected:
  void SetUp() override {
    HazardGame::SetUp();
    // Without this exemption runFrames would report the differing tilt as a difference between
    // server and client. It is keyed to the bomb's class, so other objects are still compared in
    // full.
    h.comparer.ignoredOfClass[Bomb::staticClass()] = {"rotation.z", "(state bytes)"};
  }
};

TEST_F(BombGame, AHitOfTenKillsAndAPlayersKillReleasesThatPlayersShockwave) {
  Bomb* b = spawn<Bomb>([](Bomb& o) { o.construct(150.0f); }, V3(10.0f, 20.0f, 0.0f));
  // The bullet carries a playerOwner, and through it the kill below is credited to a player.
  GameObject* bullet = shot(0.0f);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(b->health, 10);
  EXPECT_EQ(b->points, 10);
  EXPECT_EQ(copyOf(b)->blastRadius, 150.0f);
  EXPECT_GE(b->rotation.z, -kPi / 4.0f);
  EXPECT_LT(b->rotation.z, kPi / 4.0f);
  // Other meshes may already lie in the layer, so the ring is checked as one more than this count.
  const int rings = childrenOf<MeshRenderable>(client->effectLayer);
  // Nine of the ten health points leave the bomb alive with 1, and the next single point kills it.
  // bDead changes within the hit itself; the shockwave and the ring are looked for after the next
  // frame.
  hit(b, bullet, 9, b->position);
  EXPECT_FALSE(b->bDead);
  hit(b, bullet, 1, b->position);
  EXPECT_TRUE(b->bDead);
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  ASSERT_EQ(childrenOf<Shockwave>(server->playerBulletLayer), 1);
  // Each machine has its own wave in its own layer. The owner is therefore compared with an object
  // of the same machine: the bullet's owner on the server, the owner of the bullet's copy on the
  // client.
  for (QelBase* layer : {server->playerBulletLayer, client->playerBulletLayer})
    for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* wave = dynamic_cast<Shockwave*>(it.get<QelBase>())) {
        EXPECT_EQ(wave->playerOwner.get(), layer == server->playerBulletLayer ? bullet->playerOwner.get()
                                                                             : copyOf(bullet)->playerOwner.get());
        EXPECT_EQ(wave->radius, 150.0f);
        EXPECT_EQ(wave->startDamage, 2000);
        EXPECT_EQ(wave->endDamage, 200);
        EXPECT_EQ(wave->damageTypes, 0x20);
        EXPECT_EQ(wave->position, V3(10.0f, 20.0f, 0.0f));
      }
  EXPECT_EQ(childrenOf<MeshRenderable>(client->effectLayer), rings + 1) << "the ring";
  EXPECT_EQ(childrenOf<MeshRenderable>(server->effectLayer), 0);
}

TEST_F(BombGame, ABombKilledWithoutCreditShowsItsRingAndReleasesNoShockwave) {
  Bomb* b = spawn<Bomb>([](Bomb& o) { o.construct(150.0f); });
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  const int rings = childrenOf<MeshRenderable>(client->effectLayer);
  // With no bullet there is no player to credit, though the damage of 10 kills just the same.
  hit(b, nullptr, 10, b->position);
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  EXPECT_EQ(childrenOf<Shockwave>(server->playerBulletLayer), 0);
  EXPECT_EQ(childrenOf<Shockwave>(client->playerBulletLayer), 0);
  EXPECT_EQ(childrenOf<MeshRenderable>(client->effectLayer), rings + 1);
}

using TargetAreaGame = HazardGame;

TEST_F(TargetAreaGame, ATargetAreaCountsForNothingAndTurnsWithItsNavigatorUnlessModeSix) {
  const int32_t spawned = server->waveStats.enemiesSpawned;
  EnemyTargetArea* a = spawn<EnemyTargetArea>([](EnemyTargetArea& o) { o.construct(); }, V3(5, 6, 0), 0.5f);
  EnemyTargetArea* own = spawn<EnemyTargetArea>([](EnemyTargetArea& o) { o.construct(); }, V3(7, 8, 0), 0.5f);
  // Set before the first tick, so this area never takes over its navigator's angle and still has
  // rotation 0 after three frames.
  h.asServer([&] { own->navigator->setOrientationMode(6); });
  ASSERT_FALSE(h.runFrames(3)) << h.firstDifference.describe();
  EXPECT_FALSE(a->bCountsAsEnemy);
  EXPECT_FALSE(a->bCountsForWave);
  EXPECT_EQ(a->pSkin, nullptr) << "not drawn outside the debug view";
  EXPECT_EQ(server->waveStats.enemiesSpawned, spawned);
  EXPECT_EQ(a->position, V3(5, 6, 0));
  // Guards the next check: had the navigator not turned, 0 == 0 would pass for an area that
  // ignores it.
  EXPECT_NE(a->navigator->rotation, 0.0f);
  EXPECT_EQ(a->rotation.z, a->navigator->rotation);
  EXPECT_EQ(own->position, V3(7, 8, 0));
  EXPECT_EQ(own->rotation.z, 0.0f) << "mode 6 keeps its own";
  EXPECT_EQ(copyOf(a)->rotation.z, a->rotation.z);
}

TEST_F(TargetAreaGame, UnderTheDebugBitATargetAreaIsMagenta) {
  const int32_t level = qelCore->debugLevel;
  // The colour is settled during construction, so the bit must be in place before each object is
  // declared. It is cleared outright for the second one, in case the level already had it, and the
  // old level is put back for later tests.
  qelCore->debugLevel |= Enemy::DEBUG_BIT;
  EnemyTargetArea shown;
  qelCore->debugLevel = level & ~Enemy::DEBUG_BIT;
  EnemyTargetArea hidden;
  qelCore->debugLevel = level;
  EXPECT_EQ(shown.color, 0xFFFF00FFu);
  EXPECT_NE(hidden.color, 0xFFFF00FFu);
}

}  // namespace PortalBombTest
