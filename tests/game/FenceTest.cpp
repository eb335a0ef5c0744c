// The electric fence in a solo game stepped by an eighth of a second: its
// rhythm and warning on the client, the swept hits of players' side spheres
// while it is on and the ones it never hits, its death once an end is gone
// and its sound, and the constructs a peer may not send.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "enemies/Fence.h"
#include "nav/Navigator.h"
#include "support/TempFolder.h"
#include "support/game/NamedTone.h"
#include "support/game/ServicesOverride.h"
#include "support/game/RegisteredObjects.h"
#include "world/HitSphere.h"
#include "world/PlayerShip.h"
#include "rpc/FenceRPCTable.h"
#include "MorblingGame.h"

namespace FenceTest {

namespace {

constexpr double kStep = 1.0 / 8.0;

class FenceGame : public MorblingGame {
 protected:
  FenceGame() : MorblingGame(false, kStep) {}

  // Two still morblings in play at the points: the fence's ends.
  std::vector<MorblingEnemy*> ends(V3 a, V3 b) {
    std::vector<MorblingEnemy*> m = morblings(2, [&](MorblingEnemy* e) { gc->enemyLayer->sendAddChild(e); });
    h.asServer([&] {
      m[0]->navigator->setPosition(a, 0.0f, nullptr);
      m[1]->navigator->setPosition(b, 0.0f, nullptr);
    });
    return m;
  }
  Fence* fence(Enemy* a, Enemy* b, double on, double off, double delay) {
    Fence* f = nullptr;
    h.asServer([&] {
      f = new Fence();
      h.serverRole().registerObject(f);
      f->construct(a, b, 35.0f, 1.0f, on, off, delay);
      f->sendNetPostReplicate();
      f->sendNetPostReplicateLate();
      gc->enemyLayer->sendAddChild(f);
    });
    return f;
  }
};

TEST_F(FenceGame, TheWarningLeadsEachOnPhaseByASecondOnTheClient) {
  const std::vector<MorblingEnemy*> m = ends(V3(-200, 0, 0), V3(200, 0, 0));
  Fence* f = fence(m[0], m[1], 1.0, 4.0, 2.0);
  h.frame();
  auto* copy = onClient<Fence>(f);
  ASSERT_NE(copy, nullptr);
  // The times at which the client's look changes: off, warning, on.
  std::vector<std::pair<double, int>> changes;
  int last = 0;
  for (int frame = 2; frame <= 64; ++frame) {
    h.frame();
    const int look = copy->state == Fence::STATE_ON ? 2 : copy->warningTimer <= 0.0 ? 1 : 0;
    EXPECT_EQ(f->state, copy->state) << frame;
    if (look != last) changes.push_back({frame * kStep, look});
    last = look;
  }
  const std::vector<std::pair<double, int>> expected = {{1.0, 1}, {2.0, 2}, {3.0, 0}, {6.0, 1}, {7.0, 2}, {8.0, 0}};
  EXPECT_EQ(changes, expected);
  // The beam runs between the ends, shortened by the radius at each.
  EXPECT_NEAR(copy->beamLength, 400.0f - 70.0f, 1e-3f);
  EXPECT_NEAR(copy->position.x, -165.0f, 1e-3f);
  EXPECT_NEAR(copy->endpointSpriteB.position.x, 165.0f, 1e-3f);
  EXPECT_FALSE(f->bCountsAsEnemy);
  EXPECT_EQ(gc->requiredEnemyCount, 3);
}

TEST_F(FenceGame, OnlyAHarmfulShownEnabledShipSphereThatCrossesIsHit) {
  const std::vector<MorblingEnemy*> m = ends(V3(-200, 0, 0), V3(200, 0, 0));
  Fence* f = fence(m[0], m[1], 999.0, 1.0, 0.0);
  h.runFrames(2);
  ASSERT_EQ(f->state, Fence::STATE_ON);
  RegisteredObjects objects(h);
  struct Case {
    const char* name;
    void (*spoil)(BulletTarget&);
    size_t hits;
  };
  const Case cases[] = {
      {"crossing", [](BulletTarget&) {}, 1},
      {"harmless", [](BulletTarget& t) { t.bHarmless = true; }, 0},
      {"off the screen", [](BulletTarget& t) { t.sphere->bOnScreen = false; }, 0},
      {"disabled", [](BulletTarget& t) { t.sphere->bEnabled = false; }, 0},
      {"an obstacle", [](BulletTarget& t) { t.sphere->bObstacle = true; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BulletTarget* target = nullptr;
    h.asServer([&] {
      target = &objects.make<BulletTarget>(V3{40, 30, 0}, 4.0f);
      listPlayerSpheres(*gc, {target->sphere});
    });
    // Above the beam in one frame, below it in the next: it never touches it.
    h.frame();
    EXPECT_TRUE(target->hits.empty());
    h.asServer([&] {
      target->setPosition(40.0f, -30.0f, 0.0f);
      c.spoil(*target);
    });
    h.frame();
    ASSERT_EQ(target->hits.size(), c.hits);
    if (c.hits == 0) continue;
    EXPECT_EQ(target->hits[0].attacker, f);
    EXPECT_EQ(target->hits[0].amount, 1000);
    EXPECT_EQ(target->hits[0].flags, 4u);
    // On the beam's line where the sphere crossed it, the distance along the
    // beam counted from end A's centre.
    EXPECT_NEAR(target->hits[0].at.x, -200.0f + (40.0f + 165.0f), 4.0f);
    EXPECT_EQ(target->hits[0].at.y, 0.0f);
  }
}

TEST_F(FenceGame, AnEndKilledKillsTheFenceOnTheNextServerTickForARandomPlayer) {
  // The random player's ship is the killer; a player without a ship, or no
  // player at all, leaves the kill with no killer and pays nobody.
  enum Killer { kShip, kNoShip, kNoPlayer };
  for (Killer killer : {kShip, kNoShip, kNoPlayer}) {
    SCOPED_TRACE(killer == kShip ? "with a ship" : killer == kNoShip ? "without a ship" : "without players");
    const std::vector<MorblingEnemy*> m = ends(V3(-200, 100, 0), V3(200, 100, 0));
    Fence* f = fence(m[0], m[1], 1.0, 1.0, 0.5);
    h.frame();
    f->points = onClient<Fence>(f)->points = 700;
    const int32_t uid = f->objectUID;
    const int32_t score = player->score;
    PlayerShip* ship = player->getShip();
    ASSERT_NE(ship, nullptr);
    if (killer == kNoShip) h.asServer([&] { player->ship.set(nullptr); });
    QelBase noPlayers;
    std::unique_ptr<PlayerListOverride> players;
    if (killer == kNoPlayer) players = std::make_unique<PlayerListOverride>(&noPlayers);
    kill(m[1]);
    h.frame();
    players.reset();
    EXPECT_EQ(h.onServer<QelBase>(uid), nullptr);
    h.frame();
    EXPECT_EQ(h.onClient<QelBase>(0, uid), nullptr);
    EXPECT_EQ(player->score - score, killer == kShip ? GameObject::calcFinalPoints(700, gc->difficulty) : 0);
    if (killer == kNoShip) h.asServer([&] { player->ship.set(ship); });
    kill(m[0]);
    h.runFrames(2);
  }
}

// The client sparks as the fence dies only when it was on with both ends of
// its beam in the play field.
TEST_F(FenceGame, TheDeathSparkSoundsOnlyForAFenceThatIsOnAndWhollyInView) {
  TempFolder folder;
  NamedTone spark(folder.path(), u"electricSpark1");
  const GameWorld::Rect field = clientGC->visibleRect;
  ASSERT_GT(field.right, 200.0f);
  const struct {
    const char* name;
    float bx;
    double on, off;
    bool bHeard;
  } cases[] = {{"on, in view", 200.0f, 999.0, 1.0, true},
               {"off", 200.0f, 0.1, 999.0, false},
               {"on, an end out of view", field.right + 300.0f, 999.0, 1.0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<MorblingEnemy*> m = ends(V3(-200, 100, 0), V3(c.bx, 100, 0));
    Fence* f = fence(m[0], m[1], c.on, c.off, 0.0);
    h.runFrames(2);
    ASSERT_EQ(onClient<Fence>(f)->state, c.on > 1.0 ? Fence::STATE_ON : Fence::STATE_OFF);
    spark.reset();
    kill(m[1]);
    h.runFrames(2);
    EXPECT_EQ(spark.played(), c.bHeard);
    kill(m[0]);
    h.runFrames(2);
  }
}

TEST_F(FenceGame, APeersConstructWithEndlessSwitchingBadTimesOrNoEnemyAtAnEndIsRefused) {
  const std::vector<MorblingEnemy*> m = ends(V3(-200, 0, 0), V3(200, 0, 0));
  Fence* f = fence(m[0], m[1], 1.0, 2.0, 5.0);
  h.frame();
  auto* copy = onClient<Fence>(f);
  ASSERT_NE(copy, nullptr);
  struct Case {
    const char* name;
    QelBase* b;
    float on, off, delay;
  };
  const Case cases[] = {{"on and off both 0", m[1], 0.0f, 0.0f, 0.0f},
                        {"a negative delay", m[1], 1.0f, 1.0f, -1.0f},
                        {"a negative off time", m[1], 1.0f, -2.0f, 0.0f},
                        {"an end that is no enemy", player, 1.0f, 1.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.asServer([&] {
      RPC_Fence_construct call;
      call.target = f;
      call.args = RPC_Fence_construct::Arguments(m[0], c.b, 35.0f, c.on, c.off, c.delay, 1.0f);
      h.serverRole().sendRPC(call);
    });
    h.frame();
    // The client's copy keeps what the server's construct gave it.
    EXPECT_EQ(copy->endpointB.get(), onClient<QelBase>(m[1]));
    EXPECT_EQ(copy->onDuration, 1.0);
    EXPECT_EQ(copy->offDuration, 2.0);
    EXPECT_EQ(copy->stateGoto, Fence::STATE_ON);
    EXPECT_EQ(copy->state, Fence::STATE_OFF);
  }
}

}  // namespace

}  // namespace FenceTest
