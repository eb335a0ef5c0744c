// The enemy generators and the kill quota group in a solo game: the reserve
// outside the world, the timed batches and the top-up to N released on the
// server and followed by the client, the wave count while enemies wait, the
// end once everything is gone, the quota's kills without points, and a
// generator of morblings shot down in order in lockstep.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bullets/Bullet.h"
#include "bullets/BulletDroppings.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/EnemyGroupKillQuota.h"
#include "support/game/RegisteredObjects.h"
#include "world/HitSphere.h"
#include "nav/Navigator.h"
#include "MorblingGame.h"

namespace EnemyGeneratorTest {

namespace {

class GeneratorGame : public MorblingGame {
 protected:
  explicit GeneratorGame(bool bCompare = false) : MorblingGame(bCompare) {}

  // A new group of class G, registered, constructed by the call and put into
  // the enemy layer.
  template <class G, class C>
  G* group(C&& construct) {
    G* g = nullptr;
    h.asServer([&] {
      g = new G();
      h.serverRole().registerObject(g);
      construct(*g);
      gc->enemyLayer->sendAddChild(g);
    });
    return g;
  }
  EnemyGenerator* generator(const EnemyGenerator::Construction& values) {
    return group<EnemyGenerator>([&](EnemyGenerator& g) { g.construct(values); });
  }
};

TEST_F(GeneratorGame, TimedBatchesComeOutInOrderAndTheGeneratorEndsWithItsLastMember) {
  EnemyGenerator* g = generator(
      {.initialDelay = 1.0, .separationDelayMin = 0.5, .separationDelayMax = 0.5, .batchCount = 2});
  const std::vector<MorblingEnemy*> m = morblings(5, [&](MorblingEnemy* e) { g->addMember(e); });
  const int32_t uid = g->objectUID;
  QelBase* reserve = g->reserveContainer.get();
  ASSERT_NE(reserve, nullptr);
  h.frame();
  ASSERT_NE(onClient<EnemyGenerator>(g)->reserveContainer.get(), nullptr);
  EXPECT_EQ(onClient<EnemyGenerator>(g)->reserveContainer.get()->objectUID, reserve->objectUID);
  for (MorblingEnemy* e : m) {
    EXPECT_EQ(e->getParent(), reserve);
    EXPECT_EQ(e->ownerGroup.get(), g);
    EXPECT_TRUE(e->bHarmless);
  }
  // Outside the world tree.
  ASSERT_NE(reserve->getParent(), nullptr);
  EXPECT_EQ(reserve->getParent()->getParent(), nullptr);

  // The frame of each release, and the wave count of the frame before it.
  std::vector<int> releaseFrames, released, countBefore;
  int inPlay = 0, lastCount = 0;
  for (int frame = 2; frame <= 130; ++frame) {
    lastCount = gc->requiredEnemyCount;
    h.frame();
    const int now = g->getChildCount();
    if (now != inPlay) {
      releaseFrames.push_back(frame);
      released.push_back(now - inPlay);
      countBefore.push_back(lastCount);
      inPlay = now;
    }
  }
  ASSERT_EQ(releaseFrames.size(), 3u);
  EXPECT_EQ(released, (std::vector<int>{2, 2, 1}));
  // 1.0 s, then every 0.5 s (a frame's rounding either way of the sums).
  EXPECT_GE(releaseFrames[0], 60);
  EXPECT_LE(releaseFrames[0], 61);
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_GE(releaseFrames[i] - releaseFrames[i - 1], 30);
    EXPECT_LE(releaseFrames[i] - releaseFrames[i - 1], 31);
  }
  // Members in play count for the wave; the waiting ones count once, and not
  // at all once the reserve is empty.
  EXPECT_EQ(countBefore[0], 1);
  EXPECT_EQ(countBefore[1], 2 + 1);
  EXPECT_EQ(countBefore[2], 4 + 1);
  EXPECT_EQ(gc->requiredEnemyCount, 5);
  EXPECT_EQ(clientGC->requiredEnemyCount, 5);

  // In the order they were added, harmful, children of the generator on both sides.
  int i = 0;
  for (ChildIterator it(g); !it.bAtEnd; it.step(), ++i) {
    EXPECT_EQ(it.pCurrent, m[size_t(i)]);
    EXPECT_FALSE(m[size_t(i)]->bHarmless);
    auto* copy = onClient<MorblingEnemy>(m[size_t(i)]);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), onClient<QelBase>(g));
    EXPECT_FALSE(copy->bHarmless);
  }
  EXPECT_EQ(reserve->getChildCount(), 0);

  for (MorblingEnemy* e : m) kill(e);
  h.runFrames(3);
  EXPECT_EQ(h.onServer<QelBase>(uid), nullptr);
  EXPECT_EQ(h.onClient<QelBase>(0, uid), nullptr);
}

