// The morblings in a solo game: health, points and drop chances by planet
// and campaign progress, the droppings' speed and direction, the knock-back,
// the gaze of the eyes on the client (and its hold without a ship), the kinds
// (1 point, no eyes, the steady spin, the frozen one) and the feather of one
// death in five.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/GameRandom.h"
#include "bullets/Bullet.h"
#include "bullets/BulletDroppings.h"
#include "enemies/MorblingEnemy1.h"
#include "enemies/MorblingFrozen.h"
#include "enemies/MorblingScuba.h"
#include "enemies/MorblingSpinning.h"
#include "fx/EffectHooks.h"
#include "fx/Feather.h"
#include "fx/SmokeBurst.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "support/game/RegisteredObjects.h"
#include "nav/Navigator.h"
#include "ship/PlayerObject.h"
#include "MorblingGame.h"
#include "support/game/ServicesOverride.h"

namespace MorblingTest {

namespace {

constexpr float kPi = 3.14159265f;

// For the duration, the effects' detail setting.
class Detail {
 public:
  explicit Detail(int level) : previous(EffectHooks::detailSetting) {
    value = level;
    EffectHooks::detailSetting = [] { return value; };
  }
  ~Detail() { EffectHooks::detailSetting = previous; }

 private:
  static inline int value = 1;
  EffectHooks::DetailFunction previous;
};

struct MorblingFixture : MorblingGame {
  // The planet and the campaign's progress of the wave on both sides.
  void setWave(int32_t wave) {
    for (GameWorld* side : {gc, clientGC}) {
      side->wave = wave;
      side->planet = wave / 10;
      side->waveProgress = std::clamp(float(wave) / 119.0f, 0.0f, 1.0f);
    }
  }
};

TEST_F(MorblingFixture, HealthPointsAndDropChancesFollowThePlanetAndTheProgress) {
  struct Case {
    int32_t wave;
    int32_t health, points;
    float chance;
  };
  for (const Case& c : {Case{0, 50, 500, 1.0f / 60.0f}, Case{119, 600, 1050, 1.0f / 30.0f}}) {
    SCOPED_TRACE(c.wave);
    setWave(c.wave);
    MorblingEnemy* m = inPlay();
    h.runFrames(1);
    for (MorblingEnemy* side : {m, onClient<MorblingEnemy>(m)}) {
      ASSERT_NE(side, nullptr);
      EXPECT_EQ(side->health, c.health);
      EXPECT_EQ(side->points, c.points);
      EXPECT_FLOAT_EQ(side->dropChance[0], c.chance);
      EXPECT_FLOAT_EQ(side->dropChance[1], c.chance);
      EXPECT_FLOAT_EQ(side->dropChance[5], 1.0f / 30.0f);
      EXPECT_EQ(side->dropCount[0] + side->dropCount[1] + side->dropCount[5], 3);
      EXPECT_EQ(side->hitSpheres.getChildCount(), 1);
      EXPECT_TRUE(side->bCountsAsEnemy);
    }
    EXPECT_EQ(m->weaknessMask, 128u);
  }
}

TEST_F(MorblingFixture, TheKindsDifferWhereTheyShould) {
  setWave(119);
  MorblingEnemy1* one = inPlay<MorblingEnemy1>();
  MorblingScuba* scuba = inPlay<MorblingScuba>();
  MorblingSpinning* spinning = inPlay<MorblingSpinning>();
  h.runFrames(1);
  auto* oneCopy = onClient<MorblingEnemy1>(one);
  ASSERT_NE(oneCopy, nullptr);
  EXPECT_EQ(one->points, 1);
  EXPECT_EQ(oneCopy->points, 1);
  EXPECT_FALSE(oneCopy->bCountsAsEnemy);
  EXPECT_EQ(one->health, 600);
  EXPECT_FALSE(scuba->bHasEyes);
  EXPECT_EQ(scuba->bodyTexture->skins.front(), onClient<MorblingScuba>(scuba)->pSkin);
  EXPECT_EQ(spinning->flapRate, 6.0f);
  EXPECT_GE(spinning->spinAngle, 0.0f);
  EXPECT_LT(spinning->spinAngle, 2.0f * kPi + 1.0f);
}

TEST_F(MorblingFixture, TheFrozenMorblingIsToughWorthOnePointNeverFiresAndSpinsOnlyOnTheClient) {
  setWave(115);
  MorblingFrozen* f = inPlay<MorblingFrozen>();
  h.runFrames(1);
  auto* copy = onClient<MorblingFrozen>(f);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(f->health, 1000);
  EXPECT_EQ(f->points, 1);
  EXPECT_FLOAT_EQ(f->dropChance[0], 0.025f);
  EXPECT_FLOAT_EQ(f->dropChance[1], 0.025f);
  // Every side drew the same start angle; the client has spun a frame or two since.
  EXPECT_NEAR(copy->rotation.z, f->rotation.z, 2.0f / 60.0f * std::fabs(copy->spinRate) + 1e-4f);
  EXPECT_GE(std::fabs(copy->spinRate), kPi / 8.0f);
  EXPECT_LT(std::fabs(copy->spinRate), kPi / 4.0f);

  // Its navigator's heading does not turn it; the client spins it on.
  const float serverAngle = f->rotation.z, clientAngle = copy->rotation.z;
  h.asServer([&] { f->navigator->setPosition(V3{10, 20, 0}, 1.0f, nullptr); });
  h.runFrames(60);
  EXPECT_EQ(f->rotation.z, serverAngle);
  EXPECT_EQ(f->position, V3(10, 20, 0));
  EXPECT_NEAR(copy->rotation.z - clientAngle, copy->spinRate * 60.0f / 60.0f, 0.05f);
  EXPECT_EQ(countOfClass<BulletDroppings>(gc->enemyBulletLayer), 0);

  // Killed by the player: 1 point, and no kill in the statistics.
  RegisteredObjects objects(h);
  auto& weapon = objects.make<GameObject>();
  h.asServer([&] { weapon.local_setPlayerOwner(player); });
  const int32_t score = player->score, kills = gc->waveStats.enemiesKilled;
  kill(f, &weapon);
  EXPECT_EQ(player->score - score, GameObject::calcFinalPoints(1, gc->difficulty));
  EXPECT_EQ(gc->waveStats.enemiesKilled, kills);
}

TEST_F(MorblingFixture, ADroppingFallsDownThePlayFieldAtTheSpeedOfTheProgress) {
  for (int32_t wave : {0, 119}) {
    SCOPED_TRACE(wave);
    setWave(wave);
    MorblingEnemy* m = inPlay();
    h.runFrames(1);
    const int before = countOfClass<BulletDroppings>(gc->enemyBulletLayer);
    h.asServer([&] { m->attack(V3{30, 40, 0}, 5); });
    h.runFrames(1);
    ASSERT_EQ(countOfClass<BulletDroppings>(gc->enemyBulletLayer), before + 1);
    auto* d = static_cast<BulletDroppings*>(gc->enemyBulletLayer->pLastChild);
    auto* copy = onClient<BulletDroppings>(d);
    ASSERT_NE(copy, nullptr);
    const float q = wave == 0 ? 0.0f : 1.0f;
    EXPECT_GE(d->speed, 75.0f + 125.0f * q);
    EXPECT_LT(d->speed, 85.0f + 125.0f * q);
    EXPECT_EQ(copy->speed, d->speed);
    // Straight down while the play field's up is up.
    EXPECT_NEAR(d->headingDir.x, 0.0f, 1e-5f);
    EXPECT_NEAR(d->headingDir.y, -1.0f, 1e-5f);
    EXPECT_LT(d->position.y, 40.0f);
    EXPECT_NEAR(d->position.x, 30.0f, 1e-3f);
  }
}

TEST_F(MorblingFixture, AHitPushesTheMorblingTenUnitsAwayTimesTheBulletsPush) {
  MorblingEnemy* m = inPlay();
  h.asServer([&] { m->navigator->setPosition(V3{0, 100, 0}, 0.0f, nullptr); });
  h.runFrames(2);
  auto shot = std::make_unique<Bullet>();
  shot->impactPush = 2.5f;
  RegisteredObjects objects(h);
  auto& crash = objects.make<GameObject>();
  struct Case {
    const char* name;
    GameObject* attacker;
    bool bKilled;
    float push;
  };
  for (const Case& c : {Case{"a crash", &crash, false, 10.0f}, Case{"a bullet", shot.get(), false, 25.0f},
                        Case{"the killing hit", &crash, true, 0.0f}}) {
    SCOPED_TRACE(c.name);
    h.asServer([&] {
      m->knockOffset.from = m->knockOffset.to = m->knockOffset.value = V3{};
      // Hit from straight below: pushed straight up.
      m->local_onDamaged(c.attacker, m->position - V3{0, 8, 0}, c.bKilled);
    });
    EXPECT_NEAR(m->knockOffset.value.y, c.push, 1e-4f);
    EXPECT_NEAR(m->knockOffset.value.x, 0.0f, 1e-4f);
  }
  // It glides back within a quarter of a second.
  h.asServer([&] { m->local_onDamaged(&crash, m->position - V3{8, 0, 0}, false); });
  h.runFrames(1);
  EXPECT_GT(m->position.x, 0.0f);
  h.runFrames(16);
  EXPECT_EQ(m->knockOffset.value, V3{});
  EXPECT_EQ(m->position, V3(0, 100, 0));
}

TEST_F(MorblingFixture, TheEyesFollowTheLocalShipOnTheClientAndHoldWithoutOne) {
  MorblingEnemy* m = inPlay();
  MorblingScuba* scuba = inPlay<MorblingScuba>();
  h.asServer([&] { m->navigator->setPosition(V3{0, 100, 0}, 0.0f, nullptr); });
  h.runFrames(2);
  auto* copy = onClient<MorblingEnemy>(m);
  auto* scubaCopy = onClient<MorblingScuba>(scuba);
  ASSERT_TRUE(copy && scubaCopy);
  PlayerObject* ship = PlayerObject::of(firstPlayer(h.clientRoot(0)));
  ASSERT_NE(ship, nullptr);
  h.runFrames(30);
  const float h0 = copy->bodyHeading();
  const float wanted =
      InterpolatedValue::wrapAngle(std::atan2(ship->position.y - copy->position.y, ship->position.x - copy->position.x) - h0);
  EXPECT_NEAR(copy->lookAngle.value, wanted, 0.05f);
  // The server never looks; the eyes sit 11 above the skin's centre, one unit
  // toward the gaze, in the body's frame.
  EXPECT_EQ(m->lookAngle.value, 0.0f);
  const V3 c = copy->pSkin->centre;
  EXPECT_NEAR(copy->eyes.position.x, c.x + std::cos(copy->lookAngle.value), 1e-4f);
  EXPECT_NEAR(copy->eyes.position.y, c.y + 11.0f + std::sin(copy->lookAngle.value), 1e-4f);
  EXPECT_EQ(copy->eyes.postXform, copy->xform);
  // A scuba morbling never moves its eyes.
  EXPECT_EQ(scubaCopy->lookAngle.value, 0.0f);
  EXPECT_EQ(scubaCopy->eyes.position, V3{});

  // Without a ship on this machine the gaze holds.
  const float held = copy->lookAngle.value;
  {
    QelBase none;
    PlayerListOverride noPlayers(&none);
    h.runFrames(30);
  }
  EXPECT_EQ(copy->lookAngle.value, held);
}

TEST_F(MorblingFixture, TheSpinningMorblingTurnsOneRadianASecondWhateverItsHeading) {
  MorblingSpinning* s = inPlay<MorblingSpinning>();
  h.runFrames(2);
  auto* copy = onClient<MorblingSpinning>(s);
  ASSERT_NE(copy, nullptr);
  const float start = copy->rotation.z;
  h.asServer([&] { s->navigator->setPosition(V3{0, 50, 0}, 2.0f, nullptr); });
  h.runFrames(30);
  EXPECT_NEAR(copy->rotation.z - start, 0.5f, 1e-3f);
  EXPECT_NEAR(s->rotation.z, s->spinAngle, 1e-6f);
  // Its eyes turn with it.
  EXPECT_EQ(copy->eyes.postXform, copy->xform);
}

TEST_F(MorblingFixture, OneDeathInFiveShedsAFeatherAtDetailOneAndNoneAtDetailZero) {
  for (int detail : {0, 1}) {
    SCOPED_TRACE(detail);
    const Detail setting(detail);
    gameRandomSeed = 4242;
    int feathers = 0, smokes = 0;
    h.asClient(0, [&] {
      const int before = countOfClass<Feather>(clientGC->effectLayer);
      const int smokeBefore = countOfClass<SmokeBurst>(clientGC->effectLayer);
      for (int i = 0; i < 40; ++i) {
        MorblingEnemy m;
        m.local_onKilled(nullptr);
      }
      feathers = countOfClass<Feather>(clientGC->effectLayer) - before;
      smokes = countOfClass<SmokeBurst>(clientGC->effectLayer) - smokeBefore;
    });
    EXPECT_EQ(smokes, 40);
    if (detail == 0) {
      EXPECT_EQ(feathers, 0);
    } else {
      EXPECT_GE(feathers, 3);
      EXPECT_LE(feathers, 16);
    }
  }
}

} // namespace

}  // namespace MorblingTest
