// The rippled picture, the starfield and the title logo: the picture's
// outline is its rectangle's with a ripple that runs on the absolute time,
// the starfield's offset stays within one skin and its hyperspace look is a
// high-detail one, and the logo's rings grow in after the fade-in.
#include <gtest/gtest.h>

#include <cmath>

#include "game/WidgetFixture.h"
#include "menus/LogoItem.h"
#include "world/ImageQuad.h"
#include "world/PictureItem.h"
#include "ingame/StarfieldBackground.h"

namespace DisplayWidgetsTest {

namespace {

using widgettest::WidgetTest;

constexpr double kPi = 3.14159265358979323846;

class DisplayWidgetsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // A 32 x 16 picture in the top left of a 64 x 64 sheet.
    picture = sheet("corona", 64, 64, {IntRect{0, 0, 16, 32}}, [](uint32_t x, uint32_t y) {
      return x < 32 && y < 16 ? 0xFFFFC040u : 0xFF0000FFu;
    });
    const char* const names[] = {"starfieldZK1", "starfieldZK2", "starfieldZK3", "starfieldZK4", "starfieldZK5",
                                 "starfieldHyperspace"};
    for (const char* name : names) flatSheet(name, 32, 16, 0xFF000000u);
    flatSheet("logo", 64, 32, 0xFFFFFFFFu);
    flatSheet("logoTwirl", 32, 32, 0xFF8080FFu);
  }
  Texture* picture = nullptr;
};

TEST_F(DisplayWidgetsTest, ImageQuadRadiiAreTheRectanglesOutlineAndTheRimRipples) {
  ImageQuad quad;
  EXPECT_EQ(quad.vertexBuffer.vertices, 66);
  EXPECT_EQ(quad.radius[0], 0.0f) << "zero until a skin is set";
  quad.setSkin(picture->skins[0]);
  // Texture coordinates: the picture spans u 0..0.5 and v 0..0.25.
  EXPECT_FLOAT_EQ(quad.radius[0], 0.25f) << "to the right edge";
  EXPECT_FLOAT_EQ(quad.radius[16], 0.125f) << "straight up to the top edge";
  EXPECT_FLOAT_EQ(quad.radius[8], 0.125f / std::sin(float(kPi / 4))) << "a diagonal meets the top edge";
  const Vertex* v = quad.vertexBuffer.pVertices;
  EXPECT_FLOAT_EQ(v[0].u, 0.25f);
  EXPECT_FLOAT_EQ(v[0].v, 0.125f);
  EXPECT_FLOAT_EQ(v[17].v, 0.0f) << "v grows downwards: up is the top row";
  EXPECT_EQ(v[17].x, 0.0f) << "the rim lies on the centre until the first update";

  quad.update(0.0f);
  // w(0) = 1 + 0.25 + 0.125 at t 0; r = w x radius x 64 texels.
  EXPECT_FLOAT_EQ(v[1].x, 1.375f * 0.25f * 64.0f);
  EXPECT_FLOAT_EQ(v[65].x, v[1].x) << "the fan closes";
  const float still = v[5].x;
  quad.update(1.0f);
  EXPECT_NE(v[5].x, still) << "the ripple runs with t";
}

TEST_F(DisplayWidgetsTest, PictureItemRipplesAtAnimRateZeroAndSpinsOnlyWithASpinRate) {
  PictureItem still(picture->skins[0], 0.0f, 0.0);
  still.tick(10.0, 0.5);
  const Vertex* v = still.imageQuad()->vertexBuffer.pVertices;
  EXPECT_FLOAT_EQ(v[1].x, 1.375f * 0.25f * 64.0f) << "rippled at t 0 whatever the time";
  EXPECT_EQ(still.rotation.z, 0.0f) << "spin rate 0 never turns";

  PictureItem spinning(picture->skins[0], 2.0f, 1.0);
  spinning.tick(3.0, 0.25);
  EXPECT_FLOAT_EQ(spinning.rotation.z, 0.5f);
}

TEST_F(DisplayWidgetsTest, StarfieldScrollWrapsIntoTheSkinAndSpeedZeroFreezesIt) {
  StarfieldBackground stars(false);
  EXPECT_EQ(stars.pSkin, engine->pResourceManager->find(true, u"starfieldZK5:0"));
  stars.scrollSpeed.set(100.0f);
  stars.scrollAngle.set(float(kPi * 1.25));  // down and to the left
  for (int i = 0; i < 7; ++i) {
    stars.tick(0.0, 0.1);
    EXPECT_GE(stars.scroll.x, 0.0f);
    EXPECT_LT(stars.scroll.x, 32.0f);
    EXPECT_GE(stars.scroll.y, 0.0f);
    EXPECT_LT(stars.scroll.y, 16.0f);
  }
  stars.scrollSpeed.set(0.0f);
  const V3 frozen = stars.scroll;
  stars.tick(0.0, 1.0);
  EXPECT_EQ(stars.scroll.x, frozen.x);
  EXPECT_EQ(stars.scroll.y, frozen.y);

  stars.setStyle(1);
  EXPECT_EQ(stars.pSkin, engine->pResourceManager->find(true, u"starfieldZK2:0"));
  stars.setStyle(9);
  EXPECT_EQ(stars.pSkin, engine->pResourceManager->find(true, u"starfieldZK2:0")) << "an unknown style keeps it";
}

