// Flashes, sparks, glints, vents and bubbles: the flare's skin by size and its
// flicker, how long a flash and a spark effect last, the spark colours and
// drawing order, the streak's head and tail, the streaks that never caught
// up with their head, and the flights of glints, vents and bubbles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "fx/AirBubble.h"
#include "fx/DriftingSprite.h"
#include "fx/FlashEffect.h"
#include "fx/Glint.h"
#include "fx/ParticleVent.h"
#include "fx/SparkEffect.h"
#include "gfx/Skin.h"

namespace FlashesAndSparksTest {

namespace {

constexpr float kPi = 3.14159265358979f;
const V3 kAt(10, 20, 0);
constexpr UColor kColour = 0xC0FF8040u;

using FlashesAndSparksTest = fxtest::EffectTest;

// The seed after n steps from the seed.
uint32_t stepped(uint32_t seed, int n) {
  // Mirrors the game generator's step, so a test can state how many numbers were drawn: unsigned
  // arithmetic wraps at 32 bits, and n = 0 gives the seed back.
  for (int i = 0; i < n; ++i) seed = seed * 214013u + 2531011u;
  return seed;
}

TEST_F(FlashesAndSparksTest, AFlashBySizeTakesTheSmallFlareUpToTwoAndTheBigOneAtHalfSizeAbove) {
  Skin* small = sheet("flareSmall").skins[0];
  Skin* big = sheet("flareBig").skins[0];
  const struct {
    float size;
    Skin* skin;
    // The limit belongs to the small flare: 2.0 is kept as it is, while 2.5 changes to the big
    // flare and is halved to 1.25.
    float drawnSize;
  } cases[] = {{1.0f, small, 1.0f}, {2.0f, small, 2.0f}, {2.5f, big, 1.25f}, {4.0f, big, 2.0f}};
  for (const auto& c : cases) {
    FlashEffect f(kAt, kColour, 2.0, c.size);
    EXPECT_EQ(f.pSkin, c.skin) << c.size;
    EXPECT_EQ(f.size, c.drawnSize) << c.size;
    EXPECT_EQ(f.position, kAt);
    EXPECT_EQ(f.color, kColour);
    EXPECT_EQ(f.progress, 0.0f);
  }
  Skin* own = sheet("spark").skins[1];
  FlashEffect given(own, kAt, kColour, 3.0f, 1.0);
  EXPECT_EQ(given.pSkin, own);
  EXPECT_EQ(given.size, 3.0f) << "the size as given";
  EXPECT_EQ(gameRandomSeed, kSeed) << "no draws when made";
}

// At rate 2 a step of 1/32 s adds 0.0625 to progress. These powers of two add up without rounding,
// so tick 16 lands on exactly 1, where the flash still lives, and tick 17 ends it.
TEST_F(FlashesAndSparksTest, AFlashOfRateTwoLastsHalfASecondAndFlickersEveryTick) {
  FlashEffect f(kAt, kColour, 2.0, 1.5f);
  const double step = 1.0 / 32;
  // No flash has a negative size, so the comparison with the previous size holds at the first tick
  // too.
  float previous = -1;
  for (int tick = 1; tick <= 16; ++tick) {
    const uint32_t seed = gameRandomSeed;
    f.tick(0.0, step);
    SCOPED_TRACE(tick);
    EXPECT_EQ(gameRandomSeed, stepped(seed, 1)) << "one draw a tick";
    // The size without flicker falls in a straight line with progress; the draw then scales it by
    // 0.75 to 1.25. At tick 8 it is 0.75, so the scale must lie between 0.5625 and 0.9375. At tick
    // 16 both bounds are 0.
    const float shrink = 1.5f * (1.0f - 0.0625f * float(tick));
    EXPECT_GE(f.scale.x, 0.75f * shrink);
    EXPECT_LE(f.scale.x, 1.25f * shrink);
    EXPECT_EQ(f.scale.y, f.scale.x);
    EXPECT_NE(f.scale.x, previous) << "a different size every tick";
    previous = f.scale.x;
    EXPECT_FALSE(f.bDead) << "progress " << f.progress;
  }
  EXPECT_EQ(f.scale.x, 0.0f) << "shrunk away at progress 1";
  f.tick(0.0, step);
  EXPECT_TRUE(f.bDead) << "once progress passed 1";
  EXPECT_EQ(f.timeInState, 0.0) << "it keeps its own progress and has no age";
}

TEST_F(FlashesAndSparksTest, ASparkEffectOfNoSparksIsItsFlareAndEndsAfterAQuarterSecond) {
  SparkEffect s(0, kAt, 100, 200, 0.0f, 1.0f, kColour, 2.0f, 1.0);
  EXPECT_EQ(s.getChildCount(), 0);
  EXPECT_EQ(s.pSkin, sheet("flareBig").skins[0]);
  // The flare falls from 2 in a straight line, by 0.5 each tick of 1/16 s. Unlike a FlashEffect,
  // which must pass the end, this effect is dead in the very tick that brings it to 0, as no spark
  // keeps it alive.
  const float sizes[] = {1.5f, 1.0f, 0.5f, 0.0f};
  for (int tick = 1; tick <= 4; ++tick) {
    s.tick(0.0, 1.0 / 16);
    EXPECT_EQ(s.scale.x, sizes[tick - 1]) << tick;
    EXPECT_EQ(s.bDead, tick == 4) << tick;
  }
}

TEST_F(FlashesAndSparksTest, SparkColoursAndTheirSkins) {
  Texture& spark = sheet("spark");
  // Colour 0 is a special case: white sparks with the second spark skin under an orange flare.
  // Another colour tints both sparks and flare and takes the first spark skin.
  const struct {
    UColor colour;
    Skin* sparkSkin;
    UColor sparkColour, flareColour;
  } cases[] = {{0, spark.skins[1], 0xFFFFFFFFu, 0xFFFF4000u}, {kColour, spark.skins[0], kColour, kColour}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colour);
    // Read anew for each case, because the second effect goes on from where the first left the
    // generator.
    const uint32_t seed = gameRandomSeed;
    SparkEffect s(3, kAt, 100, 200, 1.0f, 1.0f, c.colour, 2.0f, 1.5);
    EXPECT_EQ(gameRandomSeed, stepped(seed, 6)) << "the cone's two draws for each spark";
    EXPECT_EQ(s.color, c.flareColour);
    ASSERT_EQ(s.getChildCount(), 3);
    for (BasicLink* l = s.pFirstChild; l; l = l->pNext) {
      auto* d = dynamic_cast<DriftingSprite*>(l);
      // The cast gives null for a child of another type; the assertion stops the test before the
      // pointer is used.
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->pSkin, c.sparkSkin);
      EXPECT_EQ(d->color, c.sparkColour);
      EXPECT_EQ(d->origin, kAt);
      EXPECT_EQ(d->rate, 1.5);
      EXPECT_EQ(d->rotation.z, d->angle);
      // Angle 1 and spread 1 leave half the spread on either side: 0.5 to 1.5.
      EXPECT_GE(d->angle, 0.5f);
      EXPECT_LE(d->angle, 1.5f);
    }
  }
}

