// The zapper, the boss's zapper and the egg layer on the server of a solo
// game: their toughness and value by planet, the zap's aim within pi/8 of
// straight down and its bolt, the zapper with no ship to aim at, the
// boss's zapper's single point, and the egg layer's two eggs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bullets/BulletBolt.h"
#include "bullets/Egg5.h"
#include "enemies/MorbletEggLayer.h"
#include "enemies/MorbletZapper.h"
#include "enemies/MorbletZapper1.h"
#include "net/NetRole.h"
#include "object/ChildIterator.h"
#include "object/ReplicationRole.h"
#include "ship/PlayerObject.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "SoloServerFixture.h"
#include "support/game/ServicesOverride.h"

namespace MorbletVariantsTest {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDown = 3.0f * kPi / 2.0f;

template <class T>
std::vector<T*> childrenOf(QelBase* layer) {
  // In the order of the layer, so what a test has just fired stands at the end. Callers count on
  // this when they take the last entry or index from the size before the attack.
  std::vector<T*> found;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* t = dynamic_cast<T*>(it.get<QelBase>())) found.push_back(t);
  return found;
}

struct MorbletVariantsFixture : SoloServerFixture {
  template <class T>
  T& morblet() {
    auto* m = new T();
    // The same order as for the plain Morblet: registered, constructed, then netPostReplicate,
    // which needs gc's planet and progress set beforehand.
    h.serverRole().registerObject(m);
    m->construct();
    m->netPostReplicate();
    gc->enemyLayer->addChild(m);
    return *m;
  }
  void shipAt(V3 at) {
    PlayerObject* ship = PlayerObject::of(player);
    ASSERT_NE(ship, nullptr);
    ship->position = at;
    // Setting the position alone leaves the ship's transform at the old place, so it is brought up
    // to date by hand, as no frame runs here.
    ship->updateXform();
  }
};

TEST(MorbletZapperAim, TheTurnFromDownIsTheShortestAndAtMostAnEighthOfPi) {
  // The result is down plus a turn clamped to pi/8 either way, not the heading to the target
  // itself. For (10, -100) the turn is about 0.1, inside the limit of about 0.39, and is kept
  // whole; at 45 degrees it is cut to the limit. The turn must be wrapped before the clamp: across
  // 0, a raw difference near two pi would be cut to the wrong side.
  const struct {
    float down;
    V3 d;
    float angle;
  } cases[] = {
      {kDown, {0, -100, 0}, kDown},                  // straight below
      {kDown, {100, -100, 0}, kDown + kPi / 8},      // 45 degrees to the right
      {kDown, {-100, -100, 0}, kDown - kPi / 8},     // and to the left
      {kDown, {10, -100, 0}, kDown + std::atan2(10.0f, 100.0f)},  // inside the cone
      {kDown, {0, 100, 0}, kDown - kPi / 8},         // straight above: the far way round is pi, clamped
      {-kPi / 2, {100, -100, 0}, -kPi / 2 + kPi / 8},  // an unwrapped down stays unwrapped
      {0.0f, {100, -1, 0}, std::atan2(-1.0f, 100.0f)},   // across the wrap at 0
  };
  for (const auto& c : cases)
    EXPECT_NEAR(MorbletZapper::aimAngle(c.down, c.d), c.angle, 1e-5f) << c.down << " " << c.d.x << "," << c.d.y;
}

TEST_F(MorbletVariantsFixture, TheKindsTakeTheirHealthPointsRatesAndSounds) {
  server([&] {
    gc->planet = 2;
    MorbletZapper& z = morblet<MorbletZapper>();
    EXPECT_EQ(z.health, 450);
    EXPECT_EQ(z.points, 2400);
    EXPECT_EQ(z.flapRate, 2.0f);
    EXPECT_EQ(z.hitPitch, -0.4f);
    EXPECT_EQ(z.minFireSeparation, 5.0);
    EXPECT_EQ(z.maxFireSeparation, 50.0);
    EXPECT_TRUE(z.bCountsAsEnemy);
    MorbletEggLayer& e = morblet<MorbletEggLayer>();
    EXPECT_EQ(e.health, 375);
    EXPECT_EQ(e.points, 1800);
    EXPECT_EQ(e.flapRate, 1.0f);
    EXPECT_EQ(e.hitPitch, -0.2f);
    EXPECT_EQ(e.minFireSeparation, 5.0);
    EXPECT_EQ(e.maxFireSeparation, 50.0);
    MorbletZapper1& one = morblet<MorbletZapper1>();
    EXPECT_EQ(one.health, 450);
    // The boss's zapper shares the zapper's health and flap rate, but has a flat single point
    // instead of the 2400.
    EXPECT_EQ(one.points, 1);
    EXPECT_EQ(one.flapRate, 2.0f);
    EXPECT_FALSE(one.bCountsAsEnemy);
    // The boss's zapper is registered under the Morblet, built on the zapper.
    EXPECT_EQ(MorbletZapper1::staticClass()->parent, Morblet::staticClass());
    EXPECT_NE(dynamic_cast<MorbletZapper*>(&one), nullptr);
  });
}

