// The sphere ship in a solo game with its client: health by planet and the
// three skins by health, one debris burst for a hit that skips a stage at
// either detail, the death's effects, the fan of three bolts, the jets that
// only a client places, and a stage skin missing from the sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bullets/BulletBolt.h"
#include "engine/ResourceManager.h"
#include "enemies/Sphereship5.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "gfx/Texture.h"
#include "object/QelCore.h"
#include "support/game/GameSessionHarness.h"
#include "world/CreateByClass.h"
#include "game/StageEnemyGame.h"

namespace SphereshipTest {

namespace {

constexpr float kPi = 3.1415927f;

// The cast gives null when the resource found is not a Texture, so a caller checks the result
// before reading its skins.
Texture* sheetNamed(const char16_t* name) {
  return dynamic_cast<Texture*>(qelCore->pResourceManager->find(false, name));
}

using SphereshipGame = StageEnemyGame;

TEST_F(SphereshipGame, HealthFollowsThePlanetAndTheSkinsChangeAtEachThird) {
  for (int32_t planet : {0, 11}) {
    // Set before the spawn, since the maximum is read straight after it. The two expected values
    // fit 500 more for each planet: 5000 + 11 * 500 = 10500.
    gc->planet = planet;
    Sphereship5* s = spawn<Sphereship5>(V3{0, 100, 0});
    EXPECT_EQ(s->maxHealth, planet == 0 ? 5000 : 10500);
    EXPECT_EQ(s->health, s->maxHealth);
    h.asServer([&] { s->bDead = true; });
    frames(1);
  }
  gc->planet = 0;
  Sphereship5* s = spawn<Sphereship5>(V3{0, 100, 0});
  frames(2);
  auto* copy = onClient<Sphereship5>(s);
  ASSERT_NE(copy, nullptr);
  Texture* sheet = sheetNamed(u"sphereship5");
  ASSERT_NE(sheet, nullptr);
  // Must stop the test on failure, as the stages 0 to 2 index this list below.
  ASSERT_EQ(sheet->skins.size(), 3u);
  EXPECT_EQ(copy->pSkin, sheet->skins[0]);
  // The rows sit on both sides of each change. With a third of 5000 taken as 1666, 3335 is 1665
  // lost and still stage 0, while 3334 is 1666 lost and stage 1. Likewise 1669 is 3331 lost and
  // 1668 is 3332, twice 1666. At 1 health 4999 is lost, three times 1666 and more, yet the stage
  // stays at 2.
  const struct {
    int32_t health, stage;
  } steps[] = {{3335, 0}, {3334, 1}, {1669, 1}, {1668, 2}, {1, 2}};
  // Each hit takes no more than what is left to the row's health, so the health lands on it
  // exactly. A hit that does no damage ends the test instead of looping forever.
  for (const auto& step : steps) {
    while (s->health > step.health) ASSERT_GT(hit(s, std::min(2000, s->health - step.health)), 0);
    frames(1);
    ASSERT_EQ(s->health, step.health);
    EXPECT_EQ(copy->damageStage, step.stage) << step.health;
    EXPECT_EQ(copy->pSkin, sheet->skins[size_t(step.stage)]) << step.health;
  }
}

TEST_F(SphereshipGame, AHitThatSkipsAStageThrowsOneBurstAtEitherDetailAndADeathSparksOnlyAtDetailOne) {
  for (int detail : {1, 0}) {
    setDetail(detail);
    Sphereship5* s = spawn<Sphereship5>(V3{0, 100, 0});
    frames(2);
    // Counted after the spawn has settled, so only groups added by the hits below make a
    // difference.
    const int before = countOfClass<ParticleGroup>(clientGC->effectLayer);
    ASSERT_EQ(hit(s, 1665), 1665);
    frames(1);
    ASSERT_EQ(s->damageStage, 0) << "3335 still above the first third";
    ASSERT_EQ(countOfClass<ParticleGroup>(clientGC->effectLayer), before);
    // 3335 - 2000 leaves 1335, below the 1668 where stage 2 begins, so the stage goes from 0 to 2
    // in one hit and must still give a single burst.
    ASSERT_EQ(hit(s, 2000), 2000);
    frames(1);
    EXPECT_EQ(onClient<Sphereship5>(s)->damageStage, 2);
    ASSERT_EQ(countOfClass<ParticleGroup>(clientGC->effectLayer), before + 1) << detail;
    ParticleGroup* last = nullptr;
    // Keeps the last group in child order, hidden ones included, as the burst just thrown.
    for (ChildIterator it(clientGC->effectLayer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
      if (auto* g = dynamic_cast<ParticleGroup*>(it.get<QelBase>())) last = g;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getChildCount(), 10);

    // Counted again after the burst, so that only the death's own effects are measured.
    const int smoke = countOfClass<SmokeBurst>(clientGC->effectLayer);
    const int groups = countOfClass<ParticleGroup>(clientGC->effectLayer);
    while (s->health > 0) ASSERT_GT(hit(s, 2000), 0);
    frames(1);
    EXPECT_EQ(countOfClass<SmokeBurst>(clientGC->effectLayer), smoke + 1) << detail;
    EXPECT_EQ(countOfClass<ParticleGroup>(clientGC->effectLayer), groups + (detail >= 1 ? 1 : 0)) << detail;
    // Neither count can be negative, so a sum of 0 proves that the server made neither effect.
    EXPECT_EQ(countOfClass<ParticleGroup>(gc->effectLayer) + countOfClass<SmokeBurst>(gc->effectLayer), 0);
  }
}

TEST_F(SphereshipGame, AnAttackFansThreeCyanBoltsAThirdOfATurnApart) {
  float angles[Sphereship5::kBolts];
  Sphereship5::fanAngles(1.0f, angles);
  const float step = 2.0f * kPi / 3.0f;
  EXPECT_EQ(angles[0], 1.0f);
  EXPECT_EQ(angles[1], 1.0f + step);
  // Added in the same two steps as the fan, because the comparison is exact and 1.0f + 2 * step
  // may round differently.
  EXPECT_EQ(angles[2], (1.0f + step) + step);

  Sphereship5* s = spawn<Sphereship5>(V3{0, 100, 0});
  frames(2);
  h.asServer([&] { s->attack(s->position, 0); });
  frames(1);
  // The UIDs come from a std::set and are therefore in ascending order, which the turn check below
  // relies on.
  const auto uids = uidsIn<BulletBolt>(gc->enemyBulletLayer);
  ASSERT_EQ(uids.size(), 3u);
  std::vector<float> headings;
  for (int32_t uid : uids) {
    auto* bolt = h.onServer<BulletBolt>(uid);
    auto* copy = h.onClient<BulletBolt>(0, uid);
    ASSERT_TRUE(bolt && copy);
    EXPECT_TRUE(isOfClass(bolt, GameClass::BulletBolt5));
    EXPECT_EQ(bolt->speed, 256.0f);
    EXPECT_EQ(bolt->color, 0xFF80FFFFu);
    EXPECT_EQ(copy->headingDir, bolt->headingDir);
    headings.push_back(std::atan2(bolt->headingDir.y, bolt->headingDir.x));
  }
  // In UID order, each a third of a turn on from the one before.
  for (size_t i = 1; i < headings.size(); ++i) {
    // atan2 wraps at half a turn, so the plain difference can be off by a full turn. Headings of
    // 3.094 and -1.094 differ by -4.189, which the remainder brings back to 2.094. A fan turning
    // the other way would give a negative value and fail.
    const float turn = std::remainder(headings[i] - headings[i - 1], 2.0f * kPi);
    EXPECT_NEAR(turn, step, 1e-4f) << i;
  }
}

TEST_F(SphereshipGame, OnlyTheClientPlacesAndTicksTheJetsAtTheRear) {
  Sphereship5* s = spawn<Sphereship5>(V3{50, 100, 0});
  frames(3);
  auto* copy = onClient<Sphereship5>(s);
  ASSERT_NE(copy, nullptr);
  for (int i = 0; i < 3; ++i) {
    // Taken from the copy's own transform, so the check holds wherever the client has the ship at
    // this frame.
    const V3 expected = copy->local2world(Sphereship5::jets[i].nozzle);
    EXPECT_NEAR(copy->exhausts[i].nozzle.x, expected.x, 1e-4f) << i;
    EXPECT_NEAR(copy->exhausts[i].nozzle.y, expected.y, 1e-4f) << i;
    EXPECT_FLOAT_EQ(copy->exhausts[i].direction, copy->rotation.z + Sphereship5::jets[i].angle) << i;
    EXPECT_EQ(s->exhausts[i].nozzle, V3{}) << "the server has no jets";
  }
  EXPECT_EQ(copy->exhausts[2].count, 20);
  EXPECT_EQ(copy->exhausts[2].speed, 128.0f);
  EXPECT_EQ(copy->exhausts[0].size, 0.6f);
  EXPECT_EQ(copy->exhausts[1].colour, 0xFF80FFFFu);
}

TEST(SphereshipDeath, AStageSkinMissingFromTheSheetIsTheFatalMissingResource) {
  // This style runs the test binary again for the child process, so the whole game is built inside
  // the statement there and the parent never starts one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        GameSessionHarness h({.gameType = 0, .bCompare = false});
        h.start();
        sheetNamed(u"sphereship5")->skins.resize(2);
        h.asServer([&] { new Sphereship5(); });
      },
      "Could not find resource 'sphereship5:2'\\.");
}

}  // namespace

}  // namespace SphereshipTest
