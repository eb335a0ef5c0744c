// The exhaust jet and the energy pull: the jet's start-up from hidden
// elements, where and how an element respawns, the fade and the course of the
// elements in flight; the pull's streak count by its grow rate, its end after
// the duration, the draws it makes, the flight of one streak and the order in
// which the pull draws its parts.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EffectFixture.h"
#include "fx/EnergyPull.h"
#include "fx/EnergyPullParticle.h"
#include "fx/ExhaustParticle.h"
#include "fx/ExhaustParticles.h"
#include "gfx/Skin.h"
#include "support/GameRandomSeeds.h"

namespace ExhaustParticlesTest {

namespace {

// Checks two particle effects, a jet and a pull, largely by accounting for the random draws they
// make. Tests compare gameRandomSeed before and after a step to count draws, or set it to force a
// known one. A jet holds a fixed array whose elements respawn in place, so its tests follow
// elements by index. A pull adds a child for a streak and loses it again, so its tests watch the
// child list, newest first. Ages are often read before a tick, because fading and flare size work
// from the age before the step.
constexpr float kPi = 3.14159265358979f;
constexpr double kStep = 1.0 / 60;
const V3 kAt(10, 20, 0);

// Adds the two sheets that the base fixture lacks, after its SetUp has made the engine. A failed
// lookup is fatal, so the effects here could not be built without them.
class ExhaustParticlesTest : public fxtest::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    for (const auto& [name, frames] : {std::pair{"particleExhaust", 1}, std::pair{"energyPull5", 2}}) {
      auto sheet = std::make_unique<Texture>(8, 8, 0);
      // A new texture already has skin 0, so the loop starts at 1: the pull's sheet ends with skin
      // 0 for the streak and skin 1 for its head.
      for (int i = 1; i < frames; ++i) {
        Quad* frame = new Quad();
        frame->pTexture = sheet.get();
        frame->setTextureRect(IntRect{0, 0, 8, 8});
        sheet->skins.push_back(frame);
      }
      registerSheet(sheet.get(), name);
      sheets[name] = std::move(sheet);
    }
  }
  Skin* exhaustSkin() { return sheet("particleExhaust").skins[0]; }
};

TEST_F(ExhaustParticlesTest, AJetStartsWithEveryElementHiddenAfterTwoDrawsEach) {
  for (int count : {0, -3, 1, 20}) {
    const uint32_t seed = gameRandomSeed;
    ExhaustParticles jet(count);
    // A count below zero is treated as zero: -3 gives no elements and no draws.
    const int n = std::max(count, 0);
    SCOPED_TRACE(count);
    EXPECT_EQ(jet.count, n);
    EXPECT_EQ(gameRandomSeed, seedAfter(seed, 2 * n)) << "a respawn and a starting age each";
    EXPECT_EQ(jet.getClass(), QelBase::staticClass());
    for (int i = 0; i < n; ++i) {
      const ExhaustParticle& e = jet.elements[size_t(i)];
      EXPECT_TRUE(e.bNoRender) << i;
      EXPECT_TRUE(e.bDecoration) << i;
      EXPECT_EQ(e.pSkin, exhaustSkin());
      EXPECT_GE(e.age, 0.0f);
      EXPECT_LT(e.age, 1.0f);
    }
    // A jet of nothing ticks and draws nothing, and draws no numbers.
    const uint32_t before = gameRandomSeed;
    jet.tick(0.0, kStep);
    jet.render();
    if (n == 0) {
      EXPECT_EQ(gameRandomSeed, before);
    }
  }
}

