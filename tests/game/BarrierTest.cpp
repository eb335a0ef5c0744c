// The damage-stage obstacles and the barriers on the server of a solo game:
// health by planet and factor (the factor as the construct call carries it),
// the stages and their looks, the points of a kill without a kill count, the
// LED colours, the hit spheres at a scale, the flat and the bent body, and
// the fatal short stage sheets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "enemies/Barrier5_0.h"
#include "enemies/Barrier5_1.h"
#include "enemies/Barrier5_2.h"
#include "enemies/Barrier5_3.h"
#include "enemies/Barrier5_4.h"
#include "enemies/BarrierSphere.h"
#include "engine/ResourceManager.h"
#include "gfx/StretchQuad.h"
#include "gfx/Texture.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "object/QelCore.h"
#include "object/RPCCall.h"
#include "rpc/Barrier5_4RPCTable.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "SoloServerFixture.h"

namespace BarrierTest {

// Builds obstacles on the server of a one-player game and reads their state right after
// construction or a hit. The fixture's spawn() goes through the creator's steps and hit() deals
// damage in the player's name, both inside the server's scope. The numbers follow one path: planet
// and factor give maxHealth, health gives damageStage, and the stage picks the skin of the sphere
// or of a barrier's LEDs. World settings such as gc->planet are set before an object is spawned
// and put back at the end of the check.
constexpr float kPi = 3.1415927f;

// The cast turns a resource of another class into null, so a null result means either that the
// name was not found or that it is no Texture.
Texture* sheetNamed(const char16_t* name) {
  return dynamic_cast<Texture*>(qelCore->pResourceManager->find(false, name));
}

std::vector<HitSphere*> spheresOf(GameObject& o) {
  std::vector<HitSphere*> out;
  for (ChildIterator it(&o.hitSpheres); !it.bAtEnd; it.step()) out.push_back(it.get<HitSphere>());
  return out;
}

struct BarrierFixture : SoloServerFixture {
  // An obstacle as its creator makes it on the server, in the enemy layer.
  template <class T>
  T& spawn(float factor, float newScale = 1.0f, float arc = 0.0f, float offset = 0.0f) {
    // The object is registered before construct, and the post-replication calls come after it, so
    // they meet an object that has its values. The reference handed back stays usable outside the
    // server's scope as long as the enemy layer keeps the object.
    T* o = nullptr;
    server([&] {
      o = new T();
      h.serverRole().registerObject(o);
      if constexpr (std::is_same_v<T, Barrier5_4>)
        RPC_Barrier5_4_construct::call(o, nullptr, factor, newScale, arc, offset);
      else
        o->construct(nullptr, factor, newScale, arc, offset);
      o->sendNetPostReplicate();
      o->sendNetPostReplicateLate();
      gc->enemyLayer->addChild(o);
    });
    return *o;
  }
  // A hit of the player's, uncapped.
  void hit(Enemy& e, int32_t amount) {
    server([&] {
      // Made on the first hit and reused for the rest of the test. Its playerOwner ties the damage
      // to the player, whose score the kill checks read.
      if (!shooter) {
        shooter = &make<GameObject>();
        shooter->playerOwner.set(player);
      }
      e.damage(shooter, amount, 0, false, e.position, nullptr);
    });
  }
  GameObject* shooter = nullptr;
};

TEST_F(BarrierFixture, HealthGrowsByPlanetAndTakesTheFactorAsTheCallCarriesIt) {
  // Health is the base plus 100 per planet, times the factor. The sphere's 6000 becomes 7100 on
  // planet 11, and (6000 + 100) * 0.5 = 3050 on planet 1. Barrier5_2 starts from 2000, so planet 3
  // gives 2300. A factor of 0.3 gives 1798 and not 1800 because the call rounds it.
  const struct {
    int kind;  // 0 the sphere, 2 Barrier5_2
    int32_t planet;
    float factor;
    int32_t health;
  } cases[] = {{0, 0, 1.0f, 6000}, {0, 11, 1.0f, 7100}, {0, 1, 0.5f, 3050}, {0, 0, 0.3f, 1798}, {2, 3, 1.0f, 2300}};
  for (const auto& c : cases) {
    gc->planet = c.planet;
    // The cast gives both branches the type Enemy&. Neither of the two classes converts to the
    // other, so the conditional would not compile without it.
    Enemy& e = c.kind == 0 ? static_cast<Enemy&>(spawn<BarrierSphere>(c.factor)) : spawn<Barrier5_2>(c.factor);
    EXPECT_EQ(e.health, c.health) << c.kind << " planet " << c.planet << " factor " << c.factor;
    EXPECT_EQ(static_cast<EnemyDamageStage&>(e).maxHealth, c.health);
  }
  gc->planet = 0;
}

TEST_F(BarrierFixture, EveryKindHasItsValuesAndSpheres) {
  // The barriers are spawned while the table is filled, and nothing hits them before the loop, so
  // health still has its full value.
  const struct {
    Barrier5* barrier;
    int32_t health, points;
    float ledScale, chance;
    Barrier5::Sphere spheres[3];
  } kinds[] = {
      {&spawn<Barrier5_0>(1.0f), 500, 10000, 0.75f, 1.0f / 90, {{0, 2, 12}, {-22, 0, 12}, {22, 0, 12}}},
      {&spawn<Barrier5_1>(1.0f), 1000, 12000, 0.75f, 1.0f / 80, {{0, 2, 16}, {-22, 0, 12}, {22, 0, 12}}},
      {&spawn<Barrier5_2>(1.0f), 2000, 15000, 0.75f, 1.0f / 70, {{0, 2, 16}, {-22, 0, 12}, {22, 0, 12}}},
      {&spawn<Barrier5_3>(1.0f), 1000, 10000, 1.0f, 1.0f / 60, {{0, 0, 12}, {-22, 0, 12}, {22, 0, 12}}},
      {&spawn<Barrier5_4>(1.0f), 2000, 12000, 1.0f, 1.0f / 50, {{0, 0, 20}, {-22, 0, 16}, {22, 0, 16}}},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.points);
    Barrier5& b = *k.barrier;
    EXPECT_EQ(b.health, k.health);
    EXPECT_EQ(b.points, k.points);
    EXPECT_EQ(b.ledScale, k.ledScale);
    EXPECT_EQ(b.dropChance[Enemy::DROP_POWERUP], k.chance);
    EXPECT_EQ(b.classprop_numDamageStages, 5) << "the LED sheet's skins";
    EXPECT_TRUE(b.bMayCarryKey);
    EXPECT_FALSE(b.bCountsAsEnemy);
    EXPECT_EQ(b.weaknessMask, 16u);
    EXPECT_EQ(b.resistanceMask, 128u);
    EXPECT_EQ(b.coronaSize, 150.0f);
    EXPECT_EQ(b.pSkin, b.bodySkin);
    const std::vector<HitSphere*> spheres = spheresOf(b);
    ASSERT_EQ(spheres.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      // offset and baseRadius are the values before scaling. What the owner's scale and turn make
      // of them, radius and center, is checked at scale two further down.
      EXPECT_EQ(spheres[i]->offset, V3(k.spheres[i].x, k.spheres[i].y, 0.0f)) << i;
      EXPECT_EQ(spheres[i]->baseRadius, k.spheres[i].radius) << i;
    }
  }
}