TEST_F(GeneratorGame, ReleaseIfEmptyBringsTheFirstBatchOnTheFirstServerTick) {
  EnemyGenerator* g = generator({.initialDelay = 10.0,
                                 .separationDelayMin = 10.0,
                                 .separationDelayMax = 10.0,
                                 .batchCount = 2,
                                 .bForceSpawnIfEmpty = true});
  const std::vector<MorblingEnemy*> m = morblings(4, [&](MorblingEnemy* e) { g->addMember(e); });
  h.frame();
  EXPECT_EQ(g->getChildCount(), 2);
  // The next batch waits while a member is in play, dead ones included, and
  // comes once the last has left the list.
  kill(m[0]);
  h.frame();
  EXPECT_EQ(g->getChildCount(), 1);
  kill(m[1]);
  h.frame();
  EXPECT_EQ(g->getChildCount(), 0);
  h.frame();
  EXPECT_EQ(g->getChildCount(), 2);
  EXPECT_EQ(g->reserveContainer.get()->getChildCount(), 0);
}

TEST_F(GeneratorGame, GeneratorNKeepsNInPlayAndTopsUpAfterADeadMemberLeaves) {
  auto* g = group<EnemyGeneratorN>([](EnemyGeneratorN& n) { n.construct(3); });
  EXPECT_FALSE(g->bInOrderBonus);
  const std::vector<MorblingEnemy*> m = morblings(10, [&](MorblingEnemy* e) { g->addMember(e); });
  h.frame();
  EXPECT_EQ(g->getChildCount(), 3);
  EXPECT_EQ(g->reserveContainer.get()->getChildCount(), 7);
  h.runFrames(5);
  EXPECT_EQ(g->getChildCount(), 3);

  kill(m[1]);
  // The dead member still fills its place in the frame of its release.
  h.frame();
  EXPECT_EQ(g->getChildCount(), 2);
  h.frame();
  ASSERT_EQ(g->getChildCount(), 3);
  EXPECT_EQ(g->pLastChild, m[3]);
  EXPECT_EQ(onClient<QelBase>(m[3])->getParent(), onClient<QelBase>(g));
}

// A generator of one column at a time, the first column a counting morbling
// beside an optional one: once the counting one is shot the next column can
// only come out when the optional one is gone, so the generator no longer
// holds off its vanish, and the wave stays open until the second column is.
TEST_F(GeneratorGame, AFullGeneratorWaitingOnOptionalEnemiesOnlyLetsThemVanishAndReleasesTheNext) {
  auto* g = group<EnemyGeneratorN>([](EnemyGeneratorN& n) { n.construct(1); });
  const auto column = [&] {
    return morblings<EnemyGroup>(1, [&](EnemyGroup* c) { g->addMember(c); }).front();
  };
  EnemyGroup* first = column();
  EnemyGroup* second = column();
  MorblingEnemy* counting = morblings(1, [&](MorblingEnemy* e) { first->addMember(e); }).front();
  MorblingEnemy* optional = morblings(1, [&](MorblingEnemy* e) {
    e->setOptional();
    first->addMember(e);
  }).front();
  MorblingEnemy* last = morblings(1, [&](MorblingEnemy* e) { second->addMember(e); }).front();
  h.runFrames(2);
  ASSERT_EQ(first->getParent(), g);
  // The counting member in play: the generator keeps the wave running.
  EXPECT_EQ(gc->requiredEnemyCount, 2);
  EXPECT_EQ(gc->optionalEnemyCount, 1);

  kill(counting);
  const int32_t optionalUid = optional->objectUID;
  const int32_t killed = gc->waveStats.enemiesKilled;
  int frames = 0;
  bool bAlwaysOpen = true;
  while (last->getParent() != second || second->getParent() != g) {
    h.frame();
    bAlwaysOpen = bAlwaysOpen && gc->requiredEnemyCount + gc->optionalEnemyCount > 0;
    ASSERT_LT(++frames, 4 * 60) << "the second column never came out; counted " << gc->requiredEnemyCount
                                << ", optional " << gc->optionalEnemyCount;
  }
  EXPECT_TRUE(bAlwaysOpen) << "the wave could end with a column waiting";
  // It vanished after the 2 s without a counting enemy; it was not killed.
  EXPECT_GT(frames, 2 * 60);
  EXPECT_EQ(h.onServer<QelBase>(optionalUid), nullptr);
  EXPECT_EQ(gc->waveStats.enemiesKilled, killed);
  EXPECT_EQ(onClient<QelBase>(second)->getParent(), onClient<QelBase>(g));
  h.frame();
  EXPECT_EQ(gc->requiredEnemyCount, 1);
  EXPECT_EQ(gc->optionalEnemyCount, 0);
}

