// The Henterprise's attack routine on the server's and the client's role of
// a solo game, each kind run on both the way the attack call runs it: the
// same objects registered under the same UIDs, the same calls and the same
// synchronised draws in the same order, and the worlds alike afterwards.
// Then the cannon pairs that the egg drops and the tapered beams take by
// the counter (a counter of 0 taking the outermost pair), and the energy
// ball's aim, which the server alone decides.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bosses/BossHenterprise.h"
#include "bosses/BossHenterpriseA.h"
#include "bullets/BulletBolt.h"
#include "bullets/BulletElectricityArc.h"
#include "bullets/BulletEnergyBall.h"
#include "bullets/BulletTaper.h"
#include "bullets/Egg5.h"
#include "enemies/HenterpriseSpawn1.h"
#include "enemies/MorblingEnemy1.h"
#include "enemies/MorbletZapper1.h"
#include "fx/ArcEffect.h"
#include "fx/EnergyPull.h"
#include "fx/FlashEffect.h"
#include "gfx/Skin.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "ship/PlayerObject.h"
#include "support/game/FirstPlayer.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ProjectileSheets.h"
#include "support/game/ShipsInPlay.h"
#include "support/game/WaveCensus.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "game/MorblingGame.h"

namespace BossHenterpriseAttackTest {

namespace {

constexpr float kPi = 3.14159265f;

struct AttackInPlay {
  AttackInPlay() {
    h.start();
    sheets = std::make_unique<ProjectileSheets>();
    server = h.serverRoot()->getGameWorld();
    client = h.clientRoot(0)->getGameWorld();
  }
  ~AttackInPlay() { sheets.reset(); }

  // The first fight's boss as its wave adds it, seen on both sides; it
  // glides in for four seconds before its first attack.
  void addBoss() {
    h.asServer([&] {
      boss = new BossHenterpriseA();
      h.serverRole().registerObject(boss);
      boss->construct();
      boss->sendNetPostReplicate();
      boss->sendNetPostReplicateLate();
      server->enemyLayer->sendAddChild(boss);
    });
    ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
    copy = h.onClient<BossHenterpriseA>(0, boss->objectUID);
    ASSERT_NE(copy, nullptr);
  }

  // The kind run on both roles as the attack call runs it there.
  struct Both {
    WaveCensus::Trace server, client;
  };
  Both attackOnBoth(int32_t kind) {
    Both t;
    WaveCensus::record(h, h.serverRole(), [&] { boss->local_attack(boss->position, kind); }, t.server);
    WaveCensus::record(h, h.clientRole(0), [&] { copy->local_attack(copy->position, kind); }, t.client);
    return t;
  }

  // A cannon's point by the table: side s (-1 left, +1 right), cannon i,
  // through the boss's scale at tilt 0.
  V3 cannon(int side, int i) const {
    static constexpr float ox[4] = {165, 214, 263, 312}, oy[4] = {-210, -193, -176, -160};
    const V3 c = boss->pSkin ? boss->pSkin->centre : V3();
    const float k = boss->scale.x;
    return V3(boss->position.x + k * (c.x + float(side) * ox[i]), boss->position.y + k * (c.y + oy[i]), 0.0f);
  }

  GameSessionHarness h{{.gameType = 0, .clients = 1, .timeStep = 1.0 / 60, .bCompare = true}};
  std::unique_ptr<ProjectileSheets> sheets;
  GameWorld* server = nullptr;
  GameWorld* client = nullptr;
  BossHenterpriseA* boss = nullptr;
  BossHenterpriseA* copy = nullptr;
};

template <class T>
std::vector<T*> allOf(QelBase* layer) {
  std::vector<T*> out;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* t = dynamic_cast<T*>(it.get<QelBase>())) out.push_back(t);
  return out;
}

// The launch calls carry places and angles as 16-bit floats.
void expectNear(V3 a, V3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 0.5f) << what;
  EXPECT_NEAR(a.y, b.y, 0.5f) << what;
}
constexpr float kAngleGrain = 2e-3f;