TEST_F(BarrierFixture, TheSphereChangesLookAt4000And2000AndAKillPaysItsPointsButCountsNoKill) {
  BarrierSphere& s = spawn<BarrierSphere>(1.0f);
  Texture* sheet = sheetNamed(u"barrierSphere");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(s.pSkin, sheet->skins[0]);
  const struct {
    int32_t amount, health, stage;
  } hits[] = {{1999, 4001, 0}, {1, 4000, 1}, {1999, 2001, 1}, {1, 2000, 2}};
  // A stage begins on its threshold, not below it: 6000 - 1999 = 4001 is still stage 0, and one
  // point more gives 4000 and stage 1. In the same way 2001 is stage 1 and 2000 is stage 2.
  for (const auto& c : hits) {
    hit(s, c.amount);
    EXPECT_EQ(s.health, c.health);
    EXPECT_EQ(s.damageStage, c.stage) << c.health;
    EXPECT_EQ(s.pSkin, sheet->skins[size_t(c.stage)]) << c.health;
  }
  // The pay triples with each step of difficulty: 25000, 75000, 225000. Each round needs a fresh
  // sphere, and damage far beyond its health must not change the pay.
  for (int32_t difficulty : {0, 1, 2}) {
    gc->difficulty = difficulty;
    BarrierSphere& target = spawn<BarrierSphere>(1.0f);
    const int32_t score = player->score, killed = gc->waveStats.enemiesKilled;
    hit(target, 1000000);
    EXPECT_TRUE(target.bDead);
    EXPECT_EQ(player->score - score, 25000 * int32_t(std::pow(3, difficulty))) << difficulty;
    EXPECT_EQ(gc->waveStats.enemiesKilled, killed);
  }
  gc->difficulty = 0;
}