TEST_F(GeneratorGame, GeneratorsWithoutMembersOrWithNothingToReleaseEndOrStayAsTheyShould) {
  struct Case {
    const char* name;
    int32_t batchCount;
    int members;
    bool bEndsAtOnce;
  };
  for (const Case& c : {Case{"no members", 2, 0, true}, Case{"a batch count of 0", 0, 2, false}}) {
    SCOPED_TRACE(c.name);
    EnemyGenerator* g = generator({.batchCount = c.batchCount});
    morblings(c.members, [&](MorblingEnemy* e) { g->addMember(e); });
    const int32_t uid = g->objectUID;
    h.runFrames(3);
    if (c.bEndsAtOnce) {
      EXPECT_EQ(h.onServer<QelBase>(uid), nullptr);
    } else {
      ASSERT_NE(h.onServer<QelBase>(uid), nullptr);
      // It never releases and keeps the wave from finishing.
      EXPECT_EQ(g->getChildCount(), 0);
      EXPECT_EQ(gc->requiredEnemyCount, 1);
    }
  }
}

TEST_F(GeneratorGame, AReservedEnemyNeitherTicksNorFiresNorIsHitAndIsHarmfulOnRelease) {
  EnemyGenerator* g = generator({.initialDelay = 0.5, .batchCount = 1});
  h.asServer([&] { g->setHarmless(true); });
  const std::vector<MorblingEnemy*> m = morblings(1, [&](MorblingEnemy* e) {
    e->firstFireSeparation = 0.1;
    g->addMember(e);
  });
  MorblingEnemy* e = m[0];
  // On screen, where a shot could reach it but for the harmless flag.
  h.asServer([&] {
    e->navigator->setPosition(V3{0, 100, 0}, 0.0f, nullptr);
    e->setPosition(0.0f, 100.0f, 0.0f);
  });
  h.runFrames(20);
  EXPECT_TRUE(e->bHarmless);
  EXPECT_EQ(e->nextFireTime, 0.0);
  EXPECT_EQ(countOfClass<BulletDroppings>(gc->enemyBulletLayer), 0);
  // No shot finds it while it waits.
  h.asServer([&] {
    auto shot = std::make_unique<Bullet>();
    EXPECT_FALSE(shot->hitFirstTarget(gc->enemyHitSphereList, [](HitSphere&) { return true; }));
  });

  h.runFrames(30);
  ASSERT_EQ(e->getParent(), g);
  EXPECT_FALSE(e->bHarmless);
  EXPECT_FALSE(onClient<MorblingEnemy>(e)->bHarmless);
  h.runFrames(12);
  EXPECT_GE(countOfClass<BulletDroppings>(gc->enemyBulletLayer), 1);
  EXPECT_EQ(countOfClass<BulletDroppings>(clientGC->enemyBulletLayer),
            countOfClass<BulletDroppings>(gc->enemyBulletLayer));
}

TEST_F(GeneratorGame, CallsBeforeTheConstructAreDroppedInsteadOfReachingAMissingReserve) {
  auto* g = group<EnemyGenerator>([](EnemyGenerator&) {});
  auto* n = group<EnemyGeneratorN>([](EnemyGeneratorN&) {});
  ASSERT_EQ(g->reserveContainer.get(), nullptr);
  morblings(1, [&](MorblingEnemy* e) {
    g->addMember(e);
    n->addMember(e);
    EXPECT_EQ(e->getParent(), nullptr);
    EXPECT_EQ(e->ownerGroup.get(), nullptr);
    EXPECT_FALSE(e->bHarmless);
    e->release();
  });
  h.runFrames(3);
  EXPECT_EQ(g->getChildCount(), 0);
  EXPECT_EQ(n->getChildCount(), 0);
  EXPECT_EQ(g->reserveContainer.get(), nullptr);
}

TEST_F(GeneratorGame, TheKillQuotaKillsTheRestWithoutPointsAndThenTheGroupEnds) {
  auto* q = group<EnemyGroupKillQuota>([](EnemyGroupKillQuota& k) { k.construct(4); });
  EXPECT_FALSE(q->bInOrderBonus);
  const std::vector<MorblingEnemy*> m = morblings(10, [&](MorblingEnemy* e) { q->local_addMember(e); });
  std::vector<int32_t> members;
  for (MorblingEnemy* e : m) members.push_back(e->objectUID);
  h.runFrames(2);
  // The player's weapon, known to the server only.
  RegisteredObjects objects(h);
  auto& shot = objects.make<GameObject>();
  h.asServer([&] { shot.local_setPlayerOwner(player); });
  const int32_t uid = q->objectUID;
  for (int i = 0; i < 3; ++i) kill(m[size_t(i)], &shot);
  h.runFrames(2);
  EXPECT_EQ(q->getChildCount(), 7);
  const int32_t score = player->score;
  EXPECT_GT(score, 0);
  kill(m[3], &shot);
  const int32_t afterQuota = player->score;
  EXPECT_EQ(q->quotaKills, 4);
  // The quota's next tick kills the other six without points; the emptied
  // group may end in that same frame, so it is looked up by its UID only.
  h.runFrames(1);
  EXPECT_EQ(player->score, afterQuota);
  h.runFrames(2);
  for (int32_t member : members) EXPECT_EQ(h.onServer<QelBase>(member), nullptr) << member;
  EXPECT_EQ(h.onServer<QelBase>(uid), nullptr);
}

