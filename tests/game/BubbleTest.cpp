// Bubbles round morblings in a running game, the client compared with the
// server after every net tick: hits only make them wobble, they pop for good
// the server frame after the enclosed (or linked) object is gone, hide and
// let everything through while popped, take over the enclosed object's
// harmless flag, and refuse a peer's links that are no game objects; the kill
// goes to a random player's ship or to nobody; the sounds are the client's.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "bullets/Bullet.h"
#include "enemies/Bubble.h"
#include "enemies/MorblingEnemy.h"
#include "nav/NavMoveLinear.h"
#include "object/QelBaseRPC.h"
#include "support/TempFolder.h"
#include "support/game/NamedTone.h"
#include "support/game/RefusingRole.h"
#include "support/game/ServicesOverride.h"
#include "HazardGame.h"

namespace BubbleTest {

using hazardtest::HazardGameOf;

template <int GameType>
class BubbleGameOf : public HazardGameOf<GameType> {
 protected:
  using Base = HazardGameOf<GameType>;
  MorblingEnemy* morbling(V3 at) {
    MorblingEnemy* m = Base::template spawn<MorblingEnemy>([](MorblingEnemy& e) { e.construct(); }, at);
    placed[m] = at;
    return m;
  }
  // As the waves build it: up for the whole wave unless delay says otherwise.
  Bubble* bubble(Enemy* enclosed, GameObject* linked = nullptr, double delay = 999.0, double visible = 999.0,
                 double popped = 1.0) {
    const V3 at = placed.count(enclosed) ? placed[enclosed] : enclosed->position;
    return Base::template spawn<Bubble>(
        [&](Bubble& b) { b.construct(enclosed, linked, 40.0f, delay, visible, popped); }, at);
  }
  bool shootable(Enemy* e) {
    for (ChildIterator it(&this->server->enemyHitSphereList, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (HitSphere* s = Bullet::liveTarget(it.get<QelBase>()); s && s->getOwner() == e) return true;
    return false;
  }
  // Where each enemy's navigator was placed: the enemy takes it at its tick.
  std::map<Enemy*, V3> placed;
  void killOnServer(Enemy* e) {
    this->h.asServer([&] { e->onKilled(nullptr); });
  }
};
using BubbleGame = BubbleGameOf<0>;
using BubbleLanGame = BubbleGameOf<2>;

TEST_F(BubbleGame, HitsNeverHurtItEachMakesItWobbleAlikeOnBothSides) {
  MorblingEnemy* m = morbling(V3(0, 100, 0));
  const int32_t spawned = server->waveStats.enemiesSpawned;
  const int32_t healthCounted = server->waveStats.enemyHealthSpawned;
  Bubble* b = bubble(m);
  EXPECT_EQ(server->waveStats.enemiesSpawned, spawned) << "no enemy for the statistics";
  EXPECT_EQ(server->waveStats.enemyHealthSpawned, healthCounted) << "its hit point is not the wave's";
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  Bubble* copy = copyOf(b);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->hitSpheres.getChildCount(), 1);
  EXPECT_EQ(copy->sphere()->damageFactor, 0.0f);
  EXPECT_FLOAT_EQ(b->size, 2.0f * 40.0f / 32.0f) << "the diameter over the skin's width";
  EXPECT_FLOAT_EQ(b->sphere()->baseRadius, 0.45f * 32.0f);
  GameObject* bullet = shot(0.0f);
  for (int i = 0; i < 20; ++i) {
    hit(b, bullet, 100000, b->position);
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  }
  EXPECT_EQ(b->health, 1);
  EXPECT_EQ(copy->health, 1);
  EXPECT_FALSE(b->bDead);
  // The jiggle dies out linearly over a second, the same on both sides.
  EXPECT_GT(b->wobble.value, 0.9f);
  EXPECT_EQ(copy->wobble.value, b->wobble.value);
  EXPECT_NE(b->scale.x, b->size) << "squashed while it wobbles";
  ASSERT_FALSE(h.runFrames(60)) << h.firstDifference.describe();
  EXPECT_EQ(b->wobble.value, 0.0f);
  EXPECT_FLOAT_EQ(copy->scale.x, b->size);
  EXPECT_FLOAT_EQ(copy->scale.y, b->size);
}

TEST_F(BubbleGame, TheEnclosedEnemyKilledTheBubbleDiesTheNextServerFrameOnBothSides) {
  MorblingEnemy* m = morbling(V3(0, 100, 0));
  Bubble* b = bubble(m);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  const int32_t uid = b->objectUID;
  PlayerInfo* player = firstPlayer();
  ASSERT_NE(player, nullptr);
  const int32_t points = player->score;
  killOnServer(m);
  EXPECT_FALSE(b->bDead);
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  Bubble* still = h.onServer<Bubble>(uid);
  EXPECT_TRUE(still == nullptr || still->bDead);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(h.onServer<Bubble>(uid), nullptr);
  EXPECT_EQ(h.onClient<Bubble>(0, uid), nullptr);
  EXPECT_EQ(player->score, points) << "the bubble is worth nothing";
}

// The server gives the kill to a random player's ship: a player without a
// ship, or no player at all, leaves it with no killer and pays nobody (the
// test makes the bubble worth something to see who is paid).
TEST_F(BubbleGame, ItsKillGoesToARandomPlayersShipOrToNobodyWithoutOne) {
  enum Killer { kShip, kNoShip, kNoPlayer };
  for (Killer killer : {kShip, kNoShip, kNoPlayer}) {
    SCOPED_TRACE(killer == kShip ? "with a ship" : killer == kNoShip ? "without a ship" : "without players");
    MorblingEnemy* m = morbling(V3(0, 100, 0));
    Bubble* b = bubble(m);
    ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
    b->points = copyOf(b)->points = 700;
    const int32_t uid = b->objectUID;
    PlayerInfo* player = firstPlayer();
    const int32_t score = player->score;
    if (killer == kNoShip) {
      ASSERT_NO_FATAL_FAILURE(takeShip());
    }
    QelBase noPlayers;
    std::unique_ptr<PlayerListOverride> players;
    if (killer == kNoPlayer) players = std::make_unique<PlayerListOverride>(&noPlayers);
    killOnServer(m);
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    players.reset();
    ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
    EXPECT_EQ(h.onClient<Bubble>(0, uid), nullptr);
    EXPECT_EQ(player->score - score, killer == kShip ? GameObject::calcFinalPoints(700, server->difficulty) : 0);
    if (killer == kNoShip) giveShipBack();
  }
}

// The client alone hears a hit's glop; a bubble pops audibly as it goes
// down for a while, and as it goes for good only when it was up.
TEST_F(BubbleGame, HitsGlopAndPopsSoundOnTheClientAndAPoppedBubbleGoesSilently) {
  TempFolder folder;
  NamedTone glop(folder.path(), u"bubbleGlop"), pop(folder.path(), u"bubblePop");
  MorblingEnemy* up = morbling(V3(-100, 100, 0));
  MorblingEnemy* down = morbling(V3(100, 100, 0));
  Bubble* b = bubble(up);
  bubble(down, nullptr, 0.5, 999.0, 999.0);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  hit(b, shot(0.0f), 1, b->position);
  EXPECT_FALSE(glop.played()) << "not on the server";
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  EXPECT_TRUE(glop.played());
  EXPECT_FALSE(pop.played());
  // The second goes down for good after half a second, with a pop.
  ASSERT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
  EXPECT_TRUE(pop.played());
  pop.reset();
  killOnServer(down);
  ASSERT_FALSE(h.runFrames(3)) << h.firstDifference.describe();
  EXPECT_FALSE(pop.played()) << "a popped bubble makes no second sound";
  killOnServer(up);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_TRUE(pop.played()) << "an up bubble pops as it goes";
}

TEST_F(BubbleGame, WithALinkEitherLossKillsItWithoutOneTheSecondObjectIsNeverLookedAt) {
  MorblingEnemy* a = morbling(V3(-100, 100, 0));
  MorblingEnemy* c = morbling(V3(100, 100, 0));
  MorblingEnemy* d = morbling(V3(0, 150, 0));
  Bubble* linkedToC = bubble(a, c);
  Bubble* aroundC = bubble(c);
  Bubble* aroundD = bubble(d);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_TRUE(linkedToC->bLinked);
  EXPECT_FALSE(aroundD->bLinked);
  EXPECT_TRUE(copyOf(linkedToC)->bLinked);
  const int32_t linkedUID = linkedToC->objectUID, aroundCUID = aroundC->objectUID, aroundDUID = aroundD->objectUID;
  killOnServer(c);
  ASSERT_FALSE(h.runFrames(3)) << h.firstDifference.describe();
  EXPECT_EQ(h.onClient<Bubble>(0, linkedUID), nullptr) << "its linked object went";
  EXPECT_EQ(h.onClient<Bubble>(0, aroundCUID), nullptr) << "its enclosed object went";
  EXPECT_NE(h.onClient<Bubble>(0, aroundDUID), nullptr);
  EXPECT_FALSE(a->bDead) << "the enclosed object lives on";
}

TEST_F(BubbleGame, PoppedItIsHiddenAndItsSphereLetsEverythingThroughUntilItIsBack) {
  MorblingEnemy* m = morbling(V3(0, 100, 0));
  Bubble* b = bubble(m, nullptr, 0.5, 2.0, 1.0);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  Bubble* copy = copyOf(b);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(b->state, Bubble::STATE_UP);
  EXPECT_TRUE(shootable(b));
  ASSERT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
  for (Bubble* side : {b, copy}) {
    EXPECT_EQ(side->state, Bubble::STATE_POPPED);
    EXPECT_TRUE(side->bNoRender);
    EXPECT_FALSE(side->sphere()->bEnabled);
  }
  EXPECT_FALSE(shootable(b)) << "shots and ships pass through";
  ASSERT_FALSE(h.runFrames(60)) << h.firstDifference.describe();
  for (Bubble* side : {b, copy}) {
    EXPECT_EQ(side->state, Bubble::STATE_UP);
    EXPECT_FALSE(side->bNoRender);
    EXPECT_TRUE(side->sphere()->bEnabled);
  }
  EXPECT_TRUE(shootable(b));
  ASSERT_FALSE(h.runFrames(120)) << h.firstDifference.describe();
  EXPECT_EQ(b->state, Bubble::STATE_POPPED) << "up for visibleTime, then popped again";
}

TEST_F(BubbleGame, AHarmlessEnclosedEnemyMakesItHarmlessWithinOneServerFrameAndBack) {
  MorblingEnemy* m = morbling(V3(0, 100, 0));
  Bubble* b = bubble(m);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  for (bool harmless : {true, false}) {
    h.asServer([&] { m->makeHarmless(harmless); });
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    EXPECT_EQ(b->bHarmless, harmless);
    EXPECT_EQ(copyOf(b)->bHarmless, harmless);
  }
}

TEST_F(BubbleGame, APeersLinksThatAreNoGameObjectsAndValuesThatAreNoNumbersAreRefused) {
  MorblingEnemy* m = morbling(V3(0, 100, 0));
  Bubble* b = bubble(m);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  {
    RefusingRole role;
    Bubble loose;
    QelBase plain;
    const float inf = std::numeric_limits<float>::infinity();
    local_Bubble_construct(&loose, &plain, nullptr, 40.0f, 999.0f, 999.0f, 1.0f);
    local_Bubble_construct(&loose, nullptr, &plain, 40.0f, 999.0f, 999.0f, 1.0f);
    local_Bubble_construct(&loose, nullptr, nullptr, std::nanf(""), 999.0f, 999.0f, 1.0f);
    local_Bubble_construct(&loose, nullptr, nullptr, 40.0f, inf, 999.0f, 1.0f);
    EXPECT_EQ(role.rejected, 4);
    EXPECT_EQ(loose.hitSpheres.getChildCount(), 0);
    EXPECT_EQ(loose.navigator, nullptr);
  }
  // A state that names one puts the packet into its error state.
  expectStateLinkingALayerRefused(b, &Bubble::linkedObject);
}

TEST_F(BubbleGame, ABubbleFollowsItsPathWithTheMorblingInLockstepUntilItPops) {
  MorblingEnemy* m = morbling(V3(-200, 100, 0));
  Bubble* b = bubble(m);
  // The wave gives the bubble its enclosed enemy's motion.
  h.asServer([&] {
    for (Enemy* e : {static_cast<Enemy*>(m), static_cast<Enemy*>(b)}) {
      auto* drift = new NavMoveLinear();
      h.serverRole().registerObject(drift);
      RPC_QelBase_netPostReplicate::call(drift);
      RPC_QelBase_netPostReplicateLate::call(drift);
      drift->setup(V3(100, 20, 0), false);
      e->navigator->startCommand(drift);
    }
  });
  GameObject* bullet = shot(0.0f);
  for (int i = 0; i < 4; ++i) {
    ASSERT_FALSE(h.runFrames(20)) << h.firstDifference.describe();
    hit(b, bullet, 500, b->position);
  }
  EXPECT_EQ(copyOf(b)->position, b->position);
  EXPECT_EQ(b->position, m->position);
  // The bubble is deleted with its pop: it is looked up by its UID after.
  const auto uid = b->objectUID;
  killOnServer(m);
  ASSERT_FALSE(h.runFrames(5)) << h.firstDifference.describe();
  EXPECT_EQ(h.onClient<Bubble>(0, uid), nullptr);
}

// In a LAN game the calls reach the client a net tick later (a hit's
// jiggle, which each side plays from the call, with them): the bubble and its
// morbling hold still, turn harmless and back, pop and come back on the
// timer, and pop for good with the morbling.
TEST_F(BubbleLanGame, ABubbleRoundAMorblingStaysInLockstepThroughHarmlessnessAndThePops) {
  MorblingEnemy* m = morbling(V3(-100, 100, 0));
  Bubble* b = bubble(m, nullptr, 1.0, 1.0, 0.5);
  for (int i = 0; i < 6; ++i) {
    ASSERT_FALSE(h.runFrames(20)) << h.firstDifference.describe();
    h.asServer([&] { m->makeHarmless(i % 2 == 0); });
  }
  EXPECT_EQ(copyOf(b)->state, b->state);
  ASSERT_NE(copyOf(b), nullptr);
  EXPECT_EQ(copyOf(b)->health, 1);
  const auto uid = b->objectUID;
  killOnServer(m);
  ASSERT_FALSE(h.runFrames(10)) << h.firstDifference.describe();
  EXPECT_EQ(h.onClient<Bubble>(0, uid), nullptr);
}

}  // namespace BubbleTest
