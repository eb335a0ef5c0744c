// The rules every effect shares: draws from the game generator, frames chosen
// by age and by phase, eased flight, gravity and pre-advance, and the fatal
// lookup of a missing sheet.

#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "fx/EffectRules.h"

namespace EffectRulesTest {

namespace {

using fxtest::EffectTest;
using R = EffectRules;

using EffectRulesTest = EffectTest;
using EffectRulesDeathTest = EffectTest;

TEST_F(EffectRulesTest, DrawsSignsAndIndicesComeFromTheGameGenerator) {
  // From the seed 1 the upper 16 bits of the steps are 41, 51235, 6334, 59268, 51937, 15724.
  gameRandomSeed = 1;
  EXPECT_FLOAT_EQ(R::random(), 41.0f / 65536);
  EXPECT_EQ(R::randomSign(), 1.0f);       // 51235 odd
  EXPECT_EQ(R::randomSign(), -1.0f);      // 6334 even
  EXPECT_EQ(R::randomIndex(6), 0u);       // 59268 mod 6
  EXPECT_EQ(R::randomIndex(1000), 937u);  // 51937 mod 1000
  EXPECT_EQ(R::randomIndex(3), 1u);       // 15724 mod 3
  EXPECT_EQ(gameRandomSeed, 1030492215u);
}

TEST_F(EffectRulesTest, FramesByAgeAndByPhase) {
  const Texture& four = sheet("explosion");
  ASSERT_EQ(four.skins.size(), 4u);
  const struct {
    float p;
    int byAge, byPhase;
  } cases[] = {{0.0f, 0, 0}, {0.24f, 0, 0}, {0.25f, 0, 1}, {0.34f, 1, 1}, {0.5f, 1, 2},
               {0.67f, 2, 2}, {0.99f, 2, 3}, {1.0f, 3, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(R::frameByAge(four, c.p), four.skins[size_t(c.byAge)]) << c.p;
    EXPECT_EQ(R::frameByPhase(four, c.p), four.skins[size_t(c.byPhase)]) << c.p;
  }
  // A value a little beyond the range keeps to the sheet.
  EXPECT_EQ(R::frameByAge(four, 1.5f), four.skins[3]);
  EXPECT_EQ(R::frameByPhase(four, -0.5f), four.skins[0]);
}

TEST_F(EffectRulesTest, EasedFlightGravityAndPreAdvance) {
  const V3 start(10, 20, 0);
  // Toward (10, 120): 1 - (1 - t)^2 of the way, t clamped.
  const struct {
    float t, y;
  } flight[] = {{0.0f, 20}, {0.5f, 95}, {0.75f, 113.75f}, {1.0f, 120}, {2.0f, 120}, {-1.0f, 20}};
  for (const auto& f : flight) {
    const V3 p = R::easedFlight(start, 1.5707964f, 100, f.t);
    EXPECT_NEAR(p.x, 10, 1e-4) << f.t;
    EXPECT_NEAR(p.y, f.y, 1e-4) << f.t;
  }
  EXPECT_FLOAT_EQ(R::fallSpeed(10, 0.5, 2.0), 10 - 256);
  EXPECT_FLOAT_EQ(R::fallSpeed(0, 0.25, 1.0), -64);
  EXPECT_EQ(R::preAdvanced(start, V3(100, -50, 0), 0.1), V3(20, 15, 0));
}

TEST_F(EffectRulesTest, AnEffectAgesWithItsTicksAndEndsByItsDeadFlag) {
  QelBase effect;
  effect.tick(0, 0.25);
  effect.tick(0, 0.5);
  EXPECT_EQ(R::age(effect), 0.75);
  R::end(effect);
  EXPECT_TRUE(effect.bDead);
}

TEST_F(EffectRulesDeathTest, AMissingSheetOrSkinIsFatal) {
  EXPECT_EXIT(R::findSheet(u"noSuchSheet"), testing::ExitedWithCode(255), "Could not find resource 'noSuchSheet'\\.");
  EXPECT_EXIT(R::findSkin(u"debrisNut:7"), testing::ExitedWithCode(255), "Could not find resource 'debrisNut:7'\\.");
  EXPECT_EXIT(R::findSheet(u"debrisCrystal:0"), testing::ExitedWithCode(255),
              "Resource 'debrisCrystal:0' is not a picture sheet\\.");
  EXPECT_EQ(R::findSheet(u"debrisNut"), &sheet("debrisNut"));
  EXPECT_EQ(R::findSkin(u"debrisCrystal:0"), sheet("debrisCrystal").skins[0]);
}

} // namespace

}  // namespace EffectRulesTest
