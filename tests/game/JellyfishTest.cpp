// Jellyfish in a running solo game, the client compared with the server after
// every net tick: health, points, drops and kills of both kinds, the body's
// bulges at a known pulse phase, the client's own pulse that the server
// never runs, the air bubbles of a kill, and the squelch of a hit that does
// not kill.
#include <gtest/gtest.h>

#include "audio/SoundGroup.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "enemies/Jellyfish.h"
#include "enemies/Jellyfish1.h"
#include "fx/ParticleGroup.h"
#include "gfx/MeshSkin.h"
#include "support/TempFolder.h"
#include "support/game/NamedTone.h"
#include "HazardGame.h"

namespace JellyfishTest {

using hazardtest::childrenOf;
using hazardtest::HazardGame;

class JellyfishGame : public HazardGame {
 protected:
  // A sphere rides its owner's skin, and a client's body pulses in its own
  // rhythm: where the jellyfish's sphere lies is each side's own.
  void SetUp() override {
    HazardGame::SetUp();
    h.comparer.ignoredOfClass[HitSphere::staticClass()].insert("(state bytes)");
  }
  template <class T = Jellyfish>
  T* jellyfish(V3 at = V3(0.0f, 100.0f, 0.0f)) {
    return spawn<T>([](T& j) { j.construct(); }, at);
  }
  void kill(Enemy* e) { hit(e, shot(0.0f), 100000, e->position); }
};

TEST_F(JellyfishGame, ItTakesTwoThousandPointsOfDamageIsWorthSevenThousandAndMayCarryAKey) {
  Jellyfish* j = jellyfish();
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  Jellyfish* copy = copyOf(j);
  ASSERT_NE(copy, nullptr);
  for (Jellyfish* side : {j, copy}) {
    EXPECT_EQ(side->health, 2000);
    EXPECT_EQ(side->points, 7000);
    EXPECT_TRUE(side->bMayCarryKey);
    EXPECT_EQ(side->coronaSize, 200.0f);
    EXPECT_EQ(side->hitSpheres.getChildCount(), 1);
    EXPECT_FLOAT_EQ(side->dropChance[Enemy::DROP_POWERUP], 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(side->dropChance[Enemy::DROP_GIFT], 1.0f / 30.0f);
  }
  hit(j, shot(0.0f), 1999, j->position);
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  EXPECT_EQ(copy->health, 1);
  EXPECT_FALSE(j->bDead);
}

TEST_F(JellyfishGame, AShotDownJellyfishCountsAndPaysAndTheBossesKindGivesOnePointAndNoKill) {
  PlayerInfo* player = firstPlayer();
  ASSERT_NE(player, nullptr);
  const struct {
    bool boss;
    int32_t points, kills;
  } cases[] = {{false, 7000, 1}, {true, 1, 0}};
  // The wave's first kill pays an early bird's bonus: it is made first.
  kill(jellyfish());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.boss);
    Jellyfish* j = c.boss ? jellyfish<Jellyfish1>() : jellyfish();
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    const int32_t score = player->score, kills = server->waveStats.enemiesKilled;
    kill(j);
    EXPECT_TRUE(j->bDead);
    EXPECT_EQ(player->score - score, c.points);
    EXPECT_EQ(server->waveStats.enemiesKilled - kills, c.kills);
    ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  }
}