TEST_F(GeneratorGame, AQuotaOfZeroKillsEveryMemberOnEachTick) {
  // Never constructed, and kept when empty so that it can be watched.
  auto* q = group<EnemyGroupKillQuota>([](EnemyGroupKillQuota& k) { k.bDieWhenEmpty = false; });
  morblings(3, [&](MorblingEnemy* e) { q->local_addMember(e); });
  h.runFrames(1);
  EXPECT_EQ(q->quotaKills, 3);
  // A member that comes later dies on its next tick too.
  morblings(1, [&](MorblingEnemy* e) { q->local_addMember(e); });
  h.runFrames(1);
  EXPECT_EQ(q->quotaKills, 4);
}

// The same game compared field by field after every net tick.
class GeneratorLockstep : public GeneratorGame {
 protected:
  GeneratorLockstep() : GeneratorGame(true) {}

  // A shot of the player's at the target's sphere: the target alone is hit.
  void shoot(MorblingEnemy* target) {
    Bullet* shot = nullptr;
    h.asServer([&] {
      shot = new Bullet();
      h.serverRole().registerObject(shot);
      shot->setPlayerOwner(player);
      gc->playerBulletLayer->sendAddChild(shot);
    });
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    auto* copy = onClient<Bullet>(shot);
    ASSERT_NE(copy, nullptr);
    shot->damage = copy->damage = 10000;
    h.asServer([&] {
      EXPECT_TRUE(shot->hitFirstTarget(gc->enemyHitSphereList,
                                       [&](HitSphere& s) { return s.getOwner() == target; }));
    });
  }
};

TEST_F(GeneratorLockstep, AGeneratorOfSixMorblingsShotDownInOrderStaysInStepUntilItEnds) {
  EnemyGenerator* g = generator(
      {.initialDelay = 0.25, .separationDelayMin = 0.2, .separationDelayMax = 0.6, .batchCount = 2});
  const std::vector<MorblingEnemy*> m = morblings(6, [&](MorblingEnemy* e) {
    // Droppings soon after release; the attacks are the server's decision.
    e->firstFireSeparation = 0.3;
    e->navigator->setPosition(V3{-150.0f + 60.0f * float(e->objectUID % 6), 150.0f, 0.0f}, 0.0f, nullptr);
    g->addMember(e);
  });
  // Each side flaps its own way: hold the flap still so that the rest compares.
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  for (MorblingEnemy* e : m)
    for (MorblingEnemy* side : {e, onClient<MorblingEnemy>(e)}) {
      ASSERT_NE(side, nullptr);
      side->flapRate = 0.0f;
      side->flapPhase = 0.0f;
    }
  const int32_t uid = g->objectUID;
  ASSERT_TRUE(h.runUntil([&] { return g->reserveContainer.get()->getChildCount() == 0; }, 120))
      << h.firstDifference.describe();
  ASSERT_FALSE(h.runFrames(40)) << h.firstDifference.describe();
  EXPECT_GE(countOfClass<BulletDroppings>(gc->enemyBulletLayer), 1);

  // Past the wave's first seconds: no early-bird bonus for the kills.
  gc->waveStats.flightTime = clientGC->waveStats.flightTime = 10.0;
  int32_t afterKills = 0;
  for (size_t i = 0; i < m.size(); ++i) {
    ASSERT_NO_FATAL_FAILURE(shoot(m[i]));
    // The kill is paid at once and counted in order; the generator's tick
    // decides the bonus once it is empty.
    afterKills = player->score;
    EXPECT_EQ(g->killCount, int32_t(i + 1));
    EXPECT_TRUE(g->bKilledInOrder);
    ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  }
  ASSERT_TRUE(h.runUntil([&] { return h.onServer<QelBase>(uid) == nullptr; }, 10));
  ASSERT_FALSE(h.runFrames(4)) << h.firstDifference.describe();
  EXPECT_EQ(h.onClient<QelBase>(0, uid), nullptr);
  // Six in order: the in-order bonus, once, on both sides.
  PlayerInfo* clientPlayer = firstPlayer(h.clientRoot(0));
  EXPECT_EQ(player->score - afterKills, 500 * 6);
  EXPECT_EQ(clientPlayer->score, player->score);
}

} // namespace

}  // namespace EnemyGeneratorTest