TEST_F(DisplayWidgetsTest, StarfieldTilesTheCameraViewAndHyperspaceNeedsHighDetail) {
  StarfieldBackground stars(false);
  camera->aspect = 0.5f;
  stars.render();
  // The view is 800 x 400 units; 32 x 16 tiles whose lower left corners run
  // from floor(-400 / 32) x 32 = -416 to below 400 are 26 columns, from -208
  // to below 200 26 rows. The skins here keep their centre as the origin, so
  // each tile is placed half a tile further on: edge to edge from the corner.
  ASSERT_EQ(recorder.draws.size(), size_t(26 * 26));
  EXPECT_FLOAT_EQ(recorder.draws.front().world.m[3][0], -416.0f + 16.0f) << "left to right";
  EXPECT_FLOAT_EQ(recorder.draws.front().world.m[3][1], -208.0f + 8.0f) << "bottom to top";
  EXPECT_FLOAT_EQ(recorder.draws[26].world.m[3][1], -192.0f + 8.0f);

  StarfieldBackground hyper(true);
  hyper.setStyle(2);
  EXPECT_EQ(hyper.pSkin, engine->pResourceManager->find(true, u"starfieldHyperspace:0")) << "not restyled";
  detail = 0;
  recorder.draws.clear();
  hyper.render();
  EXPECT_TRUE(recorder.draws.empty()) << "hidden at low detail";
  detail = 1;
  engine->pQelGraphics->bRenderingAlphaMask = true;
  stars.render();
  engine->pQelGraphics->bRenderingAlphaMask = false;
  EXPECT_TRUE(recorder.draws.empty()) << "left out of a screenshot's alpha pass";
}

TEST_F(DisplayWidgetsTest, LogoTwirlsGrowOverTheSecondAfterTheFadeIn) {
  LogoItem logo;
  logo.fadeIn = 2.0;
  struct {
    double at;
    float scale;
  } const cases[] = {{1.0, 0.0f}, {2.0, 0.0f}, {2.5, 1.5f}, {3.0, 3.0f}, {4.0, 3.0f}};
  double now = 0.0;
  for (const auto& c : cases) {
    while (now < c.at - 1e-9) {
      now += 0.125;
      logo.tick(now, 0.125);
    }
    EXPECT_NEAR(logo.twirl.scale.x, c.scale, 1e-4) << c.at;
    EXPECT_NEAR(logo.twirlShadow.scale.y, c.scale, 1e-4) << c.at;
  }
  // The spin runs on the absolute time; the tilt is 0.3 pi less the camera's angle.
  const V3& eye = camera->eye;
  EXPECT_FLOAT_EQ(logo.twirl.rotation.z, -0.25f * float(now));
  EXPECT_FLOAT_EQ(logo.twirl.rotation.x, 0.9424778f - std::atan2(-eye.y, -eye.z));
  EXPECT_EQ(logo.color >> 24, 0xFFu);
  EXPECT_EQ(logo.twirl.color >> 24, 0xFFu);

  // With a delay the ramp starts when the fade-in ends after it, although
  // the delay itself counts down to 0 on the way.
  LogoItem late;
  late.delay = 1.0;
  late.fadeIn = 2.0;
  now = 0.0;
  int ticks = 0;
  do {
    if (ticks > 0) {
      EXPECT_EQ(late.twirl.scale.x, 0.0f) << "still fading in at " << now;
    }
    now += 0.125;
    late.tick(now, 0.125);
    ++ticks;
  } while ((late.delay > 0.0 || (late.color >> 24) != 0xFFu) && ticks < 100);
  EXPECT_GE(now, 2.875) << "delay and fade-in have run";
  EXPECT_EQ(late.twirl.scale.x, 0.0f) << "the ramp starts as the fade-in ends";
  for (int i = 0; i < 4; ++i) late.tick(now += 0.125, 0.125);
  EXPECT_NEAR(late.twirl.scale.x, 1.5f, 1e-4);
  for (int i = 0; i < 4; ++i) late.tick(now += 0.125, 0.125);
  EXPECT_NEAR(late.twirl.scale.x, 3.0f, 1e-4);
}

} // namespace

}  // namespace DisplayWidgetsTest
