// Corn enemies in a running solo game, the client compared with the server
// after every net tick: typed shots only push the free cob and set it
// spinning, it heats in the top fifth and cools in the bottom one, pops for
// its last hitter (with no attacker when that player has no ship), bounces
// off the edges and keeps the least rise of a launch alike on both sides;
// hits and bursts are heard on the client alone; every burst makes 32
// pieces under the same UIDs on both sides; the path cob bursts once its path
// is done, once; the boss's cob is worth a point and bursts into foodless popcorn; a peer's
// values that are no numbers and a last hitter that is no player are refused;
// in a LAN game a shot cob and a path cob stay in lockstep to their bursts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "enemies/CornEnemy.h"
#include "enemies/CornEnemy2.h"
#include "enemies/CornEnemy3.h"
#include "nav/NavGotoPoint.h"
#include "object/QelBaseRPC.h"
#include "pickups/CollectiblePopcorn.h"
#include "pickups/CollectiblePopcorn1.h"
#include "support/TempFolder.h"
#include "support/game/CornThrower.h"
#include "support/game/NamedTone.h"
#include "support/game/RefusingRole.h"
#include "HazardGame.h"

namespace CornEnemyTest {

using hazardtest::childrenOf;
using hazardtest::HazardGameOf;

constexpr float kPi = 3.1415927f;
constexpr uint32_t kHypergunType = 8;

float speedOf(V3 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The UIDs of the popcorn in a drop layer.
std::vector<int32_t> popcornIn(QelBase* layer) {
  std::vector<int32_t> out;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* p = dynamic_cast<CollectiblePopcorn*>(it.get<QelBase>())) out.push_back(p->objectUID);
  return out;
}

template <int GameType, int Clients = 1, int StepsPerSecond = 60>
class CornGameOf : public HazardGameOf<GameType, Clients, StepsPerSecond> {
 protected:
  using Base = HazardGameOf<GameType, Clients, StepsPerSecond>;
  void SetUp() override {
    Base::SetUp();
    field = this->server->getPlayfieldRect();
  }
  // A point at the fraction of the play field's height, in its middle.
  V3 at(float heightFraction) const {
    return V3(0.5f * (field.left + field.right), field.bottom + heightFraction * (field.top - field.bottom), 0.0f);
  }
  CornEnemy* cob(V3 where, float speed = 0.0f, float angle = 0.0f, float heatRate = 0.5f) {
    return Base::template spawn<CornEnemy>(
        [&](CornEnemy& c) { c.construct(where, speed, angle, 1.0f, heatRate); }, where, 0.0f, false);
  }
  CornEnemy2* pathCob(V3 where = V3(0, 50, 0)) {
    return Base::template spawn<CornEnemy2>([](CornEnemy2& c) { c.construct(0.8f, V3(10, 20, 0), 45.0f); },
                                            where);
  }
  // A hit of the first player's shot flying along the heading that touches
  // the cob's side, square to it: it sets the last hitter and moves nothing.
  void touch(CornEnemy* c) { this->hit(c, this->shot(0.0f), 100, c->basePosition + V3(0, 10, 0), kHypergunType); }
  bool frames(int n) {
    const LockstepDifference d = this->h.runFrames(n);
    if (d) ADD_FAILURE() << d.describe();
    return !d;
  }
  GameWorld::Rect field;
};
using CornGame = CornGameOf<0>;
// A LAN game of two clients, a frame per net tick.
using CornLanGame = CornGameOf<2, 2, 20>;

TEST_F(CornGame, TypedShotsLeaveItsHealthAndAlwaysLeaveItMovingBetween75And256) {
  // The first player's shots fly along +x.
  const struct {
    const char* what;
    float speed, angle;
    V3 offset;
  } cases[] = {
      {"at rest, struck square from behind", 0.0f, 0.0f, V3(-10, 0, 0)},
      {"slow, struck square against its flight", 20.0f, kPi, V3(-10, 0, 0)},
      {"fast, struck square along its flight", 250.0f, 0.0f, V3(-10, 0, 0)},
      {"fast, struck at a slant", 240.0f, kPi / 2.0f, V3(-7, -7, 0)},
      {"slow, struck edge-on", 30.0f, kPi / 2.0f, V3(0, 10, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CornEnemy* corn = cob(at(0.5f), c.speed, c.angle);
    ASSERT_TRUE(frames(1));
    hit(corn, shot(0.0f), 100000, corn->basePosition + c.offset, kHypergunType);
    EXPECT_EQ(corn->health, CornEnemy::kHealth);
    ASSERT_TRUE(frames(1));
    EXPECT_GE(speedOf(corn->velocity), 75.0f - 0.1f);
    EXPECT_LE(speedOf(corn->velocity), 256.0f + 0.1f);
    EXPECT_GE(corn->spin, -kPi);
    EXPECT_LE(corn->spin, kPi);
    ASSERT_TRUE(frames(2));
    CornEnemy* copy = copyOf(corn);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->velocity, corn->velocity);
    EXPECT_EQ(copy->basePosition, corn->basePosition);
    EXPECT_EQ(copy->health, CornEnemy::kHealth);
    EXPECT_EQ(copy->lastHittingPlayer(), h.onClient<PlayerInfo>(0, firstPlayer()->objectUID));
    h.asServer([&] { corn->bDead = true; });
    ASSERT_TRUE(frames(2));
  }
}

TEST_F(CornGame, ItHeatsInTheTopFifthCoolsAsFastInTheBottomOneAndHoldsBetween) {
  CornEnemy* top = cob(at(0.9f));
  CornEnemy* middle = cob(at(0.5f));
  CornEnemy* bottom = cob(at(0.1f));
  ASSERT_TRUE(frames(1));
  for (CornEnemy* c : {middle, bottom}) {
    c->heat = 0.5f;
    copyOf(c)->heat = 0.5f;
  }
  ASSERT_TRUE(frames(60));
  EXPECT_NEAR(top->heat, 0.5f, 0.01f);
  EXPECT_EQ(middle->heat, 0.5f);
  EXPECT_NEAR(bottom->heat, 0.0f, 0.01f);
  EXPECT_EQ(copyOf(top)->heat, top->heat);
  EXPECT_EQ(copyOf(top)->color, top->color) << "turning red";
  EXPECT_NE(top->position, top->basePosition) << "a warm cob shakes";
  ASSERT_TRUE(frames(5));
  EXPECT_EQ(bottom->heat, 0.0f);
  EXPECT_EQ(bottom->color, 0xFFFFFFFFu) << "white when cold";
  EXPECT_EQ(bottom->position, bottom->basePosition) << "a cold one is still";
}

TEST_F(CornGame, HotAfterTwoSecondsItPopsForItsLastHitterAndBurstsInto32PiecesAlike) {
  CornEnemy* corn = cob(at(0.9f));
  touch(corn);
  ASSERT_EQ(corn->velocity, V3()) << "struck edge-on at rest";
  PlayerInfo* player = firstPlayer();
  const int32_t score = player->score;
  ASSERT_TRUE(frames(100));
  EXPECT_FALSE(corn->bDead) << "not yet hot";
  const int32_t uid = corn->objectUID;
  ASSERT_TRUE(frames(30));
  EXPECT_EQ(h.onServer<CornEnemy>(uid), nullptr);
  EXPECT_EQ(h.onClient<CornEnemy>(0, uid), nullptr);
  EXPECT_GE(player->score - score, corn->calcFinalPoints(CornEnemy::kPoints, server->difficulty));
  const std::vector<int32_t> pieces = popcornIn(server->dropLayer);
  EXPECT_EQ(pieces.size(), 32u);
  EXPECT_EQ(popcornIn(client->dropLayer), pieces) << "the same pieces under the same UIDs";
}

TEST_F(CornGame, ACobThatNobodyTouchedPopsWithNoAttackerAndPaysNobody) {
  const auto uid = cob(at(0.9f))->objectUID;
  PlayerInfo* player = firstPlayer();
  const int32_t score = player->score;
  ASSERT_TRUE(frames(130));
  EXPECT_TRUE(h.onServer<CornEnemy>(uid) == nullptr);
  EXPECT_EQ(player->score, score);
  EXPECT_EQ(popcornIn(server->dropLayer).size(), 32u);
}

TEST_F(CornGame, ACobWhoseLastHitterHasNoShipPopsWithNoAttackerAndPaysNobody) {
  CornEnemy* corn = cob(at(0.9f));
  touch(corn);
  PlayerInfo* player = firstPlayer();
  const int32_t score = player->score;
  ASSERT_NO_FATAL_FAILURE(takeShip());
  const int32_t uid = corn->objectUID;
  ASSERT_TRUE(frames(130));
  EXPECT_EQ(h.onServer<CornEnemy>(uid), nullptr);
  EXPECT_EQ(player->score, score);
  EXPECT_EQ(copyOf(player)->score, score);
  EXPECT_EQ(popcornIn(server->dropLayer).size(), 32u);
  giveShipBack();
}

// A shot's rustle and a burst's two pops are the client's: none of them
// plays while the server alone has run the hit or the pop.
TEST_F(CornGame, TheHitsRustleAndTheBurstPopsOnTheClientAlone) {
  TempFolder folder;
  NamedTone rustle(folder.path(), u"impactFeather"), blast(folder.path(), u"explosionSmall"),
      pop(folder.path(), u"cornPop");
  CornEnemy* free = cob(at(0.5f));
  CornEnemy2* corn = pathCob();
  ASSERT_TRUE(frames(2));
  touch(free);
  EXPECT_FALSE(rustle.played());
  ASSERT_TRUE(frames(1));
  EXPECT_TRUE(rustle.played());
  EXPECT_FALSE(pop.played());
  hit(corn, shot(0.0f), 100000, corn->position, kHypergunType);
  EXPECT_FALSE(pop.played());
  EXPECT_FALSE(blast.played());
  ASSERT_TRUE(frames(1));
  EXPECT_TRUE(pop.played());
  EXPECT_TRUE(blast.played());
}

TEST_F(CornGame, ALaunchInTheBottomFifthRisesAtLeastTenOnBothSides) {
  for (float vy : {3.0f, -3.0f, 0.0f}) {
    SCOPED_TRACE(vy);
    CornEnemy* corn = cob(at(0.1f));
    ASSERT_TRUE(frames(1));
    h.asServer([&] { corn->launch(corn->basePosition, V3(40.0f, vy, 0.0f), corn->rotation.z, 0.0f); });
    const float expected = vy > 0.0f ? 10.0f : -10.0f;
    ASSERT_TRUE(frames(2));
    EXPECT_EQ(corn->velocity.y, expected);
    EXPECT_EQ(copyOf(corn)->velocity.y, expected);
    EXPECT_EQ(copyOf(corn)->basePosition, corn->basePosition);
    h.asServer([&] { corn->bDead = true; });
    ASSERT_TRUE(frames(2));
  }
}

TEST_F(CornGame, AtAnEdgeItTurnsBackWhenMovingOutwardAndIsLeftAloneMovingIn) {
  CornEnemy* outward = cob(V3(field.right + 5.0f, at(0.5f).y, 0.0f), 50.0f, 0.0f);
  CornEnemy* inward = cob(V3(field.right + 5.0f, at(0.4f).y, 0.0f), 50.0f, kPi);
  ASSERT_TRUE(frames(3));
  EXPECT_LT(outward->velocity.x, 0.0f);
  EXPECT_LT(copyOf(outward)->velocity.x, 0.0f);
  EXPECT_NEAR(inward->velocity.x, -50.0f, 0.05f);
  ASSERT_TRUE(frames(30));
  EXPECT_LT(outward->basePosition.x, field.right);
}

TEST_F(CornGame, APathCobWithoutCommandsBurstsOnceAtOneSecond) {
  CornEnemy2* corn = pathCob();
  EXPECT_EQ(corn->health, CornEnemy2::kHealth);
  EXPECT_EQ(corn->hitSpheres.getChildCount(), 4);
  const int32_t uid = corn->objectUID;
  ASSERT_TRUE(frames(55));
  EXPECT_FALSE(corn->bDead) << "not before it reaches state 1";
  EXPECT_TRUE(popcornIn(server->dropLayer).empty());
  ASSERT_TRUE(frames(10));
  EXPECT_EQ(h.onServer<CornEnemy2>(uid), nullptr);
  EXPECT_EQ(h.onClient<CornEnemy2>(0, uid), nullptr);
  const std::vector<int32_t> pieces = popcornIn(server->dropLayer);
  EXPECT_EQ(pieces.size(), 32u);
  EXPECT_EQ(popcornIn(client->dropLayer), pieces);
  ASSERT_TRUE(frames(10));
  EXPECT_EQ(popcornIn(server->dropLayer).size(), 32u) << "once";
}

TEST_F(CornGame, APathCobOutOfViewBurstsIntoTheSamePiecesOnBothSidesToo) {
  const int32_t uid = pathCob(V3(field.right + 300.0f, 0.0f, 0.0f))->objectUID;
  ASSERT_TRUE(h.runUntil([&] { return h.onServer<CornEnemy2>(uid) == nullptr; }, 70));
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
  const std::vector<int32_t> pieces = popcornIn(server->dropLayer);
  EXPECT_EQ(pieces.size(), 32u);
  EXPECT_EQ(popcornIn(client->dropLayer), pieces);
}

TEST_F(CornGame, APathCobShotDownBurstsOnceAndPays) {
  CornEnemy2* corn = pathCob();
  ASSERT_TRUE(frames(2));
  PlayerInfo* player = firstPlayer();
  const int32_t score = player->score;
  hit(corn, shot(0.0f), 100000, corn->position, kHypergunType);
  EXPECT_GE(player->score - score, CornEnemy2::kPoints);
  ASSERT_TRUE(frames(2));
  EXPECT_EQ(popcornIn(server->dropLayer).size(), 32u);
  EXPECT_EQ(popcornIn(client->dropLayer), popcornIn(server->dropLayer));
  ASSERT_TRUE(frames(70));
  EXPECT_LE(popcornIn(server->dropLayer).size(), 32u) << "no second burst at the path's end";
}

TEST_F(CornGame, TheBossesCobIsWorthOnePointCountsNoKillAndBurstsIntoFoodlessPopcorn) {
  CornEnemy3* corn = throwCornEnemy3(h);
  // Two seconds into its path it is well inside the view.
  ASSERT_TRUE(frames(120));
  ASSERT_NE(copyOf(corn), nullptr);
  EXPECT_EQ(corn->points, 1);
  EXPECT_FALSE(corn->bCountsAsEnemy);
  PlayerInfo* player = firstPlayer();
  const int32_t score = player->score, kills = server->waveStats.enemiesKilled;
  hit(corn, shot(0.0f), 100000, corn->position, kHypergunType);
  EXPECT_EQ(player->score - score, 1);
  EXPECT_EQ(server->waveStats.enemiesKilled, kills);
  ASSERT_TRUE(frames(2));
  EXPECT_EQ(childrenOf<CollectiblePopcorn1>(server->dropLayer), 32);
  EXPECT_EQ(childrenOf<CollectiblePopcorn1>(client->dropLayer), 32);
  for (ChildIterator it(server->dropLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* p = dynamic_cast<CollectiblePopcorn*>(it.get<QelBase>())) {
      EXPECT_EQ(p->points, 1);
      EXPECT_FALSE(p->bGivesFood);
    }
}

TEST_F(CornGame, AThrownCobFliesItsFourSecondPathAliveAndBurstsAtItsEnd) {
  CornEnemy3* corn = throwCornEnemy3(h);
  const int32_t uid = corn->objectUID;
  ASSERT_TRUE(frames(200));
  EXPECT_NE(h.onServer<CornEnemy3>(uid), nullptr) << "four seconds on its path";
  ASSERT_TRUE(frames(60));
  EXPECT_EQ(h.onServer<CornEnemy3>(uid), nullptr);
  EXPECT_EQ(childrenOf<CollectiblePopcorn1>(client->dropLayer), 32);
}

TEST_F(CornGame, APeersValuesThatAreNoNumbersAndALastHitterThatIsNoPlayerAreRefused) {
  CornEnemy* corn = cob(at(0.5f), 50.0f);
  ASSERT_TRUE(frames(2));
  {
    RefusingRole role;
    CornEnemy loose;
    CornEnemy2 loose2;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    local_CornEnemy_construct(&loose, V3(nan, 0, 0), 50.0f, 0.0f, 1.0f, 0.5f);
    local_CornEnemy_construct(&loose, V3(), 50.0f, inf, 1.0f, 0.5f);
    local_CornEnemy_launch(&loose, V3(), V3(0, nan, 0), 0.0f, 0.0f);
    local_CornEnemy_launch(&loose, V3(), V3(), 0.0f, inf);
    local_CornEnemy2_construct(&loose2, nan, V3(), 30.0f);
    EXPECT_EQ(role.rejected, 5);
    EXPECT_EQ(loose.hitSpheres.getChildCount(), 0);
    EXPECT_EQ(loose2.hitSpheres.getChildCount(), 0);
    EXPECT_EQ(loose.velocity, V3());
  }
  // A state whose last hitter is no game object puts the packet into its error state.
  expectStateLinkingALayerRefused(corn, &CornEnemy::lastHitter);
}

// In a LAN game of two clients: a cob in the top fifth pushed along by shots
// until it is hot and pops for the shooter, and a path cob that flies its
// path and bursts a second after its end, both alike on every side after
// every net tick, their pieces too.
TEST_F(CornLanGame, AShotCobPopsAndAPathCobBurstsAlikeOnEverySide) {
  CornEnemy* corn = cob(at(0.9f));
  CornEnemy2* path = pathCob();
  h.asServer([&] {
    auto* move = new NavGotoPoint();
    h.serverRole().registerObject(move);
    RPC_QelBase_netPostReplicate::call(move);
    RPC_QelBase_netPostReplicateLate::call(move);
    move->setup(200.0f, false, V3(150, 100, 0));
    path->navigator->startCommand(move);
  });
  const int32_t cornUID = corn->objectUID, pathUID = path->objectUID;
  PlayerInfo* player = firstPlayer();
  const int32_t score = player->score;
  // Struck from behind four times a second, the shots flying along +x.
  GameObject* bullet = shot(0.0f);
  for (int i = 0; i < 4; ++i) {
    hit(corn, bullet, 100, corn->basePosition + V3(-10, 0, 0), kHypergunType);
    ASSERT_TRUE(frames(5)) << i;
  }
  for (int c = 0; c < 2; ++c) {
    CornEnemy* copy = h.onClient<CornEnemy>(c, cornUID);
    ASSERT_NE(copy, nullptr);
    EXPECT_GT(speedOf(copy->velocity), 0.0f) << "the shots moved it";
    EXPECT_EQ(copy->lastHittingPlayer(), h.onClient<PlayerInfo>(c, player->objectUID));
  }
  // Each burst's pieces under the same UIDs on every side.
  const auto piecesAlike = [&](size_t made) {
    const std::vector<int32_t> pieces = popcornIn(server->dropLayer);
    EXPECT_EQ(pieces.size(), made);
    for (int c = 0; c < 2; ++c) EXPECT_EQ(popcornIn(h.clientRoot(c)->getGameWorld()->dropLayer), pieces);
  };
  ASSERT_TRUE(h.runUntil([&] { return h.onServer<CornEnemy2>(pathUID) == nullptr; }, 40));
  ASSERT_TRUE(frames(1));
  piecesAlike(32);
  // The pieces of the first burst that were left the frame before the pop.
  size_t left = 0;
  ASSERT_TRUE(h.runUntil(
      [&] {
        if (h.onServer<CornEnemy>(cornUID) == nullptr) return true;
        left = popcornIn(server->dropLayer).size();
        return false;
      },
      40))
      << "hot in two seconds";
  ASSERT_TRUE(frames(1));
  piecesAlike(left + 32);
  EXPECT_GE(player->score - score, GameObject::calcFinalPoints(CornEnemy::kPoints, server->difficulty));
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(h.onClient<CornEnemy>(c, cornUID), nullptr);
    EXPECT_EQ(h.onClient<CornEnemy2>(c, pathUID), nullptr);
  }
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
}

}  // namespace CornEnemyTest
