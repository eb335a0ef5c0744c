// The pieces that fly off and fall or tumble: what each constructor draws and
// in which order, gravity and flight at the time scale, fading, frames by
// phase, the ends by view and by size, the curving streak, feathers and the
// egg-break animation.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "EffectFixture.h"
#include "fx/CrystalPiece.h"
#include "fx/DebrisPiece.h"
#include "fx/EffectRules.h"
#include "fx/EggBreak.h"
#include "fx/Feather.h"
#include "fx/SkinParticle.h"
#include "fx/SpriteParticle.h"
#include "gfx/Camera.h"
#include "gfx/ScreenView.h"
#include "object/QelCore.h"
#include "support/gfx/TestScreen.h"

namespace FallingPiecesTest {

namespace {

constexpr float kPi = 3.14159265358979f;
// Off the origin on both axes, so that a piece which ignored its start position would fail the
// position checks.
const V3 kAt(10, 20, 0);

class FallingPiecesTest : public fxtest::EffectTest {
 protected:
  // The global view pointer is cleared before the screen it points at is destroyed, so nothing run
  // by the base teardown can reach a dead screen.
  void TearDown() override {
    ScreenView::current = nullptr;
    screen.reset();
    EffectTest::TearDown();
  }
  // A screen whose default camera sees x in [-400, 400] and y in [-240, 240].
  void useScreen() {
    // The test owns the screen and ScreenView only borrows it. Tests that never call this run
    // without a current view, and their pieces can end only by age or size.
    screen = std::make_unique<TestScreen>();
    ScreenView::current = screen.get();
  }
  // Index of the piece's skin in the sheet, -1 for none or another.
  static int frameOf(const Renderable& r, const Texture& t) {
    // Compares skin pointers, not contents, so the piece must have taken its skin from this very
    // sheet.
    for (size_t i = 0; i < t.skins.size(); ++i)
      if (t.skins[i] == r.pSkin) return int(i);
    return -1;
  }

