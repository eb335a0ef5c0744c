// The fading picture: its delay, fades, hold and end, tick by tick, and that
// it is drawn only once its delay is over.

#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "fx/FadingRenderable.h"

namespace FadingRenderableTest {

namespace {

using fxtest::EffectTest;

using FadingRenderableTest = EffectTest;

// The fade tests read only the top byte, since the ramp writes nothing else in the colour.
int alphaOf(const FadingRenderable& f) { return int(f.color >> 24); }

TEST_F(FadingRenderableTest, WithoutFadesFullAlphaFromTheFirstTickAfterTheDelay) {
  FadingRenderable f;
  f.color = 0x00123456;
  f.delay = 0.25;
  f.total = 0.5;
  // The step of 0.125 has an exact binary form, so the sums can be compared with equality and
  // reach the delay on the second tick.
  f.tick(0, 0.125);
  EXPECT_EQ(f.color, 0x00123456u) << "still waiting";
  f.tick(0, 0.125);
  EXPECT_EQ(f.color, 0xFF123456u) << "the delay is over: shown, only the alpha written";
  // The tick that completes the delay already counts its whole step as shown time. Ticks 3 to 5
  // bring it to 0.5, and total only ends the picture on tick 6.
  EXPECT_EQ(f.shown, 0.125);
  for (int tick = 3; tick <= 5; ++tick) {
    f.tick(0, 0.125);
    EXPECT_EQ(alphaOf(f), 255) << tick;
    EXPECT_FALSE(f.bDead) << tick;
  }
  EXPECT_EQ(f.shown, 0.5);
  f.tick(0, 0.125);
  EXPECT_TRUE(f.bDead) << "the first tick after shown reached total";
}

TEST_F(FadingRenderableTest, TheLogoFadesInOverTwoTicksAndOutOverFour) {
  FadingRenderable f;
  f.total = 2.5;
  f.fadeIn = 0.25;
  f.fadeOut = 0.5;
  int alpha[22] = {};
  bool dead[22] = {};
  for (int tick = 1; tick <= 21; ++tick) {
    f.tick(0, 0.125);
    alpha[tick] = alphaOf(f);
    dead[tick] = f.bDead;
  }
  // Alpha is truncated: 0.125 / 0.25 x 255 = 127.5 gives 127. Tick 17 has 0.375 of the 0.5
  // fade-out left, 191.25, so 191.
  EXPECT_EQ(alpha[1], 127);
  for (int tick = 2; tick <= 16; ++tick) EXPECT_EQ(alpha[tick], 255) << tick;
  EXPECT_EQ(alpha[17], 191);
  EXPECT_EQ(alpha[18], 127);
  EXPECT_EQ(alpha[19], 63);
  EXPECT_EQ(alpha[20], 0);
  EXPECT_FALSE(dead[20]);
  EXPECT_TRUE(dead[21]);
  EXPECT_EQ(f.timeInState, 21 * 0.125) << "QelBase's tick runs every time";
}

TEST_F(FadingRenderableTest, DrawnOnlyOnceTheDelayIsOver) {
  FadingRenderable f;
  f.delay = 0.1;
  // Counts by difference, so earlier draws in the shared frame counter don't matter.
  auto renders = [&] {
    const int32_t before = qelCore->FrameCounters[COUNTER_RENDERABLES_RENDERED];
    f.render();
    return qelCore->FrameCounters[COUNTER_RENDERABLES_RENDERED] - before;
  };
  EXPECT_EQ(renders(), 0);
  f.tick(0, 0.05);
  EXPECT_EQ(renders(), 0);
  f.tick(0, 0.05);
  EXPECT_EQ(renders(), 1);
}

} // namespace

}  // namespace FadingRenderableTest