TEST_F(MorbletVariantsFixture, AZapperFiresAMagentaBoltFromTenUnitsTowardTheShip) {
  server([&] {
    // The zapper attacks from (0, 100). The ship at (200, -100) is 45 degrees off, so the heading
    // stops at pi/8. The ship at (-50, 50) is 45 degrees off to the other side.
    const struct {
      V3 ship;
      float angle;
    } cases[] = {{{0, -100, 0}, kDown}, {{200, -100, 0}, kDown + kPi / 8}, {{-50, 50, 0}, kDown - kPi / 8}};
    for (const auto& c : cases) {
      shipAt(c.ship);
      MorbletZapper& z = morblet<MorbletZapper>();
      // Bolts of earlier rounds stay in the layer, so the test counts from here instead of
      // expecting one.
      const size_t before = childrenOf<BulletBolt4>(gc->enemyBulletLayer).size();
      z.attack(V3{0, 100, 0}, 0);
      const auto bolts = childrenOf<BulletBolt4>(gc->enemyBulletLayer);
      ASSERT_EQ(bolts.size(), before + 1) << c.ship.x;
      BulletBolt4& b = *bolts.back();
      // The heading travels as a 16-bit float, which the sender keeps.
      EXPECT_NEAR(b.heading, c.angle, 4e-3f) << c.ship.x;
      const V3 d = c.ship - V3{0, 100, 0};
      // The start lies 10 units along the unclamped line to the ship, though the heading is
      // clamped: for the ship at (200, -100) that is about (7.07, 92.93).
      const V3 start = V3{0, 100, 0} + d * (10.0f / std::sqrt(d.x * d.x + d.y * d.y));
      EXPECT_NEAR(b.position.x, start.x, 0.1f) << c.ship.x;
      EXPECT_NEAR(b.position.y, start.y, 0.1f) << c.ship.x;
      EXPECT_EQ(b.speed, 128.0f);
      EXPECT_EQ(b.boltScale, 0.75f);
      EXPECT_EQ(b.color, 0xFFFF00FFu);
    }
  });
}

TEST_F(MorbletVariantsFixture, AZapperWithNoShipToAimAtFiresNothing) {
  server([&] {
    // Declared before the override that points to it, so that it is destroyed after it.
    QelBase noPlayers;
    auto players = std::make_unique<PlayerListOverride>(&noPlayers);
    MorbletZapper& z = morblet<MorbletZapper>();
    const size_t before = childrenOf<BulletBolt4>(gc->enemyBulletLayer).size();
    z.attack(V3{0, 100, 0}, 0);
    EXPECT_EQ(childrenOf<BulletBolt4>(gc->enemyBulletLayer).size(), before);
  });
}

TEST_F(MorbletVariantsFixture, TheBossZapperIsWorthOnePointTimesTheDifficultyAndNoKill) {
  server([&] {
    for (int32_t difficulty : {0, 1, 2}) {
      gc->difficulty = difficulty;
      MorbletZapper1& one = morblet<MorbletZapper1>();
      auto& shot = make<GameObject>();
      // The shot needs an owner, as the points go to the player behind the attacker.
      shot.local_setPlayerOwner(player);
      const int32_t score = player->score, kills = player->killCount, killed = gc->waveStats.enemiesKilled;
      // Far more than its health of a few hundred, so a single hit kills it.
      one.damage(&shot, 100000, 0, false, V3{}, nullptr);
      // One point tripled for each step of difficulty: 1, 3 and 9. The two kill counts below stay
      // as they were.
      EXPECT_EQ(player->score - score, int32_t(std::pow(3, difficulty))) << difficulty;
      EXPECT_EQ(player->killCount, kills);
      EXPECT_EQ(gc->waveStats.enemiesKilled, killed);
    }
    // Back to the easiest setting, as the loop leaves it at 2.
    gc->difficulty = 0;
  });
}

TEST_F(MorbletVariantsFixture, AnEggLayerDropsTwoEggsApartAcrossTheFallAtOneSpeed) {
  server([&] {
    // Full progress widens the range of the speed draw to 50..250; the plain Morblet's egg at
    // progress 0 stays within 50..100.
    gc->waveProgress = 1.0f;
    MorbletEggLayer& m = morblet<MorbletEggLayer>();
    m.bodyScale = 2.0f;
    const uint32_t drawsBefore = THEROLE->netRandom.index;
    const size_t before = childrenOf<Egg5>(gc->enemyBulletLayer).size();
    m.attack(V3{40, 100, 0}, 0);
    // A draw for each egg would give them different speeds and move the shared sequence on by two.
    EXPECT_EQ(THEROLE->netRandom.index, drawsBefore + 1) << "one draw serves both eggs";
    const auto eggs = childrenOf<Egg5>(gc->enemyBulletLayer);
    ASSERT_EQ(eggs.size(), before + 2);
    // The two eggs are the first entries past the old size, in the order in which they were laid.
    // With the body at (40, 100) and scale 2, each starts 20 down and 20 to one side: (60, 80) and
    // (20, 80).
    const Egg5& left = *eggs[before];
    const Egg5& right = *eggs[before + 1];
    // Down is -y: the across direction (up + pi/2) is -x, so i = -1 is at +x.
    EXPECT_NEAR(left.position.x, 60.0f, 1e-3f);
    EXPECT_NEAR(right.position.x, 20.0f, 1e-3f);
    EXPECT_NEAR(left.position.y, 80.0f, 1e-3f);
    EXPECT_NEAR(right.position.y, 80.0f, 1e-3f);
    EXPECT_EQ(left.velocity, right.velocity);
    const float speed = std::sqrt(left.velocity.x * left.velocity.x + left.velocity.y * left.velocity.y);
    EXPECT_GE(speed, 50.0f - 1e-3f);
    EXPECT_LE(speed, 250.0f + 1e-3f);
    // The eggs are set apart by their starts alone: both fall straight down, so the gap of 40
    // between them stays.
    EXPECT_NEAR(left.velocity.x, 0.0f, 1e-3f);
  });
}

} // namespace

}  // namespace MorbletVariantsTest