  std::unique_ptr<TestScreen> screen;
};

// One draw from 12345 gives x = 2644521496, x >> 16 = 40352 and r = 0.615723. The feather's life
// is then 1 + 2r = 2.231445 and the crystal's spin (2r - 1) x pi = 0.727107. Crystal and egg break
// share a final seed because each draws once. Adding, removing or reordering a draw in a
// constructor shifts every later value and breaks seeded pictures too.
TEST_F(FallingPiecesTest, ConstructorsDrawFromTheGameGeneratorInOrder) {
  // Each made from the seed 12345; the values worked out from the draw order
  // alone (x = x * 214013 + 2531011, r = (x >> 16) / 65536), the seed after
  // showing how often each drew.
  Texture& screw = sheet("debrisScrew");
  const struct Case {
    const char* what;
    std::function<std::vector<double>()> make;
    std::vector<double> drawn;
    uint32_t seedAfter;
  } cases[] = {
      {"debris: lifeScale, phase, spin's sign and magnitude, rotation",
       [&] {
         DebrisPiece p(&screw, kAt, 200, 1.5f, true, 2.0, 0.1, 0.5f);
         return std::vector<double>{p.lifeScale, p.phase, p.spin, p.rotation.z};
       },
       {2.615723, 0.292419, 0.503201, 3.700345}, 2529458780u},
      {"sprite: spin's sign and magnitude, rotation",
       [&] {
         SpriteParticle p(screw.skins[0], kAt, 150, 0.8f, 1.0, 0.05, 2.0f);
         return std::vector<double>{p.spin, p.rotation.z};
       },
       {-0.469315, 5.614657}, 3837989202u},
      {"crystal: spin",
       [&] {
         CrystalPiece p(screw.skins[0], kAt, 150, 0.8f, 0xFF80C0FFu, 1.0, 0.05, 2.0f);
         return std::vector<double>{p.spin};
       },
       {0.727107}, 2644521496u},
      {"feather: life, swing frequency and phase, size, spin's sign and magnitude, frame phase",
       [&] {
         Feather p(3, kAt, 100, 1.0f);
         return std::vector<double>{p.life, p.swingFreq, p.swingPhase, p.size, p.spin, p.framePhase};
       },
       {2.231445, 2.584839, 5.614657, 1.135040, -2.642830, 0.419266}, 1800747958u},
      {"egg break: rate",
       [&] {
         EggBreak p(kAt);
         return std::vector<double>{p.rate};
       },
       {1.211792}, 2644521496u},
      {"skin particle: no draws",
       [&] {
         SkinParticle p(screw.skins[0], kAt, 100, 1, 2.0, 1.0f);
         return std::vector<double>{};
       },
       {}, kSeed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset for each case, so no case depends on how many draws the one before it made.
    gameRandomSeed = kSeed;
    const std::vector<double> drawn = c.make();
    // Must stop here on a mismatch, because the loop below indexes both lists by the same i.
    ASSERT_EQ(drawn.size(), c.drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_NEAR(drawn[i], c.drawn[i], 1e-5) << "value " << i;
    EXPECT_EQ(gameRandomSeed, c.seedAfter);
  }
}

TEST_F(FallingPiecesTest, DebrisFliesAndFallsAtItsTimeScaleAndTumblesAtTheUnscaledStep) {
  Texture& screw = sheet("debrisScrew");
  // The lead of 0.25 seconds is applied unscaled and without gravity: 10 + 100 x 0.25 = 35 with y
  // still 20. At time scale 2 it would have given 60.
  DebrisPiece p(&screw, kAt, 100, 2.0f, false, 2.0, 0.25, 0.0f);
  EXPECT_EQ(p.velocity, V3(100, 0, 0));
  EXPECT_EQ(p.simPosition, V3(35, 20, 0)) << "pre-advanced by a quarter second";
  EXPECT_EQ(p.position, p.simPosition) << "drawn where it starts before its first tick";
  EXPECT_EQ(p.scale, V3(2, 2, 1));
  EXPECT_EQ(p.pSkin, nullptr) << "no frame before the first tick";

  // Replaces the random phase and spin with known ones: 0.5 + 0.75 x 0.1 = 0.575. The scaled step
  // would give 0.65 instead.
  p.phase = 0.5f;
  p.spin = 0.75f;
  p.tick(0.0, 0.1);
  // dt = 0.2: the vertical speed falls by 256 x 0.2 first, then the new velocity moves it.
  EXPECT_FLOAT_EQ(p.velocity.y, -51.2f);
  EXPECT_FLOAT_EQ(p.simPosition.x, 55.0f);
  // Velocity changes before position, so the first tick already falls: 20 - 51.2 x 0.2 = 9.76.
  // Moving first would leave y at 20.
  EXPECT_FLOAT_EQ(p.simPosition.y, 20.0f - 51.2f * 0.2f);
  EXPECT_EQ(p.position, p.simPosition);
  EXPECT_FLOAT_EQ(p.phase, 0.575f) << "the phase turns with the unscaled step";
  EXPECT_EQ(frameOf(p, screw), 2) << "frame by phase: trunc(4 x 0.575)";
  EXPECT_FALSE(p.bDead);
}

TEST_F(FallingPiecesTest, FadingDebrisKeepsItsSizeThenShrinksToNothingAndEnds) {
  DebrisPiece p(&sheet("debrisNut"), kAt, 0, 1.0f, true, 1.0, 0.0, 0.0f);
  // Overrides the drawn value so the end is predictable. The size factor is (1.5 x age - 1.5) x
  // -2, clamped to 0..1: 1 at age 2/3, 0.75 at age 0.75 and 0 at age 1.
  p.lifeScale = 1.5;  // full size until age 2/3, gone at 1
  const double step = 1.0 / 64;
  std::vector<float> sizes;
  // The cap on the count keeps a piece that never dies from hanging the test; the assertion after
  // the loop then reports it.
  while (!p.bDead && sizes.size() < 200) {
    p.tick(0.0, step);
    sizes.push_back(p.scale.x);
  }
  ASSERT_TRUE(p.bDead);
  EXPECT_EQ(sizes.size(), 64u) << "ended in the tick that reached size 0";
  EXPECT_EQ(sizes.back(), 0.0f);
  for (size_t i = 0; i < sizes.size(); ++i) {
    const double age = double(i + 1) * step;
    EXPECT_NEAR(sizes[i], std::clamp((1.5 * age - 1.5) * -2.0, 0.0, 1.0), 1e-6) << "age " << age;
  }
}

TEST_F(FallingPiecesTest, DebrisWithoutFadeNeverShrinksAndEndsOnlyByLeavingTheView) {
  useScreen();
  // Thrown straight up at 300 from the middle: it peaks at 300^2 / 512 = 176 and falls out at the bottom.
  DebrisPiece p(&sheet("debrisNut"), V3(), 300, 1.0f, false, 1.0, 0.0, kPi / 2);
  const double step = 1.0 / 60;
  int ticks = 0;
  float lowestSeen = 0;
  while (!p.bDead && ticks < 1000) {
    // Drawing comes before ticking because the draw decides whether the piece is in view and the
    // next tick acts on that. Without the draw this piece would never end.
    p.render();
    p.tick(0.0, step);
    ++ticks;
    EXPECT_EQ(p.scale.x, 1.0f) << "tick " << ticks;
    // Skipped on the fatal tick, so this keeps the position that the last draw judged.
    if (!p.bDead) lowestSeen = p.position.y;
  }
  ASSERT_TRUE(p.bDead);
  EXPECT_GT(ticks * step, 2.5) << "long past any fade time";
  EXPECT_LT(lowestSeen + p.boundsRadius, -240.0f) << "the last draw found it below the view";
  // At the bottom it falls at about 460 units a second, under 8 a tick, so it can't get far past
  // the edge before it ends.
  EXPECT_GT(lowestSeen, -280.0f) << "and it ended the tick after that draw";
}

TEST_F(FallingPiecesTest, DebrisDrawnBeforeItsFirstTickIsJudgedWhereItStarts) {
  useScreen();
  // Far from the world origin, which the camera looks at from far away.
  screen->camera->eye = V3(3000, 0, -400);
  screen->camera->target = V3(3000, 0, 0);
  DebrisPiece p(&sheet("debrisNut"), V3(3000, 0, 0), 10, 1.0f, false, 1.0, 0.0, 0.0f);
  p.render();
  EXPECT_TRUE(p.bVisible);
  p.tick(0.0, 1.0 / 60);
  EXPECT_FALSE(p.bDead);
}

TEST_F(FallingPiecesTest, NegativeSpinCyclesFramesBackwardWithThePhaseInRange) {
  Texture& screw = sheet("debrisScrew");
  DebrisPiece p(&screw, kAt, 0, 1.0f, false, 1.0, 0.0, 0.0f);
  p.phase = 0.1f;
  // Each tick moves the phase by -0.8 x 0.05 = -0.04, far less than a frame's 0.25, so no frame
  // can be skipped. From 0.02 it must wrap to 0.98, which is frame 3, not a negative index.
  p.spin = -0.8f;
  int previous = -1, changes = 0;
  for (int tick = 0; tick < 100; ++tick) {
    p.tick(0.0, 0.05);
    EXPECT_GE(p.phase, 0.0f);
    EXPECT_LE(p.phase, 1.0f);
    const int frame = frameOf(p, screw);
    ASSERT_GE(frame, 0);
    // The first tick has no earlier frame to compare with. Adding 3 modulo 4 is one step back that
    // also covers the wrap from 0 to 3.
    if (previous >= 0 && frame != previous) {
      EXPECT_EQ(frame, (previous + 3) % 4) << "one frame back at tick " << tick;
      ++changes;
    }
    previous = frame;
  }
  EXPECT_GE(changes, 12) << "four turns of the sheet";

  // A one-skin sheet shows that skin whatever the phase.
  Texture& nut = sheet("debrisNut");
  DebrisPiece one(&nut, kAt, 0, 1.0f, false, 1.0, 0.0, 0.0f);
  // A fast backward spin wraps the phase often, which would expose an index outside the single
  // skin.
  one.spin = -2.7f;
  for (int tick = 0; tick < 40; ++tick) {
    one.tick(0.0, 0.05);
    EXPECT_EQ(one.pSkin, nut.skins[0]) << tick;
  }
}

TEST_F(FallingPiecesTest, ACrystalShrinksAndIsGoneAfterOneSecondOnScreen) {
  Skin* skin = sheet("debrisCrystal").skins[0];
  CrystalPiece p(skin, kAt, 50, 2.0f, 0xFF80C0FFu, 1.0, 0.0, 1.0f);
  EXPECT_EQ(p.pSkin, skin);
  EXPECT_EQ(p.color, 0xFF80C0FFu);
  EXPECT_EQ(p.position, kAt);
  EXPECT_EQ(p.scale, V3(2, 2, 1)) << "drawn at its full size before its first tick";
  const float spin = p.spin;
  for (int tick = 1; tick <= 16; ++tick) {
    p.tick(0.0, 0.0625);
    const double k = tick * 0.0625;
    // The size falls with the square of the age, slowly at first: at age 0.5 the factor is 0.75,
    // so the scale is 1.5.
    EXPECT_NEAR(p.scale.x, 2.0 * (1.0 - k * k), 1e-6) << tick;
    EXPECT_NEAR(p.rotation.z, spin * 0.0625f * float(tick), 1e-5) << tick;
    EXPECT_EQ(p.bDead, tick == 16) << "visible all along, it ends at age 1, tick " << tick;
  }
  // At time scale 2 it is gone at half a second.
  CrystalPiece fast(skin, kAt, 50, 2.0f, 0xFF80C0FFu, 2.0, 0.0, 1.0f);
  // Eight steps of 0.0625 doubled by the time scale add up to age 1.
  for (int tick = 1; tick <= 8; ++tick) fast.tick(0.0, 0.0625);
  EXPECT_TRUE(fast.bDead);
}

TEST_F(FallingPiecesTest, ASpriteTurnsWithTheAbsoluteTimeAndEndsOutOfView) {
  useScreen();
  Skin* skin = sheet("debrisNut").skins[0];
  SpriteParticle p(skin, V3(300, 0, 0), 200, 0.5f, 1.0, 0.0, 0.0f);
  EXPECT_EQ(p.position, V3(300, 0, 0));
  EXPECT_EQ(p.scale, V3(0.5f, 0.5f, 1));
  p.tick(7.5, 0.1);
  // The angle is set from the time passed in, not added up, so the random starting rotation shows
  // only until the first tick.
  EXPECT_FLOAT_EQ(p.rotation.z, p.spin * 7.5f);
  EXPECT_FLOAT_EQ(p.position.x, 320.0f);
  EXPECT_EQ(p.scale, V3(0.5f, 0.5f, 1));
  int ticks = 0;
  // The time stays at 7.5 while the step still moves the piece by 20 units a tick, so flight
  // depends on the step alone.
  while (!p.bDead && ticks < 100) {
    p.render();
    p.tick(7.5, 0.1);
    ++ticks;
  }
  EXPECT_TRUE(p.bDead);
  EXPECT_GT(p.position.x, 400.0f) << "out through the right edge";
}

TEST_F(FallingPiecesTest, ASkinParticleCurvesStretchesAndEnds) {
  Skin* skin = sheet("debrisNut").skins[0];  // 8 units wide
  // Straight up: no turn, straight flight.
  SkinParticle up(skin, kAt, 80, 2.0f, 1.0, kPi / 2);
  // Compared with a tolerance because a float kPi / 2 isn't exactly a quarter turn.
  EXPECT_NEAR(up.turn, 0.0f, 1e-7);
  // The stretch is half the speed, 80 / 2 = 40, until the cap: the pieces thrown at 200 below
  // would reach 100 and are held at 50.
  EXPECT_EQ(up.stretch, 40.0f);
  EXPECT_EQ(up.scale, V3(0, 0, 1)) << "nothing shows before the first tick";
  EXPECT_TRUE(up.bDecoration);
  for (int tick = 1; tick <= 8; ++tick) {
    up.tick(0.0, 0.0625);
    EXPECT_NEAR(up.position.x, kAt.x, 1e-4);
    EXPECT_NEAR(up.position.y, kAt.y + 80.0f * 0.0625f * float(tick), 1e-3);
  }
  // At half its life it is as long as its stretch, as thick as its size.
  EXPECT_NEAR(up.scale.x, 40.0f / 8, 1e-5);
  EXPECT_EQ(up.scale.y, 2.0f);

  // Thrown right it bends clockwise, thrown left counter-clockwise.
  SkinParticle right(skin, kAt, 200, 1.0f, 1.0, 0.0f), left(skin, kAt, 200, 1.0f, 1.0, kPi);
  EXPECT_EQ(right.stretch, 50.0f) << "at most 50";
  right.tick(0.0, 0.25);
  left.tick(0.0, 0.25);
  // The heading turns by one radian a second here, in opposite senses for the two throws, so both
  // paths bend downward.
  EXPECT_FLOAT_EQ(right.rotation.z, -0.25f);
  EXPECT_FLOAT_EQ(left.rotation.z, kPi + 0.25f);
  EXPECT_LT(right.position.y, kAt.y);
  EXPECT_LT(left.position.y, kAt.y);

  // It ends once t exceeds 1 and still moves in that tick.
  for (int tick = 2; tick <= 4; ++tick) right.tick(0.0, 0.25);
  EXPECT_FALSE(right.bDead) << "t = 1";
  const V3 before = right.position;
  right.tick(0.0, 0.25);
  EXPECT_TRUE(right.bDead);
  EXPECT_NE(right.position, before);
}

TEST_F(FallingPiecesTest, FeathersByKind) {
  const struct {
    int kind;
    double lifeMin, lifeMax;
    float sizeMin, sizeMax;
    UColor colour;
  } kinds[] = {{0, 2.0, 6.0, 2.0f, 2.8f, 0xFFFFFFFFu},
               {6, 1.0, 3.0, 0.5f, 0.7f, Feather::kTintKind6},
               {3, 1.0, 3.0, 1.0f, 1.4f, 0xFFFFFFFFu}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    // Both start outside any expected range, so the first feather replaces them.
    double shortest = 99, longest = 0;
    for (int i = 0; i < 200; ++i) {
      Feather f(k.kind, kAt, 50, 1.0f);
      shortest = std::min(shortest, f.life);
      longest = std::max(longest, f.life);
      EXPECT_GE(f.size, k.sizeMin);
      EXPECT_LT(f.size, k.sizeMax);
      EXPECT_EQ(f.color, k.colour);
      EXPECT_TRUE(f.bDecoration);
      // Compares addresses: each feather must use the shared sheet itself.
      EXPECT_EQ(f.sheet, &sheet("feather"));
    }
    EXPECT_GE(shortest, k.lifeMin);
    EXPECT_LT(longest, k.lifeMax);
    // Checks that the draws fill the range and don't just stay inside it. For lives of 1 to 3 some
    // feather must fall below 1.2 and another above 2.8.
    EXPECT_LT(shortest, k.lifeMin + 0.1 * (k.lifeMax - k.lifeMin));
    EXPECT_GT(longest, k.lifeMax - 0.1 * (k.lifeMax - k.lifeMin));
  }
}

TEST_F(FallingPiecesTest, AFeatherDriftsSinksSwingsAndShrinksAwayAtTheEndOfItsLife) {
  Feather f(3, kAt, 100, 0.0f);
  // The random values are replaced so the path can be written as a formula. The size stays as
  // drawn and is read back from the feather.
  f.life = 2.0;
  f.swingFreq = 3.0;
  f.swingPhase = 0.5;
  f.spin = 1.0f;
  f.framePhase = 0.0f;
  EXPECT_EQ(f.pSkin, nullptr);
  const double step = 1.0 / 16;
  for (int tick = 1; tick <= 32; ++tick) {
    f.tick(0.0, step);
    const double age = tick * step;
    SCOPED_TRACE(age);
    // The throw eases out over the first second: 75 units at age 0.5, then fixed at 100.
    const double drift = 100.0 * (1.0 - std::pow(1.0 - std::min(age, 1.0), 2));
    // The sideways swing widens with age, from nothing at the start to 16 units at the end of its
    // life, so the feather doesn't jump when it appears.
    const double swing = 16.0 * std::cos(age * 3.0 + 0.5) * (age / 2.0);
    EXPECT_NEAR(f.position.x, kAt.x + drift + swing, 1e-3);
    EXPECT_NEAR(f.position.y, kAt.y - 64.0 * age, 1e-3);
    // With a life of 2 the shrinking fills the last 0.3 seconds: at age 1.75 a sixth of the size
    // is gone.
    const double shrink = std::clamp((age - 1.7) / 0.3, 0.0, 1.0);
    EXPECT_NEAR(f.scale.x, f.size * (1.0 - shrink), 1e-5);
    EXPECT_NE(f.pSkin, nullptr);
    EXPECT_FALSE(f.bDead);
  }
  // Tick 32 reached age 2.0, equal to the life, and the feather was still alive; this one passes
  // it.
  f.tick(0.0, step);
  EXPECT_TRUE(f.bDead) << "once its age exceeds its life";
}

TEST_F(FallingPiecesTest, AnEggBreakPlaysOnceAndDrawsNothingBeforeItsFirstTick) {
  useScreen();
  EggBreak e(kAt);
  EXPECT_EQ(e.pSkin, nullptr);
  EXPECT_EQ(e.position, kAt);
  qelCore->FrameCounters[COUNTER_VERTICES] = 0;
  e.render();
  EXPECT_EQ(qelCore->FrameCounters[COUNTER_VERTICES], 0) << "no skin, nothing drawn";

  const Texture& frames = sheet("eggBreak");
  // Replaces the random rate, so progress grows by exactly 0.125 a tick and ends on the eighth.
  e.rate = 1.0f;
  std::vector<int> shown;
  while (!e.bDead && shown.size() < 100) {
    e.tick(0.0, 0.125);
    // Recorded on the fatal tick as well. The last frame, 3, needs progress 1 and so appears only
    // there.
    shown.push_back(frameOf(e, frames));
  }
  // Frame by age of the progress: trunc(3 x p) for p = 1/8 ... 1.
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 3}));
  EXPECT_TRUE(e.bDead);
  EXPECT_EQ(e.timeInState, 0.0) << "it keeps its own progress and has no age";
  // Being dead doesn't stop a draw; the skin from the last tick is still set.
  e.render();
  EXPECT_GT(qelCore->FrameCounters[COUNTER_VERTICES], 0) << "with a skin it draws";
}

} // namespace

}  // namespace FallingPiecesTest