TEST(BarrierLedColours, GreenThroughYellowToRedInSinglePrecision) {
  const struct {
    int32_t stages;
    std::vector<UColor> colours;
  } sheets[] = {
      {4, {0xFF00FF00u, 0xFFAAFF00u, 0xFFFFAA00u, 0xFFFF0000u}},
      {5, {0xFF00FF00u, 0xFF7FFF00u, 0xFFFFFF00u, 0xFFFF7F00u, 0xFFFF0000u}},
      {6, {0xFF00FF00u, 0xFF66FF00u, 0xFFCCFF00u, 0xFFFFCB00u, 0xFFFF6600u, 0xFFFF0000u}},
  };
  // The colour reaches yellow halfway through the stages and red at the last one, with the
  // channels cut to whole numbers. Of 5 stages, stage 1 lies a quarter of the way along: red is
  // 0.5 * 255 = 127.5, cut to 7F. Of 6 stages, stage 3 has green at 0.8 * 255 = 204, or CC, but
  // float arithmetic lands just below and gives CB, so a change of precision shows here.
  for (const auto& s : sheets)
    for (int32_t i = 0; i < s.stages; ++i)
      EXPECT_EQ(Barrier5::ledColour(i, s.stages), s.colours[size_t(i)]) << s.stages << " stage " << i;
}

TEST_F(BarrierFixture, ABarrierKeepsItsBodyWhileTheLedsStepThroughTheirSheet) {
  Barrier5_0& b = spawn<Barrier5_0>(1.0f);
  Texture* leds = sheetNamed(Barrier5::kLedSheet);
  ASSERT_NE(leds, nullptr);
  Skin* body = b.pSkin;
  ASSERT_NE(body, nullptr);
  // The stages are taken upwards because hits lower the health. The last one begins at 100 health,
  // so the barrier is still alive when the loop ends.
  for (int32_t stage = 0; stage < 5; ++stage) {
    // 500 health in five stages of 100: the stage s begins at 500 - 100 s.
    if (stage > 0) hit(b, b.health - (500 - 100 * stage));
    EXPECT_EQ(b.damageStage, stage);
    EXPECT_EQ(b.pSkin, body);
    EXPECT_EQ(b.leds.pSkin, leds->skins[size_t(stage)]);
    EXPECT_EQ(b.leds.color, Barrier5::ledColour(stage, 5));
  }
}

