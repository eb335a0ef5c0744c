// The gun satellites' shots on the server of a solo game: the flame puff's
// sweep, reach, damage steps and burning of enemy shots; the glop's and the
// rocket's flight, hit and shockwave; the glop's frames; the missing frame
// sheets; and every shot ticking without a role.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bullets/BulletFlamethrower.h"
#include "bullets/BulletFluGlop.h"
#include "bullets/BulletRocket.h"
#include "engine/ResourceManager.h"
#include "enemies/Shockwave.h"
#include "game/SoloServerFixture.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "object/ChildIterator.h"
#include "object/QelCore.h"
#include "object/RPCCall.h"
#include "object/ReplicationRole.h"
#include "support/game/BulletTarget.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"

namespace SatelliteShotsTest {

namespace {

constexpr double kStep = 1.0 / 60;

template <class T>
std::vector<T*> childrenOf(QelBase* layer) {
  std::vector<T*> found;
  for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* o = dynamic_cast<T*>(it.get<QelBase>())) found.push_back(o);
  return found;
}

struct SatelliteShotsFixture : SoloServerFixture {
  // A puff of the player's from the origin along +x, ticking at once.
  BulletFlamethrower& puff() {
    BulletFlamethrower& p = make<BulletFlamethrower>();
    p.launch(player, 0, 0, 0, 0);
    p.launchFrame = -1;
    return p;
  }
  // A glop or rocket of the owner's from the origin along +x at the speed,
  // always counted visible, ticking at once.
  template <class T>
  T& shot(PlayerInfo* owner, float speed) {
    T& s = make<T>();
    s.bSkipVisibility = true;
    s.launch(owner, 0, 0, 0, 0, speed);
    s.launchFrame = -1;
    return s;
  }
  BulletTarget& target(V3 at, float radius) { return make<BulletTarget>(at, radius); }
  // A plain enemy shot in the enemies' shot layer (the layer owns it).
  GameObject* enemyShot(V3 at) {
    auto* o = new GameObject();
    o->setPosition(at.x, at.y, 0);
    gc->enemyBulletLayer->addChild(o);
    return o;
  }
};

TEST_F(SatelliteShotsFixture, ThePuffSweeps400InHalfASecondWithItsReachGrowingAndItsDamageFalling) {
  server([&] {
    BulletFlamethrower& p = puff();
    EXPECT_EQ(p.playerOwner.get(), player);
    EXPECT_EQ(p.damageFlags, 2u);
    EXPECT_TRUE(p.bCappedDamage);
    EXPECT_EQ(p.path.to, (V3{400, 0, 0}));
    const struct {
      double dt;
      float x, reach;
      int32_t amount;
    } steps[] = {{0.0, 0, 16, 700}, {0.25, 200, 24, 400}, {0.125, 300, 28, 250}, {0.25, 400, 32, 100},
                 {0.25, 400, 32, 100}};
    for (const auto& s : steps) {
      p.tick(0, s.dt);
      EXPECT_FLOAT_EQ(p.position.x, s.x) << s.dt;
      EXPECT_FLOAT_EQ(p.reach(), s.reach) << s.x;
      EXPECT_EQ(p.damageAtProgress(), s.amount) << s.x;
    }
    // It ended at the sweep's end.
    EXPECT_TRUE(p.bDead);
  });
}

TEST_F(SatelliteShotsFixture, TheFirstDamageStepHitsEverySphereInReachWithOneAmountAndEndsThePuff) {
  server([&] {
    // After three ticks of 1/60 the step comes: the puff at 40, progress 0.1,
    // reach 17.6 and 640 a hit.
    BulletTarget& a = target({40, 0, 0}, 4);
    BulletTarget& b = target({40, 20, 0}, 4);
    BulletTarget& c = target({50, -15, 0}, 4);
    BulletTarget& beyond = target({40, 22, 0}, 0.3f);
    listEnemySpheres(*gc, {a.sphere, beyond.sphere, b.sphere, c.sphere});
    BulletFlamethrower& p = puff();
    p.tick(0, kStep);
    p.tick(0, kStep);
    EXPECT_TRUE(a.hits.empty());
    p.tick(0, kStep);
    for (BulletTarget* t : {&a, &b, &c}) {
      ASSERT_EQ(t->hits.size(), 1u);
      EXPECT_EQ(t->hits[0].amount, p.damageAtProgress());
      EXPECT_NEAR(t->hits[0].amount, 640, 1);
      EXPECT_EQ(t->hits[0].attacker, &p);
    }
    EXPECT_TRUE(beyond.hits.empty());
    EXPECT_EQ(p.damage, p.damageAtProgress());
    EXPECT_TRUE(p.bDead);
    EXPECT_EQ(p.damageTimer, 0.0);
  });
}

TEST_F(SatelliteShotsFixture, AFrameLongerThanTheIntervalMakesOneDamageStep) {
  server([&] {
    BulletTarget& t = target({80, 0, 0}, 4);
    listEnemySpheres(*gc, {t.sphere});
    // A tenth of a second: one step at 80, and the time left over is dropped.
    BulletFlamethrower& p = puff();
    p.tick(0, 0.1);
    ASSERT_EQ(t.hits.size(), 1u);
    EXPECT_EQ(t.hits[0].amount, p.damageAtProgress());
    EXPECT_NEAR(t.hits[0].amount, 580, 1);
    listEnemySpheres(*gc, {});
    BulletFlamethrower& q = puff();
    q.tick(0, 0.2);
    EXPECT_EQ(q.damageTimer, 0.0);
    q.tick(0, kStep);
    EXPECT_EQ(q.damageTimer, kStep);
  });
}

TEST_F(SatelliteShotsFixture, WithoutAnEnemyThePuffBurnsEnemyShotsInReachAndEndsAtHalfASecond) {
  server([&] {
    listEnemySpheres(*gc, {});
    enemyShot({100, 5, 0});
    GameObject* atTheEdge = enemyShot({100, 20, 0});
    GameObject* far = enemyShot({100, 60, 0});
    BulletFlamethrower& p = puff();
    // At 0.125 s the puff is at 100 with a reach of 20 (strictly closer
    // burns); the walk releases the burnt shot as it moves past it.
    p.tick(0, 0.125);
    const auto left = childrenOf<GameObject>(gc->enemyBulletLayer);
    EXPECT_EQ(left, (std::vector<GameObject*>{atTheEdge, far}));
    EXPECT_FALSE(atTheEdge->bDead);
    EXPECT_FALSE(far->bDead);
    for (int i = 2; i <= 4; ++i) {
      EXPECT_FALSE(p.bDead) << i;
      p.tick(0, 0.125);
    }
    EXPECT_TRUE(p.bDead);
    EXPECT_EQ(childrenOf<GameObject>(gc->enemyBulletLayer).size(), 2u);
  });
}

TEST_F(SatelliteShotsFixture, GlopAndRocketHitTheFirstSphereWithinTwentyAndReleaseTheirShockwave) {
  const struct {
    const char* what;
    bool bRocket;
    float radius;
    int32_t start, end, types, damage;
    double rate;
  } cases[] = {{"glop", false, 250, 700, 100, 0x80, 1000, 1.0}, {"rocket", true, 1000, 1000, 100, 2, 5000, 0.5}};
  for (const auto& c : cases) {
    for (bool bOwned : {true, false}) {
      server([&] {
        BulletTarget& second = target({40, 0, 0}, 5);
        BulletTarget& first = target({25, 0, 0}, 5);
        listEnemySpheres(*gc, {first.sphere, second.sphere});
        for (V3 at : {V3{-300, 300, 0}, V3{300, -300, 0}}) enemyShot(at);
        const size_t wavesBefore = childrenOf<Shockwave>(gc->playerBulletLayer).size();
        PlayerInfo* owner = bOwned ? player : nullptr;
        Bullet* b = c.bRocket ? static_cast<Bullet*>(&shot<BulletRocket>(owner, 60))
                              : static_cast<Bullet*>(&shot<BulletFluGlop>(owner, 60));
        // One step to 1: the first sphere is 24 away, within 5 + 20.
        b->tick(0, kStep);
        ASSERT_EQ(first.hits.size(), 1u) << c.what;
        EXPECT_EQ(first.hits[0].amount, c.damage) << c.what;
        EXPECT_TRUE(second.hits.empty()) << c.what;
        EXPECT_TRUE(b->bDead) << c.what;
        // The rocket clears the enemies' shots, far ones too.
        EXPECT_EQ(childrenOf<GameObject>(gc->enemyBulletLayer).size(), c.bRocket ? 0u : 2u) << c.what;
        const auto waves = childrenOf<Shockwave>(gc->playerBulletLayer);
        ASSERT_EQ(waves.size(), wavesBefore + (bOwned ? 1 : 0)) << c.what << bOwned;
        if (bOwned) {
          const Shockwave& w = *waves.back();
          EXPECT_EQ(w.playerOwner.get(), player) << c.what;
          EXPECT_EQ(w.position, b->position) << c.what;
          EXPECT_EQ(w.radius, c.radius) << c.what;
          EXPECT_EQ(w.startDamage, c.start) << c.what;
          EXPECT_EQ(w.endDamage, c.end) << c.what;
          EXPECT_EQ(w.damageTypes, c.types) << c.what;
          EXPECT_EQ(w.rate, c.rate) << c.what;
          EXPECT_GE(w.objectUID, 0) << c.what;
        }
        gc->enemyBulletLayer->releaseChildren();
      });
    }
  }
}

TEST_F(SatelliteShotsFixture, TheLaunchesRunWithTheValuesTheWireCarriesAndZZero) {
  server([&] {
    BulletFluGlop& g = make<BulletFluGlop>();
    g.launch(player, 10, 20, 5, 1.0f, 256);
    EXPECT_EQ(g.position, (V3{10, 20, 0}));
    EXPECT_EQ(g.heading, Wire::float16Value(1.0f));
    EXPECT_EQ(g.rotation.z, g.heading);
    EXPECT_EQ(g.speed, 256.0f);
    EXPECT_EQ(g.playerOwner.get(), player);
    BulletRocket& r = make<BulletRocket>();
    r.launch(player, 10, 20, 5, 1.0f, 100);
    EXPECT_EQ(r.headingDir, (V3{std::cos(g.heading), std::sin(g.heading), 0}));
    EXPECT_EQ(r.speed, 100.0f);
    BulletFlamethrower& p = make<BulletFlamethrower>();
    p.launch(player, 10, 20, 5, 1.0f);
    EXPECT_EQ(p.path.from, (V3{10, 20, 0}));
    EXPECT_EQ(p.path.t, 0.0f);
    EXPECT_FLOAT_EQ(p.path.to.x, 10 + 400 * std::cos(p.heading));
    EXPECT_FLOAT_EQ(p.path.to.y, 20 + 400 * std::sin(p.heading));
  });
}

TEST(SatelliteShotFrames, TheGlopRunsForthToTheLastFrameAndBack) {
  const struct {
    float phase;
    int32_t frame;
  } cases[] = {{0.0f, 0},  {0.124f, 0}, {0.125f, 1}, {0.25f, 2},  {0.375f, 3}, {0.499f, 3},
               {0.5f, 3}, {0.625f, 3}, {0.75f, 2},  {0.875f, 1}, {0.999f, 0}};
  for (const auto& c : cases) EXPECT_EQ(BulletFluGlop::frameOfCycle(4, c.phase), c.frame) << c.phase;
  EXPECT_EQ(BulletFluGlop::frameOfCycle(1, 0.5f), 0);
}

// Without a role nothing is decided: the rules parts are skipped, and the
// looks run.
TEST_F(SatelliteShotsFixture, WithoutARoleTheShotsFlyAndAnimateAndDecideNothing) {
  ASSERT_EQ(ReplicationRole::current, nullptr);
  BulletFlamethrower p;
  p.local_launch(nullptr, 0, 0, 0);
  p.launchFrame = -1;
  for (int i = 0; i < 5; ++i) p.tick(0, 0.125);
  EXPECT_FLOAT_EQ(p.position.x, 400.0f);
  EXPECT_FALSE(p.bDead);
  BulletFluGlop g;
  g.local_launch(nullptr, 0, 0, 0, 60);
  g.launchFrame = -1;
  g.framePhase = 0.0f;
  std::vector<size_t> frames;
  for (int i = 0; i < 8; ++i) {
    g.tick(0, 0.125);
    for (size_t k = 0; k < g.frameSheet->skins.size(); ++k)
      if (g.frameSheet->skins[k] == g.pSkin) frames.push_back(k);
  }
  // Forth and back in one second.
  EXPECT_EQ(frames, (std::vector<size_t>{1, 2, 3, 3, 3, 2, 1, 0}));
  EXPECT_FLOAT_EQ(g.position.x, 60.0f);
  BulletRocket r;
  r.local_launch(nullptr, 0, 0, 0, 60);
  r.launchFrame = -1;
  r.tick(0, 0.125);
  EXPECT_FLOAT_EQ(r.position.x, 7.5f);
  EXPECT_FALSE(r.bDead);
  // The trail blows backward from the tail.
  EXPECT_FLOAT_EQ(r.exhaust.nozzle.x, 7.5f - 20.0f);
  EXPECT_FLOAT_EQ(r.exhaust.direction, 3.1415927f);
}

TEST(SatelliteShotSheets, ASheetWithoutFramesIsTheMissingResourceAtConstruction) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char16_t* sheet;
    bool bRocket;
    const char* message;
  } cases[] = {{u"bulletFluGlop", false, "Could not find resource 'bulletFluGlop'\\."},
               {u"satelliteRocket", true, "Could not find resource 'satelliteRocket'\\."}};
  for (const auto& c : cases) {
    EXPECT_DEATH(
        {
          GameSessionHarness h({.gameType = 0, .bCompare = false, .bProjectileSheets = false});
          h.start();
          auto* empty = new Texture(32, 16, 0);
          for (Skin* s : empty->skins) s->release();
          empty->skins.clear();
          qelCore->pResourceManager->addResource(empty, c.sheet);
          ProjectileSheets sheets;
          if (c.bRocket)
            delete new BulletRocket();
          else
            delete new BulletFluGlop();
        },
        c.message);
  }
}

}  // namespace

}  // namespace SatelliteShotsTest
