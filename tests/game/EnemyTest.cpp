// The enemy base on the server of a solo game: the damage rule with its
// divisors, masks, bonus and cap; death with its statistics and points; the
// damage report's wire form; the attack timer, the optional vanish and the
// health count of the wave.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/GameRandom.h"
#include "net/NetRole.h"
#include "object/Packet.h"
#include "object/RPCCall.h"
#include "support/object/PacketTestUtil.h"
#include "enemies/Enemy.h"
#include "world/HitSphere.h"
#include "nav/NavigationCalls.h"
#include "world/PlayerInfo.h"
#include "SoloServerFixture.h"
#include "support/game/ServicesOverride.h"
#include "rpc/EnemyRPCTable.h"

namespace EnemyTest {

namespace {

// The time a test hands to the enemy's tick, for the attacks it records.
double gNow = 0.0;

// An enemy that records the reactions of its copy.
class RecordingEnemy : public Enemy {
 public:
  void local_onDamaged(GameObject*, V3 at, bool bKilled) override { damaged.push_back({at, bKilled}); }
  void local_onImmuneHit(GameObject*, V3) override { ++immuneHits; }
  void local_onKilled(GameObject* killer) override {
    ++kills;
    Enemy::local_onKilled(killer);
  }
  void local_vanish() override { ++vanishes; }
  void local_attack(V3 at, int32_t type) override { attacks.push_back({gNow, at, type}); }

  struct Damaged {
    V3 at;
    bool bKilled;
  };
  struct Attack {
    double time;
    V3 at;
    int32_t type;
  };
  std::vector<Damaged> damaged;
  std::vector<Attack> attacks;
  int immuneHits = 0, kills = 0, vanishes = 0;
};

// For the duration, the players' list holds that many connected records.
class PlayerCount {
 public:
  explicit PlayerCount(int n) : players(&list()) {
    list().deleteChildren();
    for (int i = 0; i < n; ++i) {
      auto* pi = new PlayerInfo();
      pi->hostUID = uint32_t(100 + i);
      list().addChild(pi);
    }
  }
  ~PlayerCount() { list().deleteChildren(); }