TEST_F(ExhaustParticlesTest, EachElementShowsFromTheTickInWhichItsStartingAgeReachesOne) {
  ExhaustParticles jet(20);
  std::vector<float> age;
  for (int i = 0; i < jet.count; ++i) age.push_back(jet.elements[size_t(i)].age);
  std::vector<bool> shown(size_t(jet.count), false);
  int shownCount = 0;
  for (int tick = 1; tick <= 30; ++tick) {
    std::vector<float> rate;
    // Saved before the tick, since a respawn gives the element a new rate. The sum below is kept
    // in float like the element's own age, so both reach 1 in the same tick.
    for (int i = 0; i < jet.count; ++i) rate.push_back(jet.elements[size_t(i)].rate);
    jet.tick(tick * kStep, kStep);
    for (int i = 0; i < jet.count; ++i) {
      if (shown[size_t(i)]) continue;
      age[size_t(i)] += rate[size_t(i)] * float(kStep);
      const ExhaustParticle& e = jet.elements[size_t(i)];
      EXPECT_EQ(!e.bNoRender, age[size_t(i)] >= 1.0f) << "element " << i << " at tick " << tick;
      if (!e.bNoRender) {
        shown[size_t(i)] = true;
        ++shownCount;
        EXPECT_EQ(e.age, 0.0f);
      }
    }
  }
  // The slowest life of a hidden element is a quarter of a second from age 0.
  EXPECT_EQ(shownCount, jet.count);
}