// A skin that notes its draws.
class NotingSkin : public Skin {
 public:
  // In the initialiser list the name outside the brackets is the member and the one inside is the
  // parameter. The log is borrowed and must outlive the skin.
  NotingSkin(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
  void draw(Renderable*) override { log->push_back(name); }
  std::vector<std::string>* log;
  std::string name;
};

TEST_F(FlashesAndSparksTest, TheFlareIsDrawnOverItsSparks) {
  std::vector<std::string> log;
  // Declared before the effect, so the effect is destroyed first and its pointers to these skins
  // stay valid throughout its life.
  NotingSkin flare(&log, "flare"), spark(&log, "spark");
  SparkEffect s(2, kAt, 100, 200, 1.0f, 1.0f, kColour, 2.0f, 1.5);
  s.pSkin = &flare;
  for (BasicLink* l = s.pFirstChild; l; l = l->pNext) static_cast<Renderable*>(l)->pSkin = &spark;
  s.render();
  EXPECT_EQ(log, (std::vector<std::string>{"spark", "spark", "flare"}));
}

TEST_F(FlashesAndSparksTest, AStreakGrowsFromItsHeadAndEndsWhenItsTailPassesIt) {
  // Skin 8 wide; speed 100, rate 1, along +x. Head 100 (1 - (1 - t)^2), tail
  // 125 (1 - (1 - k)^2) with k = t - 0.25.
  DriftingSprite d(sheet("spark").skins[0], kAt, 0.0f, kColour, 1.0, 100);
  EXPECT_TRUE(d.bDecoration);
  EXPECT_EQ(d.scale.x, 0.0f) << "nothing shows before the first tick";
  const struct {
    int tick;
    float head, length;
  } expected[] = {{1, 12.109375f, 12.109375f}, {8, 75.0f, 75.0f - 54.6875f}, {12, 93.75f, 0.0f}};
  // The count runs on from one row to the next, so the rows must stand in rising order of tick.
  int tick = 0;
  for (const auto& e : expected) {
    while (tick < e.tick) {
      d.tick(0.0, 1.0 / 16);
      ++tick;
    }
    SCOPED_TRACE(tick);
    EXPECT_FLOAT_EQ(d.position.x, kAt.x + e.head);
    EXPECT_EQ(d.position.y, kAt.y);
    // Length over the skin's width of 8. At tick 8, t = 0.5 puts the head at 75 and k = 0.25 puts
    // the tail at 54.6875, so 20.3125 remains. At tick 1 k is still negative and the tail waits at
    // 0.
    EXPECT_FLOAT_EQ(d.scale.x, e.length / 8);
    // The thickness shrinks with the length but stops at 0.25, which is what remains at tick 12,
    // where head and tail meet at 93.75. Meeting is not passing, so the streak still lives there.
    EXPECT_FLOAT_EQ(d.scale.y, std::max(e.length / 16, 0.25f));
    EXPECT_FALSE(d.bDead) << "the tail has not passed the head";
  }
  d.tick(0.0, 1.0 / 16);
  EXPECT_TRUE(d.bDead) << "t = 0.8125: the tail passed the head";
}

TEST_F(FlashesAndSparksTest, StreaksWhoseTailNeverPassesTheirHeadEndByNormalisedAge125) {
  // Speed 0: head and tail stay at 0 and the tail never passes the head; the
  // streak ends once t passes 1.25 (the 21st tick of 1/16 s at rate 1), and
  // its effect with it. On the very edge of the cone (a first draw of 0,
  // u = -1) the speed is multiplied by cos(-pi / 2) in single precision, a
  // tiny negative number: that streak's tail, still at 0, already lies ahead
  // of its head at its first tick, and the effect ends with its flare.
  const struct {
    const char* what;
    uint32_t seed;
    float speedMin, speedMax;
    int sparkTicks, effectTicks;
  } cases[] = {{"speed 0", kSeed, 0, 0, 21, 21}, {"edge of the cone", 2708534849u, 100, 200, 1, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set just before the effect is made, so that the spark's first draw comes straight from this
    // seed.
    gameRandomSeed = c.seed;
    SparkEffect s(1, kAt, c.speedMin, c.speedMax, 1.0f, 1.0f, kColour, 2.0f, 1.0);
    auto* d = dynamic_cast<DriftingSprite*>(s.pFirstChild);
    ASSERT_NE(d, nullptr);
    EXPECT_LE(d->speed, 0.0f);
    EXPECT_GT(d->speed, -1e-4f);
    int ticks = 0, sparkTicks = 0;
    // The limit of 200 turns an effect that never ends into a failure instead of an endless loop.
    while (!s.bDead && ticks < 200) {
      s.tick(0.0, 1.0 / 16);
      ++ticks;
      // Holds the last tick the spark survived, hence the + 1 below; a spark that ends in its
      // first tick leaves it at 0.
      if (s.pFirstChild) sparkTicks = ticks;
    }
    EXPECT_EQ(sparkTicks + 1, c.sparkTicks) << "the tick that ended the spark";
    EXPECT_EQ(ticks, c.effectTicks);
    EXPECT_TRUE(s.bDead);
  }
}

TEST_F(FlashesAndSparksTest, AGlintFliesOutSpinningAndShrinksAway) {
  Glint g(kAt, kColour, 2.0, 0.0f, 100);
  EXPECT_EQ(g.pSkin, sheet("glint").skins[0]);
  EXPECT_EQ(g.color, kColour);
  EXPECT_TRUE(g.bDecoration);
  EXPECT_EQ(g.position, kAt) << "drawn where it starts before its first tick";
  // The starting phase is drawn at random, so the spin is measured from it.
  const float spin0 = g.spinPhase;
  for (int tick = 1; tick <= 8; ++tick) {
    g.tick(0.0, 1.0 / 16);
    // Rate 2 times 1/16 s is 0.125 a tick, so tick 8 reaches exactly 1 and the glint is still
    // alive. At t = 0.5 its scale is 1.125 and it has flown 75 of its 100 units.
    const float t = 0.125f * float(tick);
    SCOPED_TRACE(tick);
    EXPECT_FLOAT_EQ(g.scale.x, 1.5f * (1 - t * t));
    EXPECT_NEAR(g.rotation.z, spin0 + 0.5f * float(tick), 1e-5);
    EXPECT_NEAR(g.position.x, kAt.x + 100 * (1 - (1 - t) * (1 - t)), 1e-4);
    EXPECT_FALSE(g.bDead);
  }
  const V3 last = g.position;
  g.tick(0.0, 1.0 / 16);
  EXPECT_TRUE(g.bDead);
  EXPECT_EQ(g.position, last) << "and nothing else";
}

TEST_F(FlashesAndSparksTest, AVentPuffCirclesItsPathOnAGrowingRadius) {
  ParticleVent v(kAt, kColour, 1.0, kPi / 2, 80);
  EXPECT_EQ(v.pSkin, sheet("particleVent").skins[0]);
  EXPECT_EQ(v.position, kAt);
  const float phase0 = v.wobblePhase;
  for (int tick = 1; tick <= 4; ++tick) {
    v.tick(0.0, 0.25);
    // The phase turns by one radian each quarter second, while the radius grows with t up to 20.
    const float t = 0.25f * float(tick), phase = phase0 + float(tick);
    SCOPED_TRACE(tick);
    // The heading of pi / 2 sends the puff along y. At t = 0.5 it is 60 along its path, on a
    // circle of radius 10.
    const float along = 80 * (1 - (1 - t) * (1 - t));
    EXPECT_NEAR(v.position.x, kAt.x + 20 * t * std::cos(phase), 1e-3);
    EXPECT_NEAR(v.position.y, kAt.y + along + 20 * t * std::sin(phase), 1e-3);
    EXPECT_FLOAT_EQ(v.scale.x, 1 - t * t);
    EXPECT_FALSE(v.bDead);
  }
  v.tick(0.0, 0.25);
  EXPECT_TRUE(v.bDead);
}

TEST_F(FlashesAndSparksTest, ABubblesSkinBySizeHalvingTheSize) {
  Texture& bubbles = sheet("airBubble");
  ASSERT_EQ(bubbles.skins.size(), 4u);
  const struct {
    float size;
    size_t skins, skin;
    // A size above 1.1 is halved and moves one skin on, until it fits or the skins run out: 3.0
    // becomes 1.5, then 0.75 with skin 2, but with two skins it stops at 1.5. 20.0 ends at 2.5 on
    // the last of four.
    float kept;
  } cases[] = {{3.0f, 4, 2, 0.75f}, {3.0f, 2, 1, 1.5f}, {1.1f, 4, 0, 1.1f}, {1.2f, 4, 1, 0.6f},
               {0.5f, 4, 0, 0.5f},  {20.0f, 4, 3, 2.5f}, {3.0f, 1, 0, 3.0f}};
  // A copy, since the loop shortens the sheet's own list; it serves to compare the skins and to
  // restore the list afterwards.
  const std::vector<Skin*> all = bubbles.skins;
  for (const auto& c : cases) {
    bubbles.skins.assign(all.begin(), all.begin() + long(c.skins));
    AirBubble b(kAt, c.size, 0xFF4080C0u, 2.0, 0.0f, 50);
    EXPECT_EQ(b.pSkin, all[c.skin]) << c.size << " with " << c.skins;
    EXPECT_EQ(b.size, c.kept) << c.size << " with " << c.skins;
    EXPECT_EQ(b.color, 0x004080C0u) << "transparent until its first tick";
  }
  bubbles.skins = all;
}

TEST_F(FlashesAndSparksTest, ABubbleRisesWobblesPulsesAndFadesAtMost204) {
  AirBubble b(kAt, 1.0f, 0xFF4080C0u, 2.0, 0.0f, 50);
  const double step = 1.0 / 16;
  int highest = 0;
  for (int tick = 1; tick <= 32; ++tick) {
    const double time = 100.0 + tick * step;
    b.tick(time, step);
    const double age = tick * step;
    SCOPED_TRACE(age);
    const int alpha = int(b.color >> 24);
    highest = std::max(highest, alpha);
    // Full alpha until age 1.2, then a linear fade over 0.8 s, cut to a whole number: at age 1.5
    // it is 127.5, so 127.
    EXPECT_EQ(alpha, int(204 * (1 - std::clamp((age - 1.2) / 0.8, 0.0, 1.0))));
    EXPECT_EQ(b.color & 0x00FFFFFFu, 0x4080C0u);
    EXPECT_NEAR(b.position.y, kAt.y + 64 * age, 1e-3);
    // Four pulses a second, following the time passed in and not the age. Height is the inverse of
    // width, so the area stays the same.
    const double pulse = 1 + std::cos(8 * 3.14159265358979 * time) / 32;
    EXPECT_NEAR(b.scale.x, pulse, 1e-6);
    EXPECT_NEAR(b.scale.y, 1 / pulse, 1e-6);
  }
  EXPECT_EQ(highest, 204);
  b.tick(0.0, step);
  EXPECT_TRUE(b.bDead);

  // A life under a second ends before the push does: it never reaches its end point.
  AirBubble short_(kAt, 1.0f, 0xFF4080C0u, 0.75, 0.0f, 100);
  // Set after construction, because the constructor draws both wobble values at random.
  short_.wobbleFreq = 0;
  short_.wobblePhase = kPi / 2;  // no sideways wobble
  float farthest = 0;
  while (!short_.bDead) {
    short_.tick(0.0, step);
    // Only positions of a living bubble count; at tick 12 its age equals its life of 0.75 and it
    // still moves, to 93.75.
    if (!short_.bDead) farthest = std::max(farthest, short_.position.x - kAt.x);
  }
  EXPECT_NEAR(farthest, 100 * (1 - 0.25 * 0.25), 1e-3) << "pushed for 0.75 s of the second";
  EXPECT_LT(farthest, 100.0f);
}

} // namespace

}  // namespace FlashesAndSparksTest