TEST(BossHenterpriseAttack, EveryKindMakesTheSameObjectsCallsAndDrawsOnBothRoles) {
  AttackInPlay play;
  GameSessionHarness& h = play.h;
  ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
  ASSERT_NO_FATAL_FAILURE(play.addBoss());
  // What each kind registers (class, count) and the synchronised draws it makes.
  const struct {
    int32_t kind;
    std::vector<std::pair<std::string, int>> registers;
    int draws;
  } kinds[] = {
      {BossHenterprise::ATTACK_CHARGE, {}, 0},
      {BossHenterprise::ATTACK_GREAT_BEAM, {{"BulletElectricityArc2", 1}}, 0},
      // Four draws of the attack and two of each craft's construct.
      {BossHenterprise::ATTACK_SWARM, {{"HenterpriseSpawn1", 20}}, 120},
      {BossHenterprise::ATTACK_EGGS, {{"Egg5", 2}}, 0},
      {BossHenterprise::ATTACK_BOLT_FAN, {{"BulletBolt4", 8}}, 0},
      {BossHenterprise::ATTACK_MORBLINGS, {{"MorblingEnemy1", 4}, {"NavGotoBezierOscillate", 4}, {"NavKill", 4}}, -1},
      {BossHenterprise::ATTACK_ZAPPERS, {{"MorbletZapper1", 4}, {"NavGotoBezierOscillate", 4}, {"NavKill", 4}}, -1},
      {BossHenterprise::ATTACK_WARN_STAGGERED, {}, 0},
      {BossHenterprise::ATTACK_TAPER_PAIR, {{"BulletTaper3", 2}}, 0},
      {BossHenterprise::ATTACK_WARN_ALL, {}, 0},
      {BossHenterprise::ATTACK_TAPER_VOLLEY, {{"BulletTaper3", 8}}, 0},
      {12, {}, 0},
      {-1, {}, 0},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE("kind " + std::to_string(k.kind));
    const int arcsBefore = countOfClass<ArcEffect>(play.client->underlayLayer);
    const int pullsBefore = countOfClass<EnergyPull>(play.client->effectLayer);
    const AttackInPlay::Both t = play.attackOnBoth(k.kind);
    EXPECT_EQ(WaveCensus::compare(t.server, t.client), "");
    EXPECT_EQ(t.server.count("sent "), 0);
    // (The enemies register their own parts besides.)
    for (const auto& [cls, n] : k.registers) EXPECT_EQ(t.server.count("register " + cls + " "), n) << cls;
    if (k.registers.empty()) {
      EXPECT_EQ(t.server.count("register "), 0);
    }
    if (k.draws >= 0) {
      EXPECT_EQ(t.server.count("draw "), k.draws);
    }
    EXPECT_EQ(h.netRandomState(0).index, h.netRandomState(GameSessionHarness::SERVER).index);
    EXPECT_EQ(h.uidClasses(0), h.uidClasses(GameSessionHarness::SERVER));
    // The drawn warnings are the client's alone.
    const int arcs = countOfClass<ArcEffect>(play.client->underlayLayer) - arcsBefore;
    const bool warns = k.kind == BossHenterprise::ATTACK_WARN_STAGGERED || k.kind == BossHenterprise::ATTACK_WARN_ALL;
    EXPECT_EQ(arcs, warns ? 8 : 0);
    EXPECT_EQ(countOfClass<EnergyPull>(play.client->effectLayer) - pullsBefore,
              k.kind == BossHenterprise::ATTACK_CHARGE ? 1 : 0);
    EXPECT_EQ(countOfClass<ArcEffect>(play.server->underlayLayer), 0);
    EXPECT_EQ(countOfClass<EnergyPull>(play.server->effectLayer), 0);
    ASSERT_FALSE(h.runFrames(3)) << h.firstDifference.describe();
  }
  // The swarm and the launched creatures are the boss's children.
  EXPECT_EQ(countOfClass<HenterpriseSpawn1>(play.boss), 20);
  EXPECT_EQ(countOfClass<MorblingEnemy1>(play.boss), 4);
  EXPECT_EQ(countOfClass<MorbletZapper1>(play.boss), 4);
  EXPECT_EQ(countOfClass<HenterpriseSpawn1>(play.copy), 20);
}

