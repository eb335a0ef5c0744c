// A rendered scene: renderables rotated, scaled and tinted, one behind the
// plane and translucent, seen through a camera that looks off centre. The
// picture is compared with its reference in golden/.

#include <gtest/gtest.h>

#include <vector>

#include "support/gfx/GfxEngineFixture.h"
#include "support/GoldenImage.h"

namespace RenderableSceneTest {

namespace {

using gfxtest::GfxEngineTest;
using gfxtest::QuadSkin;

constexpr uint32_t kBackground = 0xFF203040;
constexpr UColor kTint = 0xFFFFD0A0;

// 8 x 8 texels: a white top row, then red, green, blue and yellow quarters.
std::vector<uint32_t> sheet() {
  std::vector<uint32_t> t(64);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const uint32_t quarter[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
      t[y * 8 + x] = y == 0 ? 0xFFFFFFFF : quarter[(y >= 4) * 2 + (x >= 4)];
    }
  return t;
}

// src x its alpha + dst x (1 - its alpha), every channel, with nearest rounding.
uint32_t blend(uint32_t src, uint32_t dst) {
  const uint32_t a = src >> 24;
  uint32_t r = 0;
  for (int i = 0; i < 32; i += 8)
    r |= (((src >> i) & 0xFF) * a + ((dst >> i) & 0xFF) * (255 - a) + 127) / 255 << i;
  return r;
}

using RenderableScene = GfxEngineTest;

TEST_F(RenderableScene, RotatedScaledObjectsThroughACamera) {
  auto tex = texture(8, 8, sheet());
  QuadSkin skin(240, 120, tex.get());
  skin.origin = V3(-60, 0, 0);

  Renderable front, back;
  front.color = kTint;
  front.rotation = V3(0, 0, 0.6f);
  front.setScale(1.25f, 0.75f, 1.0f);
  front.setSkin(&skin);
  front.setPosition(60, -10, 0);

  back.color = 0x80FFFFFF;
  back.rotation = V3(0, 0, -0.4f);
  back.setScaleXY(0.5f);
  back.setSkin(&skin);
  back.setPosition(-200, 80, 200);

  camera->eye = V3(40, -30, -400);
  camera->target = V3(40, -30, 0);
  camera->tick(0, 0);
  kit.clear(kBackground);
  camera->apply();
  back.render();
  front.render();
  ASSERT_EQ(recorder.draws.size(), 2u);

  const TgaImage img = kit.backBuffer();
  EXPECT_TRUE(matchesGolden(gfxtest::goldenFolder(), "renderable_camera", img));

  // The texel alone where the colour is white, tinted where it is not.
  int tinted = 0, translucent = 0;
  const uint32_t halfWhite = blend(0x80FFFFFF, kBackground);
  for (uint32_t p : img.pixels) {
    tinted += p == kTint;
    translucent += p == halfWhite;
  }
  EXPECT_GT(tinted, 20) << "the white row, tinted";
  EXPECT_GT(translucent, 4) << "the white row behind, half over the background";
  // The front object's position (60, -10) lies half a pixel from pixel (83, 43); the corners stay clear.
  EXPECT_NE(img.pixels[43 * img.width + 84], kBackground);
  EXPECT_EQ(img.pixels[0], kBackground);
  EXPECT_EQ(img.pixels[img.pixels.size() - 1], kBackground);
}

} // namespace

}  // namespace RenderableSceneTest