TEST_F(BarrierFixture, AtScaleTwoTheSphereIsTwiceAsLargeAndItsOffsetTurnsWithIt) {
  BarrierSphere& s = spawn<BarrierSphere>(1.0f, 2.0f, 0.0f, 0.5f);
  server([&] {
    s.navigator->setPosition(V3(30.0f, 40.0f, 0.0f), 0.25f, nullptr);
    s.tick(0.0, 1.0 / 60);
  });
  const std::vector<HitSphere*> spheres = spheresOf(s);
  ASSERT_EQ(spheres.size(), 1u);
  // The sphere keeps a radius and center of its own; update() brings them in line with the owner's
  // new position, turn and scale before they are read.
  spheres[0]->update();
  EXPECT_EQ(spheres[0]->radius, 44.0f);
  const float turn = 0.25f + kPi / 2.0f + 0.5f;
  EXPECT_FLOAT_EQ(s.rotation.z, turn);
  // Unturned, the centre would lie at (0, -8), an offset of (0, -4) doubled by the scale. Turned
  // by 0.25 + pi/2 + 0.5, about 2.32, it lies at about (5.85, 5.45) from the body.
  const V3 d = spheres[0]->center - s.position;
  EXPECT_NEAR(d.x, 8.0f * std::sin(turn), 1e-4);
  EXPECT_NEAR(d.y, -8.0f * std::cos(turn), 1e-4);
}

TEST_F(BarrierFixture, OnlyAnArcOfExactlyZeroDrawsFlat) {
  Texture* sheet = sheetNamed(u"barrierSphere");
  BarrierSphere& flat = spawn<BarrierSphere>(1.0f, 1.0f, 0.0f);
  EXPECT_EQ(flat.pSkin, sheet->skins[0]);
  // Two decisions are kept apart here: an arc of a millionth is not zero, so the obstacle makes a
  // StretchQuad, yet the quad itself treats so small a bend as none.
  BarrierSphere& tiny = spawn<BarrierSphere>(1.0f, 1.0f, 1e-6f);
  auto* tinyQuad = dynamic_cast<StretchQuad*>(tiny.pSkin);
  ASSERT_NE(tinyQuad, nullptr);
  EXPECT_EQ(tinyQuad->bend, 0.0f) << "the quad's own threshold";
  BarrierSphere& bent = spawn<BarrierSphere>(1.0f, 1.0f, kPi / 8.0f);
  auto* quad = dynamic_cast<StretchQuad*>(bent.pSkin);
  ASSERT_NE(quad, nullptr);
  EXPECT_EQ(quad->bend, bent.arcAngle);
  EXPECT_NEAR(bent.arcAngle, kPi / 8.0f, 1e-3) << "as the call carries it";
  EXPECT_EQ(quad->pTexture, sheet);
  EXPECT_EQ(quad->segments, 8);
  // A new stage swaps the rectangle on the same quad.
  hit(bent, 2000);
  EXPECT_EQ(bent.pSkin, quad);
  EXPECT_EQ(quad->pixelRect.left, static_cast<Quad*>(sheet->skins[1])->pixelRect.left);
  Barrier5_1& barrier = spawn<Barrier5_1>(1.0f, 1.0f, -kPi / 16.0f, -kPi / 2.0f);
  auto* barrierQuad = dynamic_cast<StretchQuad*>(barrier.pSkin);
  ASSERT_NE(barrierQuad, nullptr);
  EXPECT_EQ(barrierQuad->bend, barrier.arcAngle);
}

TEST(BarrierDeath, AStageSheetWithTooFewSkinsIsTheFatalMissingResource) {
  // The threadsafe style starts the test program afresh for the dying statement, so the game and
  // the shortened sheet exist in the child process and this one keeps its sheets.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char16_t* sheet;
    size_t keep;
    const char* message;
  } cases[] = {{u"barrierSphere", 2, "Could not find resource 'barrierSphere:2'\\."},
               {u"barrier5damageLeds", 1, "Could not find resource 'barrier5damageLeds:1'\\."}};
  for (const auto& c : cases) {
    EXPECT_DEATH(
        {
          GameSessionHarness h({.gameType = 0, .bCompare = false});
          h.start();
          sheetNamed(c.sheet)->skins.resize(c.keep);
          h.asServer([&] {
            // keep is the number of skins left and thereby also the index of the first missing
            // one, which the message names. The sheet is cut before the object is made because
            // construction is what looks the skins up. The class is chosen by keep, so a new case
            // has to fit this condition.
            if (c.keep == 2)
              new BarrierSphere();
            else
              new Barrier5_0();
          });
        },
        c.message);
  }
}

}  // namespace BarrierTest