TEST(BossHenterpriseAttack, EggsWalkTheCannonPairsOutwardAndTheTaperPairFollowsTheCounter) {
  AttackInPlay play;
  GameSessionHarness& h = play.h;
  ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
  ASSERT_NO_FATAL_FAILURE(play.addBoss());
  // Five egg drops: pairs 0 to 3 from the innermost out, then 0 again.
  for (int call = 0; call < 5; ++call) {
    SCOPED_TRACE("egg drop " + std::to_string(call));
    const int i = call % 4;
    const int before = countOfClass<Egg5>(play.server->enemyBulletLayer);
    const AttackInPlay::Both t = play.attackOnBoth(BossHenterprise::ATTACK_EGGS);
    EXPECT_EQ(WaveCensus::compare(t.server, t.client), "");
    for (GameWorld* gc : {play.server, play.client}) {
      const std::vector<Egg5*> eggs = allOf<Egg5>(gc->enemyBulletLayer);
      ASSERT_EQ(int(eggs.size()), before + 2);
      expectNear(eggs[eggs.size() - 2]->position, play.cannon(-1, i), "left egg");
      expectNear(eggs[eggs.size() - 1]->position, play.cannon(+1, i), "right egg");
    }
    EXPECT_EQ(play.boss->attackCounter, call + 1);
    EXPECT_EQ(play.copy->attackCounter, call + 1);
  }
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  // The taper pair at counter 1, 4 and 0: P[0]/P[4], P[3]/P[7], and for 0
  // the outermost pair as well (the counter less one, modulo 4, never below 0).
  for (const auto& [counter, pair] : {std::pair{1, 0}, std::pair{4, 3}, std::pair{0, 3}}) {
    SCOPED_TRACE("counter " + std::to_string(counter));
    play.boss->attackCounter = play.copy->attackCounter = counter;
    const int before = countOfClass<BulletTaper3>(play.server->enemyBulletLayer);
    const AttackInPlay::Both t = play.attackOnBoth(BossHenterprise::ATTACK_TAPER_PAIR);
    EXPECT_EQ(WaveCensus::compare(t.server, t.client), "");
    EXPECT_EQ(play.boss->attackCounter, counter) << "the pair does not advance the counter";
    const std::vector<BulletTaper3*> beams = allOf<BulletTaper3>(play.server->enemyBulletLayer);
    ASSERT_EQ(int(beams.size()), before + 2);
    expectNear(beams[beams.size() - 2]->position, play.cannon(-1, pair), "left beam");
    expectNear(beams[beams.size() - 1]->position, play.cannon(+1, pair), "right beam");
    // Straight down at tilt 0 with the offsets 0.
    EXPECT_NEAR(beams.back()->heading, -kPi / 2.0f, kAngleGrain);
    ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  }
  EXPECT_EQ(BossHenterprise::cannonPairOf(0), 3);
  EXPECT_EQ(BossHenterprise::cannonPairOf(-5), 2);
  EXPECT_EQ(BossHenterprise::cannonPairOf(9), 0);
}

TEST(BossHenterpriseAttack, TheEnergyBallStaysWithinAnEighthTurnOfForwardAndNeedsAShip) {
  AttackInPlay play;
  GameSessionHarness& h = play.h;
  ASSERT_TRUE(runUntilShipsInPlay(h)) << h.firstDifference.describe();
  ASSERT_NO_FATAL_FAILURE(play.addBoss());
  // The boss on screen at its edge, where the ball does not leave at once.
  ASSERT_TRUE(h.runUntil([&] { return play.boss->state == BossHenterpriseA::STATE_CHARGE; }, 5 * 60));
  PlayerInfo* player = firstPlayer(h.serverRoot());
  ASSERT_NE(player->getShip(), nullptr);
  auto* ship = dynamic_cast<PlayerObject*>(player->getShip());
  ASSERT_NE(ship, nullptr);
  // The ship far to either side, then straight below: the ball never turns
  // more than pi/8 from straight down, and aims at the ship inside that.
  const float hw = play.server->getPlayfieldRect().right;
  for (float shipX : {hw * 4.0f, -hw * 4.0f, play.boss->position.x}) {
    SCOPED_TRACE("ship at x " + std::to_string(shipX));
    h.asServer([&] {
      ship->position = V3(shipX, play.server->getPlayfieldRect().bottom, 0.0f);
      play.boss->attack(play.boss->position, BossHenterprise::ATTACK_ENERGY_BALL);
    });
    ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
    const std::vector<BulletEnergyBall*> balls = allOf<BulletEnergyBall>(play.client->enemyBulletLayer);
    ASSERT_FALSE(balls.empty());
    const float turn = balls.back()->heading + kPi / 2.0f;
    EXPECT_LE(std::fabs(turn), kPi / 8.0f + kAngleGrain);
    const float wanted = shipX > hw ? kPi / 8.0f : shipX < -hw ? -kPi / 8.0f : 0.0f;
    EXPECT_NEAR(turn, wanted, kAngleGrain);
    h.asServer([&] { play.server->enemyBulletLayer->sendReleaseChildren(); });
    ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  }
  // Without a ship nothing is fired, and nothing breaks.
  h.asServer([&] {
    QelBase* held = player->ship.get();
    player->ship.set(nullptr);
    play.boss->attack(play.boss->position, BossHenterprise::ATTACK_ENERGY_BALL);
    player->ship.set(held);
  });
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(countOfClass<BulletEnergyBall>(play.server->enemyBulletLayer), 0);
  EXPECT_EQ(countOfClass<BulletEnergyBall>(play.client->enemyBulletLayer), 0);
}

}  // namespace

}  // namespace BossHenterpriseAttackTest
