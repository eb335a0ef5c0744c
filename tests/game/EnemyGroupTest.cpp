// Enemy groups and damage stages. Groups play in a running game: members
// added to a group in the enemy layer, killed by the server in and out of
// order, vanished, made harmless, moved and turned with their group, and in
// lockstep a group shot down in order pays every player the in-order bonus.
// The damage stages are checked on bare objects: the stage rule, the hit
// reactions with their points, the state that a late client reads, and the
// fatal check of a class that set no stage count.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "bullets/Bullet.h"
#include "enemies/EnemyDamageStage.h"
#include "enemies/EnemyGroup.h"
#include "enemies/EnemyGroupDamageStage.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "rpc/EnemyGroupRPCTable.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ProjectileSheets.h"
#include "support/gfx/GfxCore.h"
#include "support/object/PacketTestUtil.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "nav/Navigator.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"

namespace EnemyGroupTest {

namespace {

constexpr int32_t kMemberHealth = 10;
// Members sit this far apart along x in their group's frame.
constexpr float kSpacing = 40.0f;

std::vector<PlayerInfo*> playersOf(MyRootObject* root) {
  std::vector<PlayerInfo*> out;
  for (ChildIterator it(root->getPlayerInfoList(), CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* pi = dynamic_cast<PlayerInfo*>(it.get<QelBase>())) out.push_back(pi);
  return out;
}

std::vector<int32_t> scoresOf(MyRootObject* root) {
  std::vector<int32_t> out;
  for (const PlayerInfo* pi : playersOf(root)) out.push_back(pi->score);
  return out;
}

// A running game in which the server builds groups of plain enemies in the
// enemy layer and kills their members.
class GroupPlay {
 public:
  explicit GroupPlay(GameSessionHarness::Options options) : h(options) {
    h.start();
    sheets = std::make_unique<ProjectileSheets>();
    gc = h.serverRoot()->getGameWorld();
    // Past the wave's first seconds: a kill brings no early-bird bonus.
    gc->waveStats.flightTime = 10.0;
    for (int i = 0; i < h.clientCount(); ++i) h.clientRoot(i)->getGameWorld()->waveStats.flightTime = 10.0;
  }
  ~GroupPlay() { sheets.reset(); }

  // A constructed group at (0, 100) in the enemy layer with that many members
  // in a row in its frame.
  EnemyGroup* spawnGroup(int members) {
    EnemyGroup* group = nullptr;
    h.asServer([&] {
      group = new EnemyGroup();
      h.serverRole().registerObject(group);
      group->construct();
      gc->enemyLayer->sendAddChild(group);
      group->navigator->setPosition(V3{0, 100, 0}, 0.0f, nullptr);
    });
    for (int i = 0; i < members; ++i) addMember(group);
    return group;
  }
  Enemy* addMember(EnemyGroup* group) {
    Enemy* e = nullptr;
    h.asServer([&] {
      e = new Enemy();
      h.serverRole().registerObject(e);
      e->construct();
      e->setHealth(kMemberHealth, -1);
      group->addMember(e);
      const float x = kSpacing * float(group->getChildCount() - 1);
      e->navigator->setPosition(V3{x, 0, 0}, 0.0f, group);
    });
    return e;
  }
  // The member's killing hit on the server, by the first player's ship or by
  // nobody.
  void kill(Enemy* e, bool bByPlayer = false) {
    h.asServer([&] {
      GameObject* by = bByPlayer ? PlayerObject::of(playersOf(h.serverRoot()).front()) : nullptr;
      ASSERT_EQ(by != nullptr, bByPlayer);
      EXPECT_GT(e->damage(by, 100, 0, false, e->position, nullptr), 0);
    });
  }
  // A hit sphere on every side's copy of the member, made there as an
  // enemy's own construction would, so that its UID agrees.
  void giveSphere(Enemy* member) {
    auto on = [&](NetRole& role) {
      h.as(role, [&] {
        auto* e = dynamic_cast<Enemy*>(role.lookupObject(member->objectUID));
        ASSERT_NE(e, nullptr);
        const bool bServer = role.bExecutesOnServer, bClient = role.bExecutesOnClient;
        role.bExecutesOnServer = role.bExecutesOnClient = true;
        auto* sphere = new HitSphere();
        role.registerObject(sphere);
        sphere->local_attach(e, V3{}, 15.0f);
        e->hitSpheres.addChild(sphere);
        e->netPostReplicate();
        role.bExecutesOnServer = bServer;
        role.bExecutesOnClient = bClient;
      });
    };
    on(h.serverRole());
    for (int i = 0; i < h.clientCount(); ++i) on(h.clientRole(i));
  }
  // A shot of the first player's that hits the member's sphere for 100 on
  // every side.
  void shoot(Enemy* member) {
    Bullet* shot = nullptr;
    h.asServer([&] {
      shot = new Bullet();
      h.serverRole().registerObject(shot);
      shot->setPlayerOwner(playersOf(h.serverRoot()).front());
      gc->playerBulletLayer->sendAddChild(shot);
    });
    ASSERT_TRUE(onEveryClient(shot->objectUID));
    // A shot's damage comes from its class on every side.
    shot->damage = 100;
    for (int i = 0; i < h.clientCount(); ++i) {
      auto* copy = h.onClient<Bullet>(i, shot->objectUID);
      ASSERT_NE(copy, nullptr);
      copy->damage = 100;
    }
    h.asServer([&] {
      EXPECT_TRUE(shot->hitFirstTarget(gc->enemyHitSphereList,
                                       [&](HitSphere& sphere) { return sphere.getOwner() == member; }));
    });
  }
  // Frames until every client has its copy of the object.
  bool onEveryClient(int32_t uid) {
    return h.runUntil(
        [&] {
          for (int i = 0; i < h.clientCount(); ++i)
            if (!h.onClient<QelBase>(i, uid)) return false;
          return true;
        },
        60);
  }
  void frames(int n) { EXPECT_FALSE(h.runFrames(n)) << h.firstDifference.describe(); }
  bool gone(int32_t uid) {
    if (h.onServer<QelBase>(uid)) return false;
    for (int i = 0; i < h.clientCount(); ++i)
      if (h.onClient<QelBase>(i, uid)) return false;
    return true;
  }

  GameSessionHarness h;
  std::unique_ptr<ProjectileSheets> sheets;
  GameWorld* gc = nullptr;
};

struct EnemyGroupInPlay : ::testing::Test {
  GroupPlay play{{.gameType = 0, .bCompare = false}};
};

TEST_F(EnemyGroupInPlay, TheInOrderBonusNeedsMoreThanThreeKillsAllOfTheHeadOfTheList) {
  struct Case {
    const char* what;
    int members;
    std::vector<int> order;  // the members killed, by index, one frame apart
    int32_t killCount;
    bool bKilledInOrder;
    int32_t bonus;  // the value handed over, 0 for none
  };
  const Case cases[] = {
      {"five in order", 5, {0, 1, 2, 3, 4}, 5, true, 5},
      {"four in order", 4, {0, 1, 2, 3}, 4, true, 4},
      {"three in order", 3, {0, 1, 2}, 3, true, 0},
      {"one out of order spoils it for good", 6, {0, 2, 1, 3, 4, 5}, 5, false, 0},
      {"the last one first", 5, {4, 0, 1, 2, 3}, 4, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyGroup* group = play.spawnGroup(c.members);
    std::vector<Enemy*> members;
    for (ChildIterator it(group); !it.bAtEnd; it.step()) members.push_back(it.get<Enemy>());
    ASSERT_EQ(int(members.size()), c.members);
    play.frames(1);
    const int32_t uid = group->objectUID;
    const std::vector<int32_t> before = scoresOf(play.h.serverRoot());
    for (size_t k = 0; k < c.order.size(); ++k) {
      if (k > 0) play.frames(1);
      play.kill(members[size_t(c.order[k])]);
    }
    // The last kill is released by the group's next tick, which ends it.
    EXPECT_EQ(group->killCount, c.killCount);
    EXPECT_EQ(group->bKilledInOrder, c.bKilledInOrder);
    play.frames(2);
    EXPECT_TRUE(play.gone(uid));
    const std::vector<int32_t> after = scoresOf(play.h.serverRoot());
    ASSERT_EQ(after.size(), before.size());
    for (size_t p = 0; p < after.size(); ++p) EXPECT_EQ(after[p] - before[p], 500 * c.bonus) << p;
  }
}

TEST_F(EnemyGroupInPlay, TwoKillsBetweenTwoGroupTicksCountTheFirstAndSpoilTheBonus) {
  // The first member stays the head of the list until the group's tick
  // releases it, so the second kill is taken as out of order.
  EnemyGroup* group = play.spawnGroup(5);
  play.frames(1);
  Enemy* first = static_cast<Enemy*>(group->pFirstChild);
  Enemy* second = static_cast<Enemy*>(first->pNext);
  play.kill(first);
  play.kill(second);
  EXPECT_EQ(group->killCount, 1);
  EXPECT_FALSE(group->bKilledInOrder);
}

TEST_F(EnemyGroupInPlay, AVanishedMemberChangesNothingAndTheNextBecomesFirst) {
  EnemyGroup* group = play.spawnGroup(5);
  play.frames(1);
  play.h.asServer([&] { group->pFirstChild->bDead = true; });
  play.frames(1);
  EXPECT_EQ(group->getChildCount(), 4);
  EXPECT_EQ(group->killCount, 0);
  EXPECT_TRUE(group->bKilledInOrder);
  for (int i = 0; i < 4; ++i) {
    if (i > 0) play.frames(1);
    play.kill(static_cast<Enemy*>(group->pFirstChild));
  }
  EXPECT_EQ(group->killCount, 4);
  EXPECT_TRUE(group->bKilledInOrder);
}

TEST_F(EnemyGroupInPlay, AGroupNeverCountsForTheWaveOrTheStatistics) {
  const Stats before = play.gc->waveStats;
  EnemyGroup* group = play.spawnGroup(2);
  play.frames(1);
  // The members hold the wave open and count as spawned; the group does not.
  EXPECT_EQ(play.gc->requiredEnemyCount, 2);
  EXPECT_EQ(play.gc->waveStats.enemiesSpawned, before.enemiesSpawned + 2);
  const int32_t uid = group->objectUID;
  play.kill(static_cast<Enemy*>(group->pFirstChild), true);
  play.frames(1);
  play.kill(static_cast<Enemy*>(group->pFirstChild), true);
  play.frames(3);
  EXPECT_TRUE(play.gone(uid));
  EXPECT_EQ(play.gc->waveStats.enemiesKilled, before.enemiesKilled + 2);
  EXPECT_EQ(playersOf(play.h.serverRoot()).front()->killCount, 2);
  EXPECT_EQ(play.gc->requiredEnemyCount, 0);
}

TEST_F(EnemyGroupInPlay, WithoutDieWhenEmptyTheGroupOutlivesItsLastMember) {
  EnemyGroup* group = play.spawnGroup(1);
  group->bDieWhenEmpty = false;
  play.frames(1);
  play.kill(static_cast<Enemy*>(group->pFirstChild));
  play.frames(3);
  EXPECT_TRUE(group->isEmpty());
  EXPECT_EQ(play.h.onServer<EnemyGroup>(group->objectUID), group);
  EXPECT_FALSE(group->bDead);
}

TEST_F(EnemyGroupInPlay, AHarmlessGroupMakesPresentAndLaterMembersHarmlessOnEverySide) {
  EnemyGroup* group = play.spawnGroup(2);
  play.frames(1);
  play.h.asServer([&] { group->makeHarmless(true); });
  Enemy* late = play.addMember(group);
  play.frames(2);
  for (ChildIterator it(group); !it.bAtEnd; it.step()) {
    auto* member = it.get<Enemy>();
    EXPECT_TRUE(member->bHarmless) << member->objectUID;
    auto* copy = play.h.onClient<Enemy>(0, member->objectUID);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->bHarmless) << member->objectUID;
    EXPECT_EQ(copy->ownerGroup.get(), play.h.onClient<EnemyGroup>(0, group->objectUID));
  }
  EXPECT_EQ(group->getChildCount(), 3);
  EXPECT_EQ(late->ownerGroup.get(), group);
  // Harmful again through the group's own call: every member follows.
  play.h.asServer([&] { RPC_EnemyGroup_setHarmless::call(group, false); });
  play.frames(1);
  for (ChildIterator it(group); !it.bAtEnd; it.step()) EXPECT_FALSE(it.get<Enemy>()->bHarmless);
}

TEST_F(EnemyGroupInPlay, MembersFollowTheirGroupInTheSameFrameAndTurnWithItsOffset) {
  EnemyGroup* group = play.spawnGroup(2);
  play.frames(2);
  Enemy* second = static_cast<Enemy*>(group->pFirstChild->pNext);
  EXPECT_EQ(second->position, V3(kSpacing, 100, 0));
  play.h.asServer([&] { group->navigator->setPosition(V3{-100, -20, 0}, 0.0f, nullptr); });
  play.frames(1);
  EXPECT_EQ(group->position, V3(-100, -20, 0));
  EXPECT_EQ(second->position, V3(-100 + kSpacing, -20, 0));

  // The offset turns the group beyond its navigator's rotation, except in the
  // orientation mode in which the group keeps its own.
  group->angleOffset = 0.5f;
  play.frames(1);
  EXPECT_FLOAT_EQ(group->rotation.z, group->navigator->rotation + 0.5f);
  play.h.asServer([&] { group->navigator->setOrientationMode(6); });
  group->rotation.z = 2.0f;
  play.frames(1);
  EXPECT_FLOAT_EQ(group->rotation.z, 2.0f);
}

// Bare objects over a small engine.
struct BareEnemies : ::testing::Test {
  GfxCore core;
};

TEST_F(BareEnemies, AnAddMemberThatWouldBreakTheTreeChangesNothing) {
  // Without a role each refusal only returns; a peer's call would also mark
  // its payload corrupt, and the program's own is fatal.
  EnemyGroup group, other;
  Enemy member;
  QelBase plain;
  local_EnemyGroup_addMember(&group, &member);
  ASSERT_EQ(member.getParent(), &group);
  EXPECT_EQ(member.ownerGroup.get(), &group);
  local_EnemyGroup_addMember(&group, &other);
  ASSERT_EQ(other.getParent(), &group);
  local_EnemyGroup_addMember(&other, &member);  // a member of another group
  local_EnemyGroup_addMember(&other, &other);   // itself
  local_EnemyGroup_addMember(&other, &group);   // its own group
  local_EnemyGroup_addMember(&other, &plain);   // no enemy
  local_EnemyGroup_addMember(&other, nullptr);
  EXPECT_TRUE(other.isEmpty());
  EXPECT_EQ(member.getParent(), &group);
  EXPECT_EQ(member.ownerGroup.get(), &group);
  EXPECT_EQ(group.getParent(), nullptr);
  EXPECT_EQ(group.getChildCount(), 2);
}

// A group of four plain enemies in front of the two players of a network
// game, shot down in order by the first player: every side agrees after every
// net tick, each player gets the in-order bonus of 4 once, and the group and
// its members leave every side.
TEST(EnemyGroupLockstep, AGroupShotDownInOrderPaysEveryPlayerTheBonusInStep) {
  GroupPlay play({.gameType = 2, .clients = 2, .timeStep = 1.0 / 60, .bCompare = true});
  EnemyGroup* group = play.spawnGroup(4);
  ASSERT_TRUE(play.onEveryClient(static_cast<Enemy*>(group->pLastChild)->objectUID));
  std::vector<int32_t> uids{group->objectUID};
  for (ChildIterator it(group); !it.bAtEnd; it.step()) {
    uids.push_back(it.get<Enemy>()->objectUID);
    ASSERT_NO_FATAL_FAILURE(play.giveSphere(it.get<Enemy>()));
  }
  play.frames(3);
  for (int i = 0; i < play.h.clientCount(); ++i) {
    auto* copy = play.h.onClient<EnemyGroup>(i, group->objectUID);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getChildCount(), 4);
  }
  std::vector<std::vector<int32_t>> before{scoresOf(play.h.serverRoot())};
  for (int i = 0; i < play.h.clientCount(); ++i) before.push_back(scoresOf(play.h.clientRoot(i)));
  ASSERT_EQ(before.front().size(), 2u);
  for (int k = 0; k < 4; ++k) {
    ASSERT_NO_FATAL_FAILURE(play.shoot(static_cast<Enemy*>(group->pFirstChild)));
    if (k < 3) play.frames(3);
  }
  EXPECT_EQ(group->killCount, 4);
  EXPECT_TRUE(group->bKilledInOrder);
  play.frames(10);
  for (int32_t uid : uids) EXPECT_TRUE(play.gone(uid)) << uid;
  std::vector<std::vector<int32_t>> after{scoresOf(play.h.serverRoot())};
  for (int i = 0; i < play.h.clientCount(); ++i) after.push_back(scoresOf(play.h.clientRoot(i)));
  // The members are worth no points of their own, and the first kill of the
  // wave came too late for an early bird: what is added is the bonus.
  for (size_t side = 0; side < after.size(); ++side)
    for (size_t p = 0; p < after[side].size(); ++p) EXPECT_EQ(after[side][p] - before[side][p], 500 * 4) << side;
}

// ---- damage stages -------------------------------------------------------

// A stage enemy of either kind that records the order of its hooks: 'c' for a
// changed stage, 's' for the skin.
template <class Base>
class Staged : public Base {
 public:
  explicit Staged(int32_t stages = 5) { this->classprop_numDamageStages = stages; }
  void onDamageStageChanged() override { hooks += 'c'; }
  void updateDamageStageSkin() override { hooks += 's'; }
  // Health and maximum as a subclass's construction sets them.
  void hurt(int32_t maximum, int32_t left) {
    this->maxHealth = maximum;
    this->health = left;
  }
  std::string hooks;
};

template <class T>
struct DamageStages : BareEnemies {};
using StageKinds = ::testing::Types<EnemyDamageStage, EnemyGroupDamageStage>;
TYPED_TEST_SUITE(DamageStages, StageKinds);

TYPED_TEST(DamageStages, TheStageIsTheLastStepThatTheHealthHasReached) {
  struct Case {
    int32_t maximum, stages, health, stage;
  };
  const Case cases[] = {
      {1000, 5, 1000, 0}, {1000, 5, 801, 0}, {1000, 5, 800, 1}, {1000, 5, 601, 1}, {1000, 5, 600, 2},
      {1000, 5, 201, 3},  {1000, 5, 200, 4}, {1000, 5, 0, 4},   {1000, 5, -40, 4}, {1000, 5, 1500, 0},
      // Step 0: everything at or below the maximum is the last stage.
      {3, 5, 3, 4}, {3, 5, 0, 4}, {3, 5, 4, 0},
      // Truncated steps: 1000 / 3 = 333.
      {1000, 3, 667, 1}, {1000, 3, 668, 0}, {1000, 3, 334, 2}, {1000, 1, -5, 0},
  };
  for (const Case& c : cases) {
    Staged<TypeParam> e(c.stages);
    e.hurt(c.maximum, c.health);
    e.calcDamageStage();
    EXPECT_EQ(e.damageStage, c.stage) << c.maximum << "/" << c.stages << " at " << c.health;
  }
}

TYPED_TEST(DamageStages, OnlyAChangingHitCallsTheChangeOnceAndTheKillingHitNothing) {
  Staged<TypeParam> e;
  e.hurt(1000, 900);
  e.calcDamageStage();
  e.local_onDamaged(nullptr, V3(), false);
  EXPECT_EQ(e.hooks, "s");
  e.health = 500;  // two stages on
  e.local_onDamaged(nullptr, V3(), false);
  EXPECT_EQ(e.damageStage, 2);
  EXPECT_EQ(e.hooks, "scs");
  e.health = -100;
  e.local_onDamaged(nullptr, V3(), true);
  EXPECT_EQ(e.damageStage, 2);
  EXPECT_EQ(e.hooks, "scs");
}

TYPED_TEST(DamageStages, ALateCopyShowsTheStageFromTheStateAlone) {
  Staged<TypeParam> sent;
  sent.hurt(1000, 350);
  Packet w(PACKET_NETWORK, 256);
  sent.netSerializeState(w);
  Staged<TypeParam> copy;
  auto r = readerOf(bytesOf(w));
  copy.netSerializeState(*r);
  ASSERT_FALSE(r->hasError());
  EXPECT_EQ(copy.maxHealth, 1000);
  copy.netPostReplicate();
  EXPECT_EQ(copy.damageStage, 3);
  EXPECT_EQ(copy.hooks, "s");
}

// The whole fatal message, as a pattern that matches exactly that text.
std::string exactly(const std::string& text) {
  return std::regex_replace(text, std::regex(R"([.()\[\]*+?^$|\\{}])"), R"(\$&)");
}

TEST_F(BareEnemies, AStageClassWithoutStagesStopsAtItsFirstStage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(Staged<EnemyDamageStage>(0).calcDamageStage(), testing::ExitedWithCode(255),
              exactly("Error: Assertion failed.\n Statement: classprop_numDamageStages>0\n"
                      " Function: EnemyDamageStage::calcDamageStage()\n File: EnemyDamageStage\n Line: 48"));
  EXPECT_EXIT(Staged<EnemyGroupDamageStage>(-1).calcDamageStage(), testing::ExitedWithCode(255),
              exactly("Error: Assertion failed.\n Statement: classprop_numDamageStages>0\n"
                      " Function: EnemyGroupDamageStage::calcDamageStage()\n File: EnemyGroupDamageStage\n Line: 47"));
}

struct StagePoints : EnemyGroupInPlay {};

TEST_F(StagePoints, AChangedStagePaysThePlayerOnceByDifficultyAndNobodyWithoutAPlayer) {
  play.h.asServer([&] {
    PlayerInfo* player = playersOf(play.h.serverRoot()).front();
    GameObject shot, hazard;
    shot.local_setPlayerOwner(player);
    for (int32_t difficulty : {0, 1, 2}) {
      SCOPED_TRACE(difficulty);
      play.gc->difficulty = difficulty;
      Staged<EnemyDamageStage> e;
      e.pointsPerStage = 20;
      e.hurt(1000, 1000);
      e.calcDamageStage();
      const int32_t before = player->score;
      e.health = 999;  // same stage
      e.local_onDamaged(&shot, V3(), false);
      EXPECT_EQ(player->score, before);
      e.health = 300;  // three stages on, paid once
      e.local_onDamaged(&shot, V3(), false);
      EXPECT_EQ(player->score, before + 20 * (difficulty == 0 ? 1 : difficulty == 1 ? 3 : 9));
      e.health = 100;  // a hazard's hit: the stage moves, nobody is paid
      e.local_onDamaged(&hazard, V3(), false);
      EXPECT_EQ(e.damageStage, 4);
      EXPECT_EQ(e.hooks, "scscs");
      EXPECT_EQ(player->score, before + 20 * (difficulty == 0 ? 1 : difficulty == 1 ? 3 : 9));
    }
    play.gc->difficulty = 0;
    shot.local_setPlayerOwner(nullptr);
  });
}

} // namespace

}  // namespace EnemyGroupTest