TEST_F(JellyfishGame, AtPhaseZeroOnlyTheSecondBulgeSwellsTheColumnsAtSixAndEightTenthsTheLastIsSpared) {
  Jellyfish* j = jellyfish();
  j->pulsePhase = 0.0f;
  j->updateShape();
  const MeshSkin* body = j->body();
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->knotsX, 6);
  ASSERT_EQ(body->knotsY, 3);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const bool swollen = i == 3 || i == 4;
    if (swollen) {
      EXPECT_GT(body->firstRowScale[i], 1.0f);
      EXPECT_LE(body->firstRowScale[i], 1.25f);
      EXPECT_EQ(body->lastRowScale[i], body->firstRowScale[i]);
      EXPECT_LT(body->columnOffset[i], 0.0f) << "pulled toward the first column";
    } else {
      EXPECT_EQ(body->firstRowScale[i], 1.0f);
      EXPECT_EQ(body->columnOffset[i], 0.0f);
    }
  }
  // Half a cycle on, the bulges have changed places.
  j->pulsePhase = 0.5f;
  j->updateShape();
  EXPECT_GT(body->firstRowScale[3], 1.0f);
  EXPECT_GT(body->firstRowScale[4], 1.0f);
  EXPECT_EQ(body->firstRowScale[5], 1.0f);
}

TEST_F(JellyfishGame, OnlyTheClientPulsesAQuarterCycleASecondAndTheTentaclesTrailBehind) {
  Jellyfish* j = jellyfish(V3(50.0f, 80.0f, 0.0f));
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  Jellyfish* copy = copyOf(j);
  ASSERT_NE(copy, nullptr);
  const float before = copy->pulsePhase;
  ASSERT_FALSE(h.runFrames(60)) << h.firstDifference.describe();
  EXPECT_EQ(j->pulsePhase, 0.0f) << "the server never animates";
  float moved = copy->pulsePhase - before;
  if (moved < 0.0f) moved += 1.0f;
  EXPECT_NEAR(moved, 0.25f, 1e-3f);
  EXPECT_GE(copy->pulsePhase, 0.0f);
  EXPECT_LT(copy->pulsePhase, 1.0f);
  // The tentacles hang from 5 units along the heading, behind the body.
  EXPECT_NEAR(copy->tentacles.position.x, copy->local2world(V3(5.0f, 0.0f, 0.0f)).x, 1e-3f);
  EXPECT_NEAR(copy->tentacles.position.y, copy->local2world(V3(5.0f, 0.0f, 0.0f)).y, 1e-3f);
  EXPECT_EQ(copy->tentacles.rotation, copy->rotation);
}

TEST_F(JellyfishGame, AKillBurstsInFiftyAirBubblesOnTheClientOnly) {
  Jellyfish* j = jellyfish();
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  const int serverEffects = childrenOf<ParticleGroup>(server->effectLayer);
  const int clientEffects = childrenOf<ParticleGroup>(client->effectLayer);
  kill(j);
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  EXPECT_EQ(childrenOf<ParticleGroup>(server->effectLayer), serverEffects);
  EXPECT_EQ(childrenOf<ParticleGroup>(client->effectLayer), clientEffects + 1);
  ParticleGroup* bubbles = nullptr;
  for (ChildIterator it(client->effectLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* g = dynamic_cast<ParticleGroup*>(it.get<QelBase>())) bubbles = g;
  ASSERT_NE(bubbles, nullptr);
  EXPECT_EQ(bubbles->getChildCount(), 50);
}

// A hit that leaves it alive squelches on the client; the killing hit plays
// no squelch but the underwater blast.
TEST_F(JellyfishGame, AHitSquelchesOnTheClientAndTheKillBlastsWithoutASquelch) {
  TempFolder folder;
  NamedTone squelch(folder.path(), u"squelch"), blast(folder.path(), u"explosionUnderwater");
  SoundGroup squishes(0.0);
  squishes.add(squelch.sound);
  qel->pResourceManager->addResource(&squishes, u"impactSquishes");
  Jellyfish* j = jellyfish();
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  hit(j, shot(0.0f), 100, j->position);
  EXPECT_FALSE(squelch.played()) << "not on the server";
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  EXPECT_TRUE(squelch.played());
  EXPECT_FALSE(blast.played());
  squelch.reset();
  kill(j);
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  EXPECT_FALSE(squelch.played());
  EXPECT_TRUE(blast.played());
}

}  // namespace JellyfishTest
