// The HUD's bonus notice and the warning strips over the program's own
// data: the notice's slide on both sides, the strip's ring by radius and
// detail, its text and its fades; then a picture of strips.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/Context.h"
#include "engine/ResourceManager.h"
#include "fonts/TextLabel.h"
#include "fx/EffectHooks.h"
#include "game/ProgramDataFixture.h"
#include "gfx/Quad.h"
#include "gfx/VertexBuffer.h"
#include "ingame/HudElement.h"
#include "ingame/WarningStrip.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"

namespace HudWidgetsTest {

namespace {

std::string goldenFolder() { return zk5test::goldenFolderOf("game"); }

class HudWidgets : public programdata::ProgramDataTest {
 protected:
  void SetUp() override {
    ProgramDataTest::SetUp();
    // The lambda captures nothing because detail is static, and it reads the value at each call,
    // so a test can switch detail between two strips.
    EffectHooks::detailSetting = [] { return detail; };
    // A static member outlives the fixture object, so a value left by one test would otherwise
    // carry into the next.
    detail = 1;
  }
  // The hook is cleared before the base teardown, so it does not stay installed once the test is
  // over.
  void TearDown() override {
    EffectHooks::detailSetting = nullptr;
    ProgramDataTest::TearDown();
  }
  static inline int detail = 1;
};

TEST_F(HudWidgets, ANoticeSlidesInOverHalfASecondFromItsSideAndStays) {
  for (int32_t side : {-1, 1}) {
    HudElement notice(0xFF00FF00u, side, u"Extra missile!", u"2,500");
    ASSERT_NE(notice.pSkin, nullptr);
    const float w = notice.pSkin->width;
    // With a width of zero the slide would have no length and the position checks below would
    // prove nothing.
    ASSERT_GT(w, 0.0f);
    notice.base = V3(100.0f, 50.0f, 0.0f);
    // age 0, 0.25, 0.5, 1.0: k = 0, 0.75, 1, 1.
    const struct {
      // Steps are increments, and the notice adds them up to the ages listed above.
      double step;
      // The share of the width still to travel, 1 - k. At age 0.25 it is 0.25, so side -1 stands
      // at x = 100 - w / 4 and side 1 at 100 + w / 4.
      float out;
    } steps[] = {{0.0, 1.0f}, {0.25, 0.25f}, {0.25, 0.0f}, {0.5, 0.0f}};
    for (const auto& s : steps) {
      notice.tick(0.0, s.step);
      EXPECT_FLOAT_EQ(notice.position.x, 100.0f + w * s.out * float(side)) << side << " at " << notice.timeInState;
      EXPECT_EQ(notice.position.y, 50.0f);
      EXPECT_EQ(notice.scale.x, float(-side)) << "side 1 is mirrored";
    }
    EXPECT_EQ(notice.color, 0xFF00FF00u);
  }
}

TEST_F(HudWidgets, AStripsRingRepeatsByQuarterTurnsWithAPairPerSegment) {
  // Three and nine quarters are exact in binary, so plain equality is enough.
  EXPECT_EQ(WarningStrip::ringRepeats(40.0f), 0.75f);
  EXPECT_EQ(WarningStrip::ringRepeats(100.0f), 2.25f);
  auto* picture = dynamic_cast<Quad*>(qel->pResourceManager->find(true, u"warningStrip:0"));
  ASSERT_NE(picture, nullptr);
  for (int d : {0, 1}) {
    // Set before the strip is made, since the ring's vertices are counted straight after, without
    // a tick.
    detail = d;
    std::unique_ptr<WarningStrip> strip(WarningStrip::makeDangerZone(V3(3.0f, 4.0f, 0.0f), 100.0f));
    auto* ring = dynamic_cast<Quad*>(strip->pSkin);
    ASSERT_NE(ring, nullptr);
    // Two vertices per segment plus a closing pair: 2 x (32 + 1) = 66 and 2 x (64 + 1) = 130.
    EXPECT_EQ(ring->vertexBuffer.vertices, d == 0 ? 66 : 130) << d;
    // The band is centred on the radius, half the picture's height to either side, so the full
    // width is twice the outer radius.
    EXPECT_FLOAT_EQ(ring->width, 2.0f * (100.0f + picture->height / 2.0f));
    const Vertex* v = ring->vertexBuffer.pVertices;
    EXPECT_FLOAT_EQ(v[ring->vertexBuffer.vertices - 1].u, 2.25f) << "the closing pair";
    EXPECT_FLOAT_EQ(v[0].x, 100.0f + picture->height / 2.0f) << "outer";
    EXPECT_FLOAT_EQ(v[1].x, 100.0f - picture->height / 2.0f) << "inner";
    EXPECT_EQ(strip->color, WarningStrip::DANGER_ZONE_COLOUR);
    EXPECT_EQ(strip->position, V3(3.0f, 4.0f, 0.0f));
  }
}

TEST_F(HudWidgets, AStripFadesInStaysFadesOutAndIsGoneAfterThreeSeconds) {
  std::unique_ptr<WarningStrip> strip(WarningStrip::makeSafeZone(V3(), 60.0f));
  auto* label = dynamic_cast<TextLabel*>(static_cast<QelBase*>(strip->pFirstChild));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, u"SAFE ZONE");
  EXPECT_EQ(label->duration, 3.0);
  EXPECT_FALSE(label->bShadow);
  EXPECT_NE(label->textFlags & 0x10, 0);
  // Only the colour bits are compared, leaving alpha out.
  EXPECT_EQ(label->color & 0x00FFFFFFu, WarningStrip::SAFE_ZONE_COLOUR & 0x00FFFFFFu);
  const double step = 0.05;
  // Sixty-one steps of 0.05 make 3.05 seconds, one step past the end.
  for (int i = 0; i <= 60; ++i) {
    // Taken before the tick, because the alpha checked below belongs to the age at which the step
    // began.
    const double shown = strip->shown;
    strip->tick(0.0, step);
    const uint32_t alpha = strip->color >> 24;
    // Summed steps of 0.05 are not exact, hence the tolerance. Halfway through the half-second
    // fade, 255 x 0.5 = 127.5 is cut to 127.
    if (std::abs(shown - 0.25) < 1e-9) {
      EXPECT_EQ(alpha, 127u);
    }
    if (shown >= 0.5 && shown < 2.45) {
      EXPECT_EQ(alpha, 255u) << shown;
    }
    // Unlike alpha, death is judged by the age after the step, and comparing with the strip's own
    // sum keeps rounding near 3.0 from mattering.
    EXPECT_EQ(strip->bDead, strip->shown > 3.0) << shown;
  }
  EXPECT_TRUE(strip->bDead);
  // An eighth of a radian per second over all 61 steps, the last included: 0.125 x 3.05 = 0.38125.
  EXPECT_NEAR(strip->rotation.z, 0.125 * 61 * step, 1e-5);
}

TEST_F(HudWidgets, PictureOfWarningStrips) {
  Context screen;
  const struct {
    bool bSafe;
    V3 at;
    float radius;
    int detail;
  } strips[] = {{true, {-220.0f, 40.0f, 0.0f}, 100.0f, 1},
                {false, {170.0f, -20.0f, 0.0f}, 150.0f, 1},
                {false, {-250.0f, -160.0f, 0.0f}, 40.0f, 0}};
  for (const auto& s : strips) {
    // The hook must already return this strip's detail when the next line builds its ring.
    detail = s.detail;
    screen.addChild(s.bSafe ? WarningStrip::makeSafeZone(s.at, s.radius) : WarningStrip::makeDangerZone(s.at, s.radius));
  }
  // A second in: fully shown, turned an eighth of a radian.
  for (int i = 0; i < 20; ++i) screen.tickContents(0.0, 0.05);
  EXPECT_TRUE(matchesGolden(goldenFolder(), "warning_strips", picture(screen, 0xFF182028u)));
}

}  // namespace

}  // namespace HudWidgetsTest