TEST_F(ExhaustParticlesTest, ARespawnPlacesTheElementAcrossTheNozzleBySizeAndLife) {
  struct Case {
    uint32_t draw;
    float rate, scale, offset;
  };
  // u = -1 at the one edge, 0 in the middle, near +1 at the other edge.
  const Case cases[] = {{0x0000, 8.0f, 1.0f, -8.0f}, {0x8000, 4.0f, 2.0f, 0.0f}, {0xFFFF, 8.0f, 1.0f, 8.0f}};
  ExhaustParticles jet(1);
  jet.nozzle = V3(10, 20, 5);
  jet.direction = kPi / 2;
  jet.width = 16.0f;
  jet.speed = 50.0f;
  jet.size = 2.0f;
  jet.colour = 0x80FF0000u;
  ExhaustParticle& e = jet.elements[0];
  for (const Case& c : cases) {
    // seedBefore gives the seed whose next draw has these upper 16 bits. 0x8000 is half of 65536
    // and lands at u = 0, the middle, with the full size 2 and a life of 1 / 4 s; the edges get
    // half the size and 1 / 8 s.
    gameRandomSeed = seedBefore(c.draw);
    e.age = 0.5f;
    jet.respawn(e);
    SCOPED_TRACE(c.draw);
    EXPECT_EQ(gameRandomSeed, seedAfter(seedBefore(c.draw), 1)) << "one draw";
    EXPECT_EQ(e.age, 0.0f);
    EXPECT_NEAR(e.rate, c.rate, 1e-3f);
    EXPECT_NEAR(e.scale.x, c.scale, 1e-3f);
    EXPECT_EQ(e.scale.y, e.scale.x);
    EXPECT_NEAR(e.velocity.x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(e.velocity.y, 50.0f);
    // Across a jet that blows up the screen is along -x.
    EXPECT_NEAR(e.position.x, 10.0f - c.offset, 1e-3f);
    EXPECT_NEAR(e.position.y, 20.0f, 1e-4f);
    EXPECT_EQ(e.position.z, 0.0f) << "the nozzle's depth is not used";
    EXPECT_EQ(e.color, 0x80FF0000u);
    EXPECT_FALSE(e.bNoRender);
    EXPECT_EQ(e.xform.m[3][0], e.position.x) << "drawn where it starts";
    EXPECT_EQ(e.xform.m[3][1], e.position.y);
  }
}

TEST_F(ExhaustParticlesTest, ElementsInFlightKeepTheirCourseWhenTheNozzleMoves) {
  ExhaustParticles jet(20);
  jet.direction = 0.5f;
  // Thirty ticks are half a second, twice the longest life, so the elements are all in flight
  // before the nozzle moves.
  for (int tick = 1; tick <= 30; ++tick) jet.tick(tick * kStep, kStep);
  jet.nozzle = V3(500, -100, 0);
  for (int tick = 31; tick <= 40; ++tick) {
    struct Flight {
      V3 position, velocity;
      float age;
    };
    std::vector<Flight> before;
    for (int i = 0; i < jet.count; ++i) {
      const ExhaustParticle& e = jet.elements[size_t(i)];
      before.push_back({e.position, e.velocity, e.age});
    }
    jet.tick(tick * kStep, kStep);
    for (int i = 0; i < jet.count; ++i) {
      const ExhaustParticle& e = jet.elements[size_t(i)];
      const Flight& was = before[size_t(i)];
      SCOPED_TRACE(i);
      // An element in flight gains age in a tick, so exactly 0 marks one that has just respawned,
      // now at the new nozzle.
      if (e.age == 0.0f) {
        EXPECT_LE(std::hypot(e.position.x - 500.0f, e.position.y + 100.0f), jet.width / 2 + 1e-3f) << "respawned";
        continue;
      }
      EXPECT_EQ(e.position, was.position + was.velocity * float(kStep));
      EXPECT_EQ(e.color >> 24, uint32_t(255.0f - 255.0f * was.age)) << "faded by the age before the step";
      EXPECT_GT(e.age, was.age);
    }
  }
}

TEST_F(ExhaustParticlesTest, AnEnergyPullIsMadeWithoutDrawsAndOpaqueFlares) {
  const uint32_t seed = gameRandomSeed;
  EnergyPull pull(kAt, 0x40FF8000u, 0x000080FFu, 2.0, 4.0, 1.0, 0.5f);
  EXPECT_EQ(gameRandomSeed, seed);
  EXPECT_EQ(pull.getClass(), Renderable::staticClass());
  EXPECT_EQ(pull.pSkin, sheet("flareBig").skins[0]);
  EXPECT_EQ(pull.inner.pSkin, pull.pSkin);
  // The flares take the two colours crosswise, the second for the outer one and the first for the
  // inner, with alpha forced to 0xFF.
  EXPECT_EQ(pull.color, 0xFF0080FFu);
  EXPECT_EQ(pull.inner.color, 0xFFFF8000u);
  EXPECT_EQ(pull.colourInner, 0x40FF8000u) << "the streaks take the colours as given";
  EXPECT_EQ(pull.position, kAt);
  EXPECT_EQ(pull.inner.position, kAt);
  EXPECT_EQ(pull.sheet, &sheet("energyPull5"));
}

TEST_F(ExhaustParticlesTest, APullSheetWithoutAHeadIsTheMissingResourceError) {
  std::vector<Skin*>& skins = sheet("energyPull5").skins;
  Skin* head = skins.back();
  // The resource map still lists energyPull5:1, so the error has to come from the sheet's own list
  // being one skin short.
  skins.pop_back();
  head->release();
  EXPECT_DEATH(EnergyPull(kAt, 0, 0, 1.0, 1.0, 1.0, 1.0f), "Could not find resource 'energyPull5:1'.");
}

TEST_F(ExhaustParticlesTest, TheFirstTickSpawnsOneStreakFirstInLineAndFlickersWithTwoDraws) {
  EnergyPull pull(kAt, 0xFFFF8000u, 0xFF0080FFu, 0.0, 4.0, -1.0, 0.5f);
  uint32_t seed = gameRandomSeed;
  pull.tick(0.0, kStep);
  EXPECT_EQ(gameRandomSeed, seedAfter(seed, 4)) << "the streak's two, then the flares' two";
  ASSERT_EQ(pull.getChildCount(), 1);
  auto* streak = dynamic_cast<EnergyPullParticle*>(pull.pFirstChild);
  ASSERT_NE(streak, nullptr);
  // Replays the draws of the tick: angle first, then distance, which at size 0.5 lies from 37.5 up
  // to 75. Swapping the two statements would pair them with the wrong numbers.
  gameRandomSeed = seed;
  const float angle = 2 * kPi * gameRandomFloat();
  const float distance = (75.0f + 75.0f * gameRandomFloat()) * 0.5f;
  EXPECT_FLOAT_EQ(streak->angle, angle);
  EXPECT_FLOAT_EQ(streak->distance, distance);
  EXPECT_EQ(streak->pSkin, sheet("energyPull5").skins[0]);
  EXPECT_EQ(streak->inner.pSkin, sheet("energyPull5").skins[1]);
  // A streak takes the first colour and its head the second, the reverse of the flares.
  EXPECT_EQ(streak->color, 0xFFFF8000u);
  EXPECT_EQ(streak->inner.color, 0xFF0080FFu);
  EXPECT_EQ(pull.scale.x, 0.0f) << "grown in from nothing";

  // Newer streaks go before the older ones (two wanted from 1 / 60 s on).
  pull.growRate = 60.0;
  seed = gameRandomSeed;
  pull.tick(kStep, kStep);
  EXPECT_EQ(gameRandomSeed, seedAfter(seed, 4));
  ASSERT_EQ(pull.getChildCount(), 2);
  EXPECT_EQ(pull.pFirstChild->pNext, streak);
  // The age before this tick is 1 / 60 s, so the flares have 4 / 60 of their full size: 0.025 for
  // the outer and 0.033 for the inner at size 0.5.
  EXPECT_FLOAT_EQ(pull.scale.x, 0.5f * 0.75f * float(4.0 * kStep));
  EXPECT_FLOAT_EQ(pull.inner.scale.x, 0.5f * float(4.0 * kStep));
  EXPECT_FLOAT_EQ(std::hypot(pull.xform.m[0][0], pull.xform.m[0][1]), pull.scale.x) << "drawn at this tick's size";
  EXPECT_FLOAT_EQ(std::hypot(pull.inner.xform.m[0][0], pull.inner.xform.m[0][1]), pull.inner.scale.x);
}

TEST_F(ExhaustParticlesTest, GrowRateZeroKeepsOneStreakAtATimeAndANegativeDurationNeverEnds) {
  EnergyPull pull(kAt, 0xFFFF8000u, 0xFF0080FFu, 0.0, 4.0, -1.0, 1.0f);
  int spawned = 0, previous = 0;
  for (int tick = 0; tick < 1200; ++tick) {
    pull.tick(tick * kStep, kStep);
    const int n = pull.getChildCount();
    ASSERT_LE(n, 1) << tick;
    // Counts a rise in the number of children. That finds each streak because the count drops to 0
    // before the next one is made.
    spawned += n > previous;
    previous = n;
    ASSERT_FALSE(pull.bDead) << tick;
  }
  // A streak lives half a second, then the next tick makes the next one.
  EXPECT_GE(spawned, 30);
  EXPECT_EQ(pull.scale.x, 0.75f) << "still at full size after 20 s";

  // At 20 a second the wanted number soon passes 30, so the limit in practice is one new streak a
  // tick times a life of about 30 ticks.
  EnergyPull many(kAt, 0xFFFF8000u, 0xFF0080FFu, 20.0, 4.0, -1.0, 1.0f);
  int most = 0;
  for (int tick = 0; tick < 600; ++tick) {
    many.tick(tick * kStep, kStep);
    most = std::max(most, many.getChildCount());
  }
  // One streak a tick, each living half a second.
  EXPECT_GE(most, 29);
  EXPECT_LE(most, EnergyPull::kMaxParticles);
}

TEST_F(ExhaustParticlesTest, AfterItsDurationThePullSpawnsNoMoreShrinksAndEndsOnceEmpty) {
  EnergyPull pull(kAt, 0xFFFF8000u, 0xFF0080FFu, 8.0, 4.0, 0.5, 1.0f);
  int previous = 0;
  double deadAt = -1.0;
  for (int tick = 0; tick < 120 && deadAt < 0.0; ++tick) {
    const double age = pull.timeInState;
    pull.tick(tick * kStep, kStep);
    const int n = pull.getChildCount();
    SCOPED_TRACE(age);
    if (age >= 0.5) {
      EXPECT_LE(n, previous) << "no streak after the duration";
      // An age of 0.625 gives 1 - 0.125 x 4 = 0.5, and from 0.75 on the scale is 0.
      const float s = float(1.0 - std::min((age - 0.5) * 4.0, 1.0));
      EXPECT_FLOAT_EQ(pull.inner.scale.x, s);
    }
    if (pull.bDead) {
      deadAt = age;
      EXPECT_EQ(n, 0);
      EXPECT_GE(age, 0.75) << "shrunk to nothing first";
    }
    previous = n;
  }
  // The last streak, made just before 0.5 s, is in half a second later.
  EXPECT_GT(deadAt, 0.95);
  EXPECT_LT(deadAt, 1.05);
}

TEST_F(ExhaustParticlesTest, AStreaksHeadFallsInAQuarterSecondAndItsTailAQuarterLater) {
  Skin* streakSkin = sheet("energyPull5").skins[0];
  Skin* headSkin = sheet("energyPull5").skins[1];
  streakSkin->origin = V3(4, 0, 0);
  EnergyPullParticle p(streakSkin, headSkin, 0xFFFF0000u, 0xFF00FF00u, kAt, 100.0f, kPi / 2);
  EXPECT_FLOAT_EQ(p.rotation.z, kPi / 2 + kPi) << "pointing at the centre";
  EXPECT_EQ(p.inner.position, V3(4, 0, 0)) << "the head at the streak's origin";
  EXPECT_TRUE(p.bDecoration);
  EXPECT_TRUE(p.inner.bDecoration);
  struct Step {
    float head, tail;
    bool dead;
  };
  // Ticks of an eighth of a second.
  const Step steps[] = {{75, 100, false}, {0, 100, false}, {0, 75, false}, {0, 0, true}};
  for (int i = 0; i < 4; ++i) {
    p.tick(0.0, 0.125);
    const Step& s = steps[i];
    SCOPED_TRACE(i);
    EXPECT_NEAR(p.position.x, kAt.x, 1e-4f);
    // Both ends fall with the square of time: after half its 0.25 s the head has gone a quarter of
    // the way, 100 x (1 - 0.5 x 0.5) = 75. The tail does the same from 0.25 s on.
    EXPECT_NEAR(p.position.y, kAt.y + s.head, 1e-4f);
    // The streak is stretched from head to tail over a skin 8 wide: after the first tick (100 -
    // 75) / 8 = 3.125.
    EXPECT_FLOAT_EQ(p.scale.x, (s.tail - s.head) / 8.0f);
    EXPECT_FLOAT_EQ(p.scale.y, p.scale.x / 2);
    EXPECT_EQ(p.bDead, s.dead);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) EXPECT_EQ(p.inner.postXform.m[r][c], p.xform.m[r][c]);
  }
}