 private:
  static QelBase& list() {
    static QelBase records;
    return records;
  }
  PlayerListOverride players;
};

struct EnemyFixture : SoloServerFixture {
  RecordingEnemy& enemy(int32_t health) {
    auto& e = make<RecordingEnemy>();
    e.health = health;
    return e;
  }
  int32_t sent(const ClassInfo* c) { return h.serverRole().rpcCount[c->index]; }
};

TEST_F(EnemyFixture, DamageFollowsTheFactorsMasksDivisorsBonusAndCap) {
  constexpr uint32_t kImmune = 0x1, kResisted = 0x2, kWeak = 0x4;
  struct Case {
    const char* what;
    int32_t amount;
    int32_t difficulty = 0;
    int players = 1;
    uint32_t flags = 0;
    float factor = 1.0f;
    bool capped = false;
    int32_t cap = -1;
    bool bBlackShip = false;
    int32_t gameType = 0;
    int32_t dealt;
  };
  const Case cases[] = {
      {.what = "one player", .amount = 100, .dealt = 100},
      {.what = "two players: 100 / 1.3", .amount = 100, .players = 2, .dealt = 76},
      {.what = "three players: 100 / 1.6", .amount = 100, .players = 3, .dealt = 62},
      {.what = "difficulty 1", .amount = 100, .difficulty = 1, .dealt = 50},
      {.what = "1 at difficulty 2", .amount = 1, .difficulty = 2, .dealt = 0},
      {.what = "immune type", .amount = 100, .flags = kImmune, .dealt = 0},
      {.what = "sphere factor 0", .amount = 100, .factor = 0.0f, .dealt = 0},
      {.what = "sphere factor 1.5", .amount = 100, .factor = 1.5f, .dealt = 150},
      {.what = "resisted", .amount = 100, .flags = kResisted, .dealt = 85},
      {.what = "weak", .amount = 100, .flags = kWeak, .dealt = 125},
      {.what = "resisted and weak", .amount = 100, .flags = kResisted | kWeak, .dealt = 106},
      {.what = "capped at 25", .amount = 100, .capped = true, .cap = 25, .dealt = 25},
      {.what = "uncapped ignores the cap", .amount = 100, .cap = 25, .dealt = 100},
      {.what = "capped without a cap", .amount = 100, .capped = true, .dealt = 100},
      {.what = "negative amount", .amount = -5, .dealt = 0},
      {.what = "black ship, solo", .amount = 100, .bBlackShip = true, .dealt = 120},
      {.what = "black ship, two on one machine", .amount = 100, .bBlackShip = true, .gameType = 1, .dealt = 120},
      {.what = "black ship, network game", .amount = 100, .bBlackShip = true, .gameType = 2, .dealt = 100},
  };
  server([&] {
    const int32_t gameType = h.serverRole().gameType;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      PlayerCount players(c.players);
      gc->difficulty = c.difficulty;
      gc->unlockables[30] = c.bBlackShip;
      h.serverRole().gameType = c.gameType;
      RecordingEnemy& e = enemy(1000);
      e.immunityMask = kImmune;
      e.resistanceMask = kResisted;
      e.weaknessMask = kWeak;
      e.maxDamagePerHit = c.cap;
      HitSphere sphere;
      sphere.damageFactor = c.factor;
      EXPECT_EQ(e.damage(nullptr, c.amount, c.flags, c.capped, V3(1, 2, 0), &sphere), c.dealt);
      EXPECT_EQ(e.health, 1000 - c.dealt);
      // A hit that does nothing is reported as immune, never as damage.
      EXPECT_EQ(e.damaged.size(), c.dealt > 0 ? 1u : 0u);
      EXPECT_EQ(e.immuneHits, c.dealt > 0 ? 0 : 1);
      EXPECT_EQ(e.kills, 0);
    }
    h.serverRole().gameType = gameType;
    gc->difficulty = 0;
    gc->unlockables[30] = false;
  });
}

TEST_F(EnemyFixture, TheKillingHitTakesTheRestOnceAndLaterHitsDoNothing) {
  server([&] {
    RecordingEnemy& e = enemy(30);
    const Stats before = gc->waveStats;
    EXPECT_EQ(e.damage(nullptr, 100, 0, false, V3(5, 6, 0), nullptr), 100);
    EXPECT_EQ(e.health, -70);
    EXPECT_EQ(gc->waveStats.enemyDamageDealt, before.enemyDamageDealt + 30);
    ASSERT_EQ(e.damaged.size(), 1u);
    EXPECT_TRUE(e.damaged[0].bKilled);
    EXPECT_EQ(e.kills, 1);
    EXPECT_TRUE(e.bDead);
    EXPECT_EQ(gc->waveStats.enemiesKilled, before.enemiesKilled + 1);
    // Dead: nothing more is done, reported or sent.
    const int32_t damagedSent = sent(RPC_Enemy_onDamaged::staticClass());
    const int32_t immuneSent = sent(RPC_Enemy_onImmuneHit::staticClass());
    const int32_t killedSent = sent(RPC_Enemy_onKilled::staticClass());
    EXPECT_EQ(e.damage(nullptr, 100, 0, false, V3(), nullptr), 0);
    EXPECT_EQ(e.health, -70);
    EXPECT_EQ(e.damaged.size(), 1u);
    EXPECT_EQ(e.immuneHits, 0);
    EXPECT_EQ(e.kills, 1);
    EXPECT_EQ(sent(RPC_Enemy_onDamaged::staticClass()), damagedSent);
    EXPECT_EQ(sent(RPC_Enemy_onImmuneHit::staticClass()), immuneSent);
    EXPECT_EQ(sent(RPC_Enemy_onKilled::staticClass()), killedSent);
    EXPECT_EQ(gc->waveStats.enemyDamageDealt, before.enemyDamageDealt + 30);
  });
}

TEST_F(EnemyFixture, TheKillersPlayerGetsThePointsAndSeesTheKillCountBeforeThisKill) {
  server([&] {
    gc->difficulty = 1;
    auto& shot = make<GameObject>();
    shot.local_setPlayerOwner(player);
    // The first kill of the wave, early: the early-bird bonus comes on top,
    // which shows that the player saw no kill counted yet.
    ASSERT_EQ(gc->waveStats.enemiesKilled, 0);
    gc->waveStats.flightTime = 0.0;
    RecordingEnemy& first = enemy(1);
    first.points = 10;
    const int32_t before = player->score;
    const int32_t kills = player->killCount;
    first.damage(&shot, 5, 0, false, V3(), nullptr);
    EXPECT_GT(player->score, before + 30);
    EXPECT_EQ(player->killCount, kills + 1);
    // A later kill brings the points alone (times 3 at difficulty 1).
    RecordingEnemy& second = enemy(1);
    second.points = 10;
    const int32_t after = player->score;
    second.damage(&shot, 5, 0, false, V3(), nullptr);
    EXPECT_EQ(player->score, after + 30);
    // A killer without a player gives nobody points; the kill still counts.
    RecordingEnemy& third = enemy(1);
    third.points = 10;
    auto& hazard = make<GameObject>();
    third.damage(&hazard, 5, 0, false, V3(), nullptr);
    EXPECT_EQ(player->score, after + 30);
    EXPECT_EQ(gc->waveStats.enemiesKilled, 3);
    // An enemy that does not count as one is no kill for anybody.
    RecordingEnemy& prop = enemy(1);
    prop.bCountsAsEnemy = false;
    prop.damage(&shot, 5, 0, false, V3(), nullptr);
    EXPECT_EQ(gc->waveStats.enemiesKilled, 3);
    EXPECT_EQ(player->killCount, kills + 2);
    gc->difficulty = 0;
  });
}

TEST_F(EnemyFixture, TheDamageReportTravelsWithoutZAndTheSenderKeepsWhatWasSent) {
  server([&] {
    RecordingEnemy& e = enemy(10);
    auto& attacker = make<GameObject>();
    h.serverRole().outPacket.reset();
    const V3 at(12.3f, -45.6f, 78.0f);
    e.onDamaged(&attacker, at, true);
    auto r = readerOf(bytesOf(h.serverRole().outPacket));
    uint8_t command = 0;
    r->doBits(&command, 2);
    EXPECT_EQ(command, 3);
    const ClassInfo* cls = nullptr;
    r->doClassID(&cls);
    EXPECT_EQ(cls, RPC_Enemy_onDamaged::staticClass());
    EXPECT_EQ(cls->name, u"_a4486ab0");
    uint32_t target = 0, from = 0;
    r->doUVarInt(&target);
    r->doUVarInt(&from);
    EXPECT_EQ(int32_t(target), e.objectUID);
    EXPECT_EQ(int32_t(from), attacker.objectUID);
    float x = 0, y = 0;
    bool bKilled = false;
    r->doFloat16(&x);
    r->doFloat16(&y);
    r->doBoolean(&bKilled);
    EXPECT_FALSE(r->hasError());
    EXPECT_EQ(x, Wire::float16Value(at.x));
    EXPECT_EQ(y, Wire::float16Value(at.y));
    EXPECT_TRUE(bKilled);
    // The server's own copy ran with what the receivers read.
    ASSERT_EQ(e.damaged.size(), 1u);
    EXPECT_EQ(e.damaged[0].at, V3(x, y, 0.0f));
    EXPECT_TRUE(e.damaged[0].bKilled);
  });
}

TEST_F(EnemyFixture, TheAttackTimerSchedulesBurstsAndFiresAtMostOncePerFrame) {
  constexpr double kStep = 1.0 / 60;
  auto run = [&](RecordingEnemy& e, double from, double seconds) {
    for (gNow = from; gNow < from + seconds; gNow += kStep) e.tick(gNow, kStep);
  };
  server([&] {
    // The first attack after 1.25 random separations, from the first tick.
    gameRandomSeed = 12345;
    const uint32_t next = 12345u * 214013u + 2531011u;
    const float r = float(next >> 16) / 65536.0f;
    RecordingEnemy& e = enemy(10);
    e.minFireSeparation = 3.0;
    e.maxFireSeparation = 30.0;
    e.autoAttackType = 7;
    e.setPosition(40.0f, 50.0f, 0.0f);
    gNow = 10.0;
    e.tick(gNow, kStep);
    const double first = 10.0 + 1.25 * double(3.0f + r * 27.0f);
    EXPECT_EQ(e.nextFireTime, first);
    EXPECT_TRUE(e.attacks.empty());

    // Bursts of three, 0.1 s apart on later frames, then the pause.
    RecordingEnemy& b = enemy(10);
    b.minFireSeparation = b.maxFireSeparation = 1.0;
    b.firstFireSeparation = 0.5;
    b.burstCount = 3;
    b.burstSeparation = 0.1;
    b.setPosition(40.0f, 50.0f, 0.0f);
    run(b, 0.0, 1.8);
    ASSERT_EQ(b.attacks.size(), 4u);
    EXPECT_GT(b.attacks[0].time, 0.5);
    EXPECT_LE(b.attacks[0].time, 0.5 + kStep);
    for (size_t i = 1; i < 3; ++i) {
      EXPECT_GT(b.attacks[i].time - b.attacks[i - 1].time, 0.1 - 1e-9);
      EXPECT_LT(b.attacks[i].time - b.attacks[i - 1].time, 0.1 + 2 * kStep);
    }
    EXPECT_GT(b.attacks[3].time - b.attacks[2].time, 1.0 - 1e-9);
    // The attack position reaches every side without z.
    EXPECT_EQ(b.attacks[0].at, V3(40.0f, 50.0f, 0.0f));
    EXPECT_EQ(b.attacks[0].type, 0);

    // A burst separation shorter than a frame still gives one attack a frame.
    RecordingEnemy& f = enemy(10);
    f.minFireSeparation = f.maxFireSeparation = 1.0;
    f.firstFireSeparation = 0.1;
    f.burstCount = 5;
    f.burstSeparation = 0.001;
    run(f, 0.0, 0.1 + 6.5 * kStep);
    ASSERT_EQ(f.attacks.size(), 5u);
    for (size_t i = 1; i < f.attacks.size(); ++i) EXPECT_GT(f.attacks[i].time, f.attacks[i - 1].time + kStep / 2);

    // Without a minimum separation the timer is off, whatever else is set.
    RecordingEnemy& off = enemy(10);
    off.maxFireSeparation = 1.0;
    off.firstFireSeparation = 0.2;
    off.burstCount = 3;
    run(off, 0.0, 5.0);
    EXPECT_TRUE(off.attacks.empty());
    EXPECT_EQ(off.nextFireTime, 0.0);
  });
  // A client's copy never attacks on its own.
  RecordingEnemy& c = enemy(10);
  c.minFireSeparation = c.maxFireSeparation = 0.5;
  h.asClient(0, [&] { run(c, 0.0, 3.0); });
  EXPECT_TRUE(c.attacks.empty());
  EXPECT_EQ(c.nextFireTime, 0.0);
}

TEST_F(EnemyFixture, AnOptionalEnemyVanishesOnlyAfterTwoSecondsWithoutCountedEnemies) {
  server([&] {
    RecordingEnemy& optional = enemy(10);
    optional.local_setOptional();
    EXPECT_FALSE(optional.bCountsForWave);
    RecordingEnemy& counted = enemy(10);
    auto frame = [&](double timeWithout, bool bCounted) {
      gc->requiredEnemyCount = 0;
      gc->optionalEnemyCount = 0;
      gc->timeWithoutEnemies = timeWithout;
      if (bCounted) counted.tick(0.0, 0.0);
      optional.tick(0.0, 0.0);
    };
    // While a counted enemy lives, however long the clock says.
    frame(10.0, true);
    EXPECT_EQ(gc->requiredEnemyCount, 1);
    EXPECT_EQ(gc->optionalEnemyCount, 1);
    EXPECT_EQ(optional.vanishes, 0);
    frame(2.0, false);
    EXPECT_EQ(optional.vanishes, 0);
    EXPECT_FALSE(optional.bDead);
    frame(2.0001, false);
    EXPECT_EQ(optional.vanishes, 1);
    EXPECT_TRUE(optional.bDead);
    // The counted enemy never goes that way.
    gc->requiredEnemyCount = 0;
    gc->timeWithoutEnemies = 10.0;
    RecordingEnemy& lone = enemy(10);
    lone.tick(0.0, 0.0);
    EXPECT_EQ(lone.vanishes, 0);
    EXPECT_FALSE(lone.bDead);
  });
}

TEST_F(EnemyFixture, SetHealthCountsTheHealthOrTheGivenValueForEnemiesOnly) {
  server([&] {
    const int32_t before = gc->waveStats.enemyHealthSpawned;
    RecordingEnemy& a = enemy(0);
    a.setHealth(50, -1);
    EXPECT_EQ(a.health, 50);
    EXPECT_EQ(gc->waveStats.enemyHealthSpawned, before + 50);
    RecordingEnemy& b = enemy(0);
    b.setHealth(1, 0);
    EXPECT_EQ(b.health, 1);
    b.setHealth(40, 15);
    EXPECT_EQ(gc->waveStats.enemyHealthSpawned, before + 65);
    RecordingEnemy& c = enemy(0);
    c.bCountsAsEnemy = false;
    c.setHealth(50, -1);
    EXPECT_EQ(gc->waveStats.enemyHealthSpawned, before + 65);
  });
}

} // namespace

}  // namespace EnemyTest
