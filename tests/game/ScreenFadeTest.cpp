// The screen fade: its level chases the target at 3.0 per second without
// overshooting, and it draws the rings its level has reached, with soft edges
// out to the neighbouring rings' centres at the high detail only and the band
// with blending off.
#include <gtest/gtest.h>

#include <cmath>

#include "base/LogicalScreen.h"
#include "game/WidgetFixture.h"
#include "menus/ScreenFade.h"

namespace ScreenFadeTest {

namespace {

using widgettest::WidgetTest;
using ScreenFadeTest = WidgetTest;

TEST_F(ScreenFadeTest, ReachesTheTargetInAThirdOfASecondWithoutOvershoot) {
  ScreenFade fade;
  fade.target = 1.0f;
  for (int frame = 1; frame <= 19; ++frame) {
    fade.tick(0.0, 1.0 / 60.0);
    EXPECT_LT(fade.level, 1.0f) << frame;
  }
  fade.tick(0.0, 1.0 / 60.0);
  EXPECT_EQ(fade.level, 1.0f) << "20 frames of 1/60 s";
  fade.tick(0.0, 0.5);
  EXPECT_EQ(fade.level, 1.0f) << "held at the target";
  fade.target = 0.25f;
  fade.tick(0.0, 1.0);
  EXPECT_EQ(fade.level, 0.25f) << "a long step down stops at the target";
}

TEST(ScreenFadeRings, GrowFromTheCentreAndStopBeyondTheHalfDiagonal) {
  // Rings touch their neighbours: r(k+1) = r(k) + w(k)/2 + w(k+1)/2.
  for (int k = 0; k < 6; ++k) {
    const ScreenFade::Ring a = ScreenFade::ringAt(k, 1.0f), b = ScreenFade::ringAt(k + 1, 1.0f);
    EXPECT_FLOAT_EQ(b.width, a.width * 1.5f) << k;
    EXPECT_FLOAT_EQ(a.outer, b.inner) << "full rings close the gap " << k;
  }
  const float reach = std::sqrt(float(kLogicalScreenWidth * kLogicalScreenWidth + kLogicalScreenHeight * kLogicalScreenHeight)) / 2;
  const int count = ScreenFade::ringCount();
  const ScreenFade::Ring last = ScreenFade::ringAt(count - 1, 1.0f), beyond = ScreenFade::ringAt(count, 1.0f);
  EXPECT_LE(last.centre - last.width / 2, reach);
  EXPECT_GT(beyond.centre - beyond.width / 2, reach);
  EXPECT_LT(count, 10) << "no ring from 10 on is ever processed";

  struct {
    float level;
    int shown;
  } const cases[] = {{0.05f, 1}, {0.1f, 1}, {0.15f, 2}, {0.5f, 5}, {1.0f, count}};
  for (const auto& c : cases) {
    int shown = 0;
    for (int k = 0; k < count; ++k) shown += ScreenFade::ringAt(k, c.level).bShown;
    EXPECT_EQ(shown, c.shown) << c.level;
  }
  // At 0.05 ring 0 is a band of 1 (half of 0.05 / 1 x 20 each side) whose
  // soft edges reach the middle and the next ring's centre (35); every ring's
  // soft edges reach its neighbours' centres, so that each gap is shaded by
  // the two rings beside it.
  const ScreenFade::Ring thin = ScreenFade::ringAt(0, 0.05f);
  EXPECT_FLOAT_EQ(thin.outer - thin.inner, 1.0f);
  EXPECT_FLOAT_EQ(thin.softInner, 0.0f);
  EXPECT_FLOAT_EQ(thin.softOuter, 35.0f);
  for (int k = 0; k + 1 < count; ++k) {
    const ScreenFade::Ring ring = ScreenFade::ringAt(k, 0.95f), next = ScreenFade::ringAt(k + 1, 0.95f);
    EXPECT_FLOAT_EQ(ring.softOuter, next.centre) << k;
    EXPECT_FLOAT_EQ(next.softInner, ring.centre) << k;
  }
}

TEST_F(ScreenFadeTest, DrawsBandsWithBlendingOffAndSoftEdgesOnlyAtHighDetail) {
  ScreenFade fade;
  fade.render();
  EXPECT_TRUE(recorder.draws.empty()) << "nothing at level 0";

  struct {
    int detail;
    float level;
    size_t draws;
  } const cases[] = {{1, 0.05f, 3}, {0, 0.05f, 1}, {1, 0.5f, 15}, {0, 0.5f, 5}};
  for (const auto& c : cases) {
    detail = c.detail;
    fade.level = c.level;
    recorder.draws.clear();
    fade.render();
    ASSERT_EQ(recorder.draws.size(), c.draws) << c.detail << " " << c.level;
    const size_t perRing = c.detail ? 3 : 1;
    for (size_t i = 0; i < c.draws; ++i) {
      const auto& d = recorder.draws[i];
      EXPECT_EQ(d.type, plat::GfxPrimitiveType::TriangleStrip);
      EXPECT_EQ(d.primitives, uint32_t(ScreenFade::STRIP_VERTICES - 2));
      EXPECT_FALSE(d.bTextured);
      const bool bBand = i % perRing == 0;
      EXPECT_EQ(d.alphaBlend, bBand ? 0u : 1u) << i;
      ASSERT_EQ(d.stream.size(), size_t(ScreenFade::STRIP_VERTICES));
      // The strip closes: its last pair lies on its first.
      EXPECT_FLOAT_EQ(d.stream[ScreenFade::STRIP_VERTICES - 2].x, d.stream[0].x);
      EXPECT_FLOAT_EQ(d.stream[ScreenFade::STRIP_VERTICES - 1].y, d.stream[1].y);
      if (!bBand) {
        EXPECT_NE(d.stream[0].diffuse, d.stream[1].diffuse) << "a soft edge fades to clear";
      }
    }
  }
  uint32_t blend = 0;
  engine->pQelGraphics->dxDevice->getRenderState(plat::GfxRenderState::AlphaBlendEnable, blend);
  EXPECT_EQ(blend, 1u) << "blending is on again afterwards";
}

} // namespace

}  // namespace ScreenFadeTest
