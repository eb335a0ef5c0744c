// The astronaut in a solo game with its client: health by planet and the five
// looks by health, a hit that skips a stage, the knock-back and the tremble,
// the death's effects at both details and its drops, the bolt of an attack
// and the two hit spheres on the squashed, bobbing body.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bullets/Bullet.h"
#include "bullets/BulletBolt.h"
#include "enemies/Astronaut5.h"
#include "fx/EffectHooks.h"
#include "fx/Feather.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "gfx/StretchQuad.h"
#include "gfx/Texture.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "object/QelCore.h"
#include "engine/ResourceManager.h"
#include "support/game/RegisteredObjects.h"
#include "support/game/ShipsInPlay.h"
#include "world/CreateByClass.h"
#include "world/HitSphere.h"
#include "game/StageEnemyGame.h"

namespace AstronautTest {

namespace {

// Kept as a float, so the expected angles below are worked out in the same precision as the float
// results they are compared with.
constexpr float kPi = 3.1415927f;

// The set-up, both game controllers and the helpers that spawn, hit and step frames come from the
// base class. What is added here turns a skin index into the sheet's skin, so that a look can be
// written as three numbers.
class AstronautGame : public StageEnemyGame {
 protected:
  Skin* skin(int32_t i) {
    // A missing sheet gives null rather than a crash. So does an index outside it, since a
    // negative one becomes a huge size_t and fails the bound as well.
    auto* sheet = dynamic_cast<Texture*>(qelCore->pResourceManager->find(false, u"astronaut5"));
    return sheet && size_t(i) < sheet->skins.size() ? sheet->skins[size_t(i)] : nullptr;
  }
  // The body's and the swinging pieces' skins against the sheet's.
  void expectLook(const Astronaut5& a, int32_t body, int32_t swing1, int32_t swing2, const char* what) {
    // Compares pointers: a part has to show the very skin that the sheet holds.
    EXPECT_EQ(a.body.pSkin, skin(body)) << what;
    EXPECT_EQ(a.swingParts[0].pSkin, skin(swing1)) << what;
    EXPECT_EQ(a.swingParts[1].pSkin, skin(swing2)) << what;
  }
};

// The enemy is hit on the server and the looks are read on the client's copy, so each row also
// shows that the stage reaches the client.
TEST_F(AstronautGame, HealthFollowsThePlanetAndTheLooksChangeAtEachFifth) {
  for (int32_t planet : {0, 11}) {
    gc->planet = planet;
    Astronaut5* a = spawn<Astronaut5>(V3{0, 100, 0});
    // The two planets fit 2000 plus 250 a planet: 2000 + 11 * 250 = 4750.
    EXPECT_EQ(a->maxHealth, planet == 0 ? 2000 : 4750);
    EXPECT_EQ(a->health, a->maxHealth);
    h.asServer([&] { a->bDead = true; });
    frames(1);
  }
  gc->planet = 0;
  Astronaut5* a = spawn<Astronaut5>(V3{0, 100, 0});
  frames(2);
  auto* copy = onClient<Astronaut5>(a);
  ASSERT_NE(copy, nullptr);
  expectLook(*copy, 0, 3, 4, "whole");
  // A limit belongs to the lower stage: with 2000 health a fifth is 400, so 1601 is still stage 0
  // and 1600 is stage 1. Each limit is tried from both sides or exactly on it.
  const struct {
    int32_t health, stage, body, swing1, swing2;
  } steps[] = {{1601, 0, 0, 3, 4}, {1600, 1, 1, 3, 4}, {1201, 1, 1, 3, 4}, {1200, 2, 1, 5, 4},
               {800, 3, 1, 5, 6},  {401, 3, 1, 5, 6},  {400, 4, 2, 5, 6}};
  for (const auto& s : steps) {
    // The hits add up on one enemy, so the amount is what separates it from the row's health: 399
    // for the first row, then 1, then 399. The rows must therefore stay in falling order.
    const int32_t amount = a->health - s.health;
    ASSERT_EQ(hit(a, amount), amount);
    // The client's copy takes its new stage and skins during this frame, so its look is read only
    // afterwards.
    frames(1);
    ASSERT_EQ(a->health, s.health);
    EXPECT_EQ(copy->damageStage, s.stage) << s.health;
    expectLook(*copy, s.body, s.swing1, s.swing2, std::to_string(s.health).c_str());
  }
}

// One hit of 900 takes 2000 to 1100, past the limits 1600 and 1200 at once, so the enemy goes from
// stage 0 straight to stage 2.
TEST_F(AstronautGame, AHitThatSkipsAStageShowsOnlyTheNewStagesDebrisAndNoneAtDetailZero) {
  for (int detail : {1, 0}) {
    setDetail(detail);
    Astronaut5* a = spawn<Astronaut5>(V3{0, 100, 0});
    frames(2);
    auto* copy = onClient<Astronaut5>(a);
    ASSERT_NE(copy, nullptr);
    // Only the growth over this count matters, since the layer may already hold other groups.
    const int before = countOfClass<ParticleGroup>(clientGC->effectLayer);
    ParticleGroup* last = nullptr;
    ASSERT_EQ(hit(a, 900), 900);
    frames(1);
    EXPECT_EQ(copy->damageStage, 2);
    expectLook(*copy, 1, 5, 4, "stage 2");
    // Leaves the last group met in the layer, which the count below shows to be the new one.
    for (ChildIterator it(clientGC->effectLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* g = dynamic_cast<ParticleGroup*>(it.get<QelBase>())) last = g;
    if (detail == 1) {
      // One group: stage 2's five pieces, not stage 1's eight of glass.
      ASSERT_EQ(countOfClass<ParticleGroup>(clientGC->effectLayer), before + 1);
      ASSERT_NE(last, nullptr);
      EXPECT_EQ(last->getChildCount(), 5);
    } else {
      EXPECT_EQ(countOfClass<ParticleGroup>(clientGC->effectLayer), before);
    }
    EXPECT_EQ(countOfClass<ParticleGroup>(gc->effectLayer), 0) << "the server draws no debris";
    // Ends this pass's enemy before the next pass spawns its own at the same place.
    h.asServer([&] { a->bDead = true; });
    frames(1);
  }
}

// The push points from the hit towards the enemy's position and is 6 long, times impactPush when
// the attacker is a bullet.
TEST_F(AstronautGame, AHitKnocksSixAwayABulletByItsPushAndTheClientTrembles) {
  Astronaut5* a = spawn<Astronaut5>(V3{0, 100, 0});
  frames(2);
  auto* copy = onClient<Astronaut5>(a);
  ASSERT_NE(copy, nullptr);
  RegisteredObjects objects(h);
  h.asServer([&] {
    Bullet* shot = &objects.make<Bullet>();
    shot->impactPush = 2.0f;
    const V3 p = a->position;
    const struct {
      const char* what;
      GameObject* attacker;
      V3 at;
      bool bKilled;
      // For the bullet, the hit lies 3 to the right, so the direction is (-1, 0, 0) and the length
      // 6 * 2 = 12. A hit exactly at the position has no direction and must give zero, not a
      // division by zero.
      V3 push;
    } cases[] = {
        {"the ship", ship(), p + V3{0, -5, 0}, false, V3{0, 6, 0}},
        {"a bullet of push 2", shot, p + V3{3, 0, 0}, false, V3{-12, 0, 0}},
        {"a hit at its position", ship(), p, false, V3{}},
        {"a killing hit", shot, p + V3{3, 0, 0}, true, V3{}},
    };
    for (const auto& c : cases) {
      // Puts the offset back to rest, so that the zero expected in the last two cases cannot be
      // hidden by an earlier push.
      a->knockOffset.value = a->knockOffset.from = a->knockOffset.to = V3{};
      a->local_onDamaged(c.attacker, c.at, c.bKilled);
      EXPECT_EQ(a->knockOffset.value, c.push) << c.what;
      // The offset starts at the full push and heads back to zero, so value and from agree right
      // after the hit.
      EXPECT_EQ(a->knockOffset.from, c.push) << c.what;
      EXPECT_EQ(a->knockOffset.to, V3{}) << c.what;
    }
    EXPECT_EQ(a->flutter, 0.0f) << "the server does not tremble";
  });
  // On the client the killing hit still trembles, then the tremble fades at 2 a second.
  h.asClient(0, [&] {
    // Hitting the copy at its own position keeps the knock-back out of it, and only the tremble is
    // left to see.
    copy->local_onDamaged(ship(), copy->position, true);
    EXPECT_EQ(copy->flutter, 1.0f);
    EXPECT_EQ(copy->knockOffset.from, V3{});
  });
  frames(1);
  EXPECT_NEAR(copy->flutter, 1.0f - 2.0f / 60.0f, 1e-5f);
  // The sway: the slow swing from -pi/4 to 5 pi/16, the tremble on top.
  EXPECT_FLOAT_EQ(Astronaut5::swingAngle(0.0f, 0.0, 0.0f), 5.0f * kPi / 16.0f);
  EXPECT_FLOAT_EQ(Astronaut5::swingAngle(0.5f, 0.0, 0.0f), -kPi / 4.0f);
  EXPECT_FLOAT_EQ(Astronaut5::swingAngle(0.5f, 0.0, 1.0f), -kPi / 4.0f + 0.25f);
  // A swing below 0.001 in size is none.
  const float zeroPhase = std::acos((kPi / 4.0f) / (9.0f * kPi / 16.0f) * 2.0f - 1.0f) / (2.0f * kPi);
  EXPECT_EQ(Astronaut5::swingAngle(zeroPhase, 0.0, 0.0f), 0.0f);
  auto* bent = dynamic_cast<StretchQuad*>(copy->bendParts[1].pSkin);
  ASSERT_NE(bent, nullptr);
  EXPECT_EQ(copy->bendParts[0].scale.x, -1.0f) << "the first piece is mirrored";
  EXPECT_EQ(bent->segments, 8);
  // Each swinging piece turns by one segment's share of the bend, an eighth, and the first by the
  // opposite sign.
  EXPECT_FLOAT_EQ(copy->swingParts[0].rotation.z, -bent->bend / 8.0f);
  EXPECT_FLOAT_EQ(copy->swingParts[1].rotation.z, bent->bend / 8.0f);
}

TEST_F(AstronautGame, ADeathShakesPanelsAndFeathersOnTheClientAndDropsFiveFoodOfTypeZero) {
  ASSERT_TRUE(runUntilShipsInPlay(h));
  for (int detail : {1, 0}) {
    setDetail(detail);
    Astronaut5* a = spawn<Astronaut5>(V3{0, 100, 0});
    frames(2);
    // Counts are taken afresh in each pass, as drops and effects of the first pass may still be
    // there in the second.
    const int smoke = countOfClass<SmokeBurst>(clientGC->effectLayer);
    const int feathers = countOfClass<Feather>(clientGC->effectLayer);
    const int food = foodOf(0), alternatives = powerUpsAndGifts();
    // Two hits of 1000 use up the 2000 health; the second one kills.
    EXPECT_GT(hit(a, 1000), 0);
    EXPECT_GT(hit(a, 1000), 0);
    ASSERT_LE(a->health, 0);
    frames(1);
    EXPECT_EQ(countOfClass<SmokeBurst>(clientGC->effectLayer), smoke + 1) << detail;
    EXPECT_EQ(countOfClass<Feather>(clientGC->effectLayer), feathers + (detail >= 1 ? 5 : 0)) << detail;
    // Neither count can be negative, so a sum of zero means that the server has no smoke and no
    // feathers.
    EXPECT_EQ(countOfClass<SmokeBurst>(gc->effectLayer) + countOfClass<Feather>(gc->effectLayer), 0);
    EXPECT_EQ(foodOf(0), food + 5);
    // The alternative drop is a matter of chance, so the test allows one or none.
    EXPECT_LE(powerUpsAndGifts(), alternatives + 1);
  }
}

TEST_F(AstronautGame, AnAttackLaunchesOneGreenBoltThatTheClientSharesAndTheSpheresFollowTheBody) {
  Astronaut5* a = spawn<Astronaut5>(V3{0, 100, 0});
  frames(2);
  h.asServer([&] { a->attack(a->position, 0); });
  frames(1);
  const auto bolts = uidsIn<BulletBolt>(gc->enemyBulletLayer);
  ASSERT_EQ(bolts.size(), 1u);
  auto* bolt = h.onServer<BulletBolt>(*bolts.begin());
  // Looks up the server's uid on the client, so the two pointers stand for the same bolt on both
  // sides.
  auto* copy = h.onClient<BulletBolt>(0, *bolts.begin());
  ASSERT_TRUE(bolt && copy);
  EXPECT_TRUE(isOfClass(bolt, GameClass::BulletBolt3));
  EXPECT_EQ(bolt->speed, 256.0f);
  EXPECT_EQ(bolt->color, 0xFF00FF00u);
  EXPECT_EQ(copy->headingDir, bolt->headingDir) << "one draw of the synchronised generator";

  // The spheres lie at (0, -10) and (0, 28) of the body's frame, radii 25 and 16.
  std::vector<HitSphere*> spheres;
  for (ChildIterator it(&a->hitSpheres); !it.bAtEnd; it.step()) spheres.push_back(it.get<HitSphere>());
  ASSERT_EQ(spheres.size(), 2u);
  EXPECT_EQ(spheres[0]->offset, (V3{0, -10, 0}));
  EXPECT_EQ(spheres[0]->baseRadius, 25.0f);
  EXPECT_EQ(spheres[1]->offset, (V3{0, 28, 0}));
  EXPECT_EQ(spheres[1]->baseRadius, 16.0f);
  // Moves the phase on from where the attack left it, so the spheres are tested on a body that has
  // bobbed and been squashed since.
  frames(7);
  const V3 expected = a->local2world(V3{0, 28, 0});
  EXPECT_NEAR(spheres[1]->center.x, expected.x, 1e-3f);
  EXPECT_NEAR(spheres[1]->center.y, expected.y, 1e-3f);
  // The bob and the squash: 4 units along its up direction, once a second.
  const float c = std::cos(2.0f * kPi * a->phase);
  // With phase 0 the cosine is 1 and the body sits 4 below its navigator; half a second later it
  // is 4 above. The knock-back is added on top.
  EXPECT_NEAR(a->position.y, a->navigator->position.y - 4.0f * c + a->knockOffset.value.y, 1e-4f);
  // What one axis gains the other loses, so the product of the scales stays 1.
  EXPECT_FLOAT_EQ(a->scale.x * a->scale.y, 1.0f);
}

}  // namespace

}  // namespace AstronautTest