// Records which object each skin draws for.
class RecordingSkin : public Skin {
 public:
  explicit RecordingSkin(std::vector<const Renderable*>& log) : log(log) { width = height = 8.0f; }
  void draw(Renderable* r) override { log.push_back(r); }
  // One log shared by several skins, held by reference, so that the order across them is kept; it
  // must outlive them.
  std::vector<const Renderable*>& log;
};

TEST_F(ExhaustParticlesTest, APullDrawsItsInnerFlareThenTheStreaksNewestFirstThenItsOuterFlare) {
  std::vector<const Renderable*> log;
  RecordingSkin flare(log), streak(log), head(log);
  resources[u"flareBig:0"] = &flare;
  Texture& sheet5 = sheet("energyPull5");
  // Kept so the sheet gets its own skins back before the fixture clears it; the recording skins
  // live on this test's stack.
  std::vector<Skin*> kept = sheet5.skins;
  sheet5.skins = {&streak, &head};
  {
    EnergyPull pull(kAt, 0xFFFF8000u, 0xFF0080FFu, 60.0, 4.0, -1.0, 1.0f);
    pull.tick(0.0, kStep);
    pull.tick(kStep, kStep);
    ASSERT_EQ(pull.getChildCount(), 2);
    auto* newer = static_cast<EnergyPullParticle*>(pull.pFirstChild);
    auto* older = static_cast<EnergyPullParticle*>(newer->pNext);
    pull.render();
    const std::vector<const Renderable*> expected = {&pull.inner, newer, &newer->inner, older, &older->inner, &pull};
    EXPECT_EQ(log, expected);
  }
  sheet5.skins = kept;

  // Hidden jet elements draw nothing; the others in array order.
  resources[u"particleExhaust:0"] = &flare;
  ExhaustParticles jet(3);
  log.clear();
  jet.render();
  EXPECT_TRUE(log.empty());
  // Fifteen ticks are 0.25 s, the longest life, so the starting wait is over for each element.
  for (int tick = 1; tick <= 15; ++tick) jet.tick(tick * kStep, kStep);
  log.clear();
  jet.render();
  const std::vector<const Renderable*> elements = {&jet.elements[0], &jet.elements[1], &jet.elements[2]};
  EXPECT_EQ(log, elements) << "all three shown within a quarter of a second";
}

} // namespace

}  // namespace ExhaustParticlesTest
