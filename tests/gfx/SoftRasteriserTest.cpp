// The software rasteriser's pictures: each scene is compared with its reference
// picture in golden/, and where the right colours can be worked out here they
// are checked pixel by pixel as well.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <set>

#include "support/gfx/GfxTestKit.h"
#include "support/GoldenImage.h"

namespace {

using namespace gfxtest;

// Independent forms of the device's pixel arithmetic (nearest rounding of x / 255).
uint32_t ch(uint32_t p, int i) { return (p >> (8 * i)) & 0xFF; }
uint32_t modulate(uint32_t s, uint32_t f) {
  uint32_t r = 0;
  for (int i = 0; i < 4; ++i) r |= ((ch(s, i) * ch(f, i) + 127) / 255) << (8 * i);
  return r;
}
uint32_t blend(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  uint32_t r = 0;
  for (int i = 0; i < 4; ++i) r |= ((ch(s, i) * a + ch(d, i) * (255 - a) + 127) / 255) << (8 * i);
  return r;
}

constexpr uint32_t kBackground = 0xFF203040;

// 4 x 4 texels: red, green, blue and white columns; alpha 255, 255, 170, 85 by row.
std::vector<uint32_t> colourTexels() {
  const uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  const uint32_t alphas[4] = {255, 255, 170, 85};
  std::vector<uint32_t> t(16);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) t[y * 4 + x] = alphas[y] << 24 | colours[x];
  return t;
}

// Black and white, a checkerboard of texels.
std::vector<uint32_t> checkerTexels() {
  std::vector<uint32_t> t(16);
  for (int i = 0; i < 16; ++i) t[i] = ((i / 4 + i % 4) % 2) ? 0xFFFFFFFF : 0xFF000000;
  return t;
}

struct StageOps {
  uint32_t colour, alpha;
};

constexpr uint32_t kFactor = 0xC0FF8040;

TgaImage tintScene(Kit& k, StageOps ops) {
  k.engineStates(false);
  k.pixelSpace();
  auto& d = k.device();
  d.setTextureStageState(0, GfxTextureStageState::ColorOp, ops.colour);
  d.setTextureStageState(0, GfxTextureStageState::AlphaOp, ops.alpha);
  d.setRenderState(GfxRenderState::TextureFactor, kFactor);
  k.clear(kBackground);
  auto tex = k.texture(4, 4, colourTexels());
  d.setTexture(0, tex);
  k.quad(-0.5f, -0.5f, 31.5f, 31.5f);
  return k.backBuffer();
}

TgaImage alphaZeroScene(Kit& k) {
  k.engineStates(false);
  k.pixelSpace();
  auto& d = k.device();
  d.setRenderState(GfxRenderState::AlphaBlendEnable, 0);
  k.clear(kBackground);
  std::vector<uint32_t> t(16);
  for (int i = 0; i < 16; ++i) t[i] = ((i / 4 + i % 4) % 2) ? 0x00FF00FF : 0xFF00FF00;
  d.setTexture(0, k.texture(4, 4, t));
  k.quad(-0.5f, -0.5f, 31.5f, 31.5f);
  return k.backBuffer();
}

// Four bands of background (the lower two half transparent), four stripes of
// an orange factor with alphas 64 to 255 over them. The stripes are 7 and 8
// pixels wide.
const uint32_t kBands[4] = {0xFF3366CC, 0xFFCC3333, 0x80108010, 0x40FFFFFF};
const uint32_t kStripeAlpha[4] = {0x40, 0x80, 0xC0, 0xFF};
const int kStripeX[5] = {0, 7, 15, 22, 30};

TgaImage blendScene(Kit& k) {
  k.engineStates(false);
  k.pixelSpace();
  auto& d = k.device();
  for (int b = 0; b < 4; ++b) {
    GfxRect r{0, b * 4, 30, b * 4 + 4};
    d.clear(1, &r, GFXCLEAR_TARGET, kBands[b], 1.0f, 0);
  }
  d.setTexture(0, k.texture(1, 1, {0xFFFFFFFF}));
  for (int s = 0; s < 4; ++s) {
    d.setRenderState(GfxRenderState::TextureFactor, kStripeAlpha[s] << 24 | 0xFF8000);
    k.quad(kStripeX[s] - 0.5f, -0.5f, kStripeX[s + 1] - 0.5f, 15.5f);
  }
  return k.backBuffer();
}

TgaImage wrapScene(Kit& k) {
  k.engineStates(false);
  k.pixelSpace();
  k.clear(kBackground);
  std::vector<uint32_t> t(16);
  for (int i = 0; i < 16; ++i) t[i] = 0xFF000000 | uint32_t(i % 4) * 0x550000 | uint32_t(i / 4) * 0x005500 | 0x80;
  k.device().setTexture(0, k.texture(4, 4, t));
  k.quad(-0.5f, -0.5f, 23.5f, 23.5f, -0.5f, -0.5f, 2.5f, 2.5f);
  return k.backBuffer();
}

TgaImage filterScene(Kit& k, bool bilinear) {
  k.engineStates(bilinear);
  k.pixelSpace();
  k.clear(kBackground);
  k.device().setTexture(0, k.texture(4, 4, checkerTexels()));
  k.quad(-0.5f, -0.5f, 31.5f, 31.5f);
  return k.backBuffer();
}

TgaImage primitiveScene(Kit& k, GfxPrimitiveType type) {
  k.engineStates(false);
  k.pixelSpace();
  k.clear(0xFF000000);
  k.device().setTexture(0, nullptr);
  const uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF,
                 yellow = 0xC0FFFF00;
  switch (type) {
    case GfxPrimitiveType::PointList:
      k.draw(type, {vtx(2, 2, red), vtx(29.4f, 3.6f, green), vtx(15.5f, 15.5f, blue), vtx(4.49f, 27.51f, white),
                    vtx(31, 31, yellow), vtx(40, 5, white)},
             6);
      break;
    case GfxPrimitiveType::LineList:
      k.draw(type, {vtx(2, 5, red), vtx(12, 5, green), vtx(20, 2, blue), vtx(20, 14, white), vtx(3, 30, yellow),
                    vtx(29.3f, 17.7f, red)},
             3);
      break;
    case GfxPrimitiveType::LineStrip:
      k.draw(type, {vtx(2, 28, red), vtx(8, 4, green), vtx(16, 28, blue), vtx(24, 4, white), vtx(30, 28, yellow)},
             4);
      break;
    case GfxPrimitiveType::TriangleList:
      k.draw(type, {vtx(1.5f, 1.5f, red), vtx(20, 3, green), vtx(4, 22, blue), vtx(30, 10, white),
                    vtx(28.7f, 30.2f, yellow), vtx(12, 26, red)},
             2);
      break;
    case GfxPrimitiveType::TriangleStrip:
      k.draw(type, {vtx(2, 8, red), vtx(2, 24, green), vtx(12, 4, blue), vtx(14, 20, white), vtx(30, 10, yellow),
                    vtx(26, 30, red)},
             4);
      break;
    case GfxPrimitiveType::TriangleFan: {
      std::vector<GfxVertex> v{vtx(16, 16, white)};
      const uint32_t rim[4] = {red, green, blue, yellow};
      for (int i = 0; i <= 6; ++i) {
        const float a = float(i) * 6.2831853f / 6.0f;
        v.push_back(vtx(16 + 14 * std::cos(a), 16 + 14 * std::sin(a), rim[i % 4]));
      }
      k.draw(type, v, 6);
      break;
    }
  }
  return k.backBuffer();
}

// Two viewports: one cleared red, then covered by a half-transparent green
// triangle whose corners lie far outside it; one cleared blue.
const GfxViewport kViewportA{2, 2, 12, 10, 0, 1};
const GfxViewport kViewportB{18, 12, 12, 10, 0, 1};

TgaImage viewportScene(Kit& k) {
  k.engineStates(false);
  auto& d = k.device();
  k.clear(0xFF000000);
  d.setViewport(kViewportA);
  k.clear(0xFFFF0000);
  d.setTexture(0, nullptr);
  k.draw(GfxPrimitiveType::TriangleList, {vtx(-50, -50, 0x8000FF00), vtx(50, -50, 0x8000FF00), vtx(0, 60, 0x8000FF00)},
         1);
  d.setViewport(kViewportB);
  k.clear(0xFF0000FF);
  return k.backBuffer();
}

// A fan of twelve half-transparent triangles around a point off the pixel grid,
// and a quad cut along its diagonal.
constexpr uint32_t kHalfWhite = 0x80FFFFFF;

TgaImage sharedEdgeScene(Kit& k) {
  k.engineStates(false);
  k.pixelSpace();
  k.clear(0xFF000000);
  k.device().setTexture(0, nullptr);
  std::vector<GfxVertex> fan{vtx(12.3f, 11.7f, kHalfWhite)};
  for (int i = 0; i <= 12; ++i) {
    const float a = float(i) * 6.2831853f / 12.0f + 0.1f;
    fan.push_back(vtx(12.3f + 10.6f * std::cos(a), 11.7f + 10.6f * std::sin(a), kHalfWhite));
  }
  k.draw(GfxPrimitiveType::TriangleFan, fan, 12);
  k.draw(GfxPrimitiveType::TriangleList,
         {vtx(24.2f, 20.1f, kHalfWhite), vtx(31.5f, 22.7f, kHalfWhite), vtx(25.9f, 31.3f, kHalfWhite),
          vtx(31.5f, 22.7f, kHalfWhite), vtx(30.8f, 31.9f, kHalfWhite), vtx(25.9f, 31.3f, kHalfWhite)},
         2);
  return k.backBuffer();
}

// A checkered floor going away from a perspective camera.
void perspectiveCamera(Kit& k) {
  auto& d = k.device();
  d.setTransform(GfxTransform::World, GfxMatrix());
  d.setTransform(GfxTransform::View, lookAtLH({0, 0, -40}, {0, 0, 0}, {0, 1, 0}));
  d.setTransform(GfxTransform::Projection, perspectiveLH(2.0f, 2.0f * 32 / 48, 1.0f, 1000.0f));
}

TgaImage perspectiveScene(Kit& k) {
  k.engineStates(false);
  perspectiveCamera(k);
  k.clear(kBackground);
  k.device().setTexture(0, k.texture(4, 4, checkerTexels()));
  k.draw(GfxPrimitiveType::TriangleStrip,
         {vtx(-30, -12, 0xFFFFFFFF, 0, 0, 60), vtx(30, -12, 0xFFFFFFFF, 1, 0, 60),
          vtx(-30, -12, 0xFFFFFFFF, 0, 2, -30), vtx(30, -12, 0xFFFFFFFF, 1, 2, -30)},
         2);
  return k.backBuffer();
}

// Textured quads through every way of sampling, at fractions of texels off
// any simple grid: along texture rows (magnified, and mirrored), minified, and
// rotated; bilinear but for the last, which is point-sampled and rotated.
TgaImage samplingScene(Kit& k) {
  k.engineStates(true);
  k.pixelSpace();
  auto& d = k.device();
  k.clear(kBackground);
  std::vector<uint32_t> t(64);
  for (int i = 0; i < 64; ++i) t[i] = uint32_t(0x40 + 0x1B * (i % 7)) << 24 | uint32_t(i * 37 % 256) << 16 |
                                       uint32_t(i * 91 % 256) << 8 | uint32_t(255 - i * 3);
  d.setTexture(0, k.texture(8, 8, t));
  d.setRenderState(GfxRenderState::TextureFactor, 0xF0E0C0A0);
  k.quad(0.3f, 0.7f, 21.1f, 15.2f, 0.13f, 0.41f, 1.49f, 1.37f);   // magnified along rows
  k.quad(24.6f, 0.2f, 47.3f, 14.8f, 2.71f, 0.05f, 0.33f, 1.11f);  // mirrored
  k.quad(0.4f, 17.3f, 14.9f, 31.6f, 0.2f, 0.1f, 5.7f, 4.3f);     // minified
  auto rotated = [&](float cx, float cy) {
    const float c = std::cos(0.5f) * 5.4f, s = std::sin(0.5f) * 5.4f;
    return k.draw(GfxPrimitiveType::TriangleStrip,
                  {vtx(cx - c + s, cy - s - c, 0xFFFFFFFF, 0.1f, 0.2f), vtx(cx + c + s, cy + s - c, 0xFFFFFFFF, 1.3f, 0.2f),
                   vtx(cx - c - s, cy - s + c, 0xFFFFFFFF, 0.1f, 1.4f), vtx(cx + c - s, cy + s + c, 0xFFFFFFFF, 1.3f, 1.4f)},
                  2);
  };
  rotated(23.4f, 23.6f);
  k.engineStates(false);
  d.setRenderState(GfxRenderState::TextureFactor, 0xF0E0C0A0);
  rotated(39.2f, 23.8f);
  return k.backBuffer();
}

// A triangle with one corner behind the camera.
TgaImage nearClipScene(Kit& k) {
  k.engineStates(false);
  perspectiveCamera(k);
  k.clear(0xFF000000);
  k.device().setTexture(0, nullptr);
  k.draw(GfxPrimitiveType::TriangleList,
         {vtx(-20, -10, 0xFFFF0000, 0, 0, 0), vtx(20, -10, 0xFF00FF00, 0, 0, 0), vtx(0, 12, 0xFF0000FF, 0, 0, -60)},
         1);
  return k.backBuffer();
}

struct Scene {
  const char* name;
  uint32_t width, height;
  std::function<TgaImage(Kit&)> draw;
};

const Scene kScenes[] = {
    {"tint_modulate", 32, 32, [](Kit& k) { return tintScene(k, {GfxTextureOp::Modulate, GfxTextureOp::Modulate}); }},
    {"tint_texel_alone", 32, 32,
     [](Kit& k) { return tintScene(k, {GfxTextureOp::SelectArg1, GfxTextureOp::SelectArg1}); }},
    {"tint_factor_alone", 32, 32,
     [](Kit& k) { return tintScene(k, {GfxTextureOp::SelectArg2, GfxTextureOp::Modulate}); }},
    {"alpha_zero_texel", 32, 32, alphaZeroScene},
    {"blend_over_colour", 30, 16, blendScene},
    {"wrap_tiled_quad", 24, 24, wrapScene},
    {"filter_point", 32, 32, [](Kit& k) { return filterScene(k, false); }},
    {"filter_bilinear", 32, 32, [](Kit& k) { return filterScene(k, true); }},
    {"prim_point_list", 32, 32, [](Kit& k) { return primitiveScene(k, GfxPrimitiveType::PointList); }},
    {"prim_line_list", 32, 32, [](Kit& k) { return primitiveScene(k, GfxPrimitiveType::LineList); }},
    {"prim_line_strip", 32, 32, [](Kit& k) { return primitiveScene(k, GfxPrimitiveType::LineStrip); }},
    {"prim_triangle_list", 32, 32, [](Kit& k) { return primitiveScene(k, GfxPrimitiveType::TriangleList); }},
    {"prim_triangle_strip", 32, 32, [](Kit& k) { return primitiveScene(k, GfxPrimitiveType::TriangleStrip); }},
    {"prim_triangle_fan", 32, 32, [](Kit& k) { return primitiveScene(k, GfxPrimitiveType::TriangleFan); }},
    {"viewport_clear", 32, 24, viewportScene},
    {"shared_edges", 32, 32, sharedEdgeScene},
    {"perspective_floor", 48, 32, perspectiveScene},
    {"sampling_paths", 48, 32, samplingScene},
    {"near_plane_clip", 48, 32, nearClipScene},
};

void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

class GoldenScene : public ::testing::TestWithParam<Scene> {};

TEST_P(GoldenScene, MatchesReference) {
  const Scene& s = GetParam();
  Kit k(s.width, s.height);
  EXPECT_TRUE(matchesGolden(goldenFolder(), s.name, s.draw(k)));
}

// The portable code draws the same pictures as the vector units.
TEST_P(GoldenScene, PortableRasteriserDrawsTheSamePicture) {
  const Scene& s = GetParam();
  Kit fast(s.width, s.height), portable(s.width, s.height);
  const TgaImage expected = s.draw(fast);
  gfxTestForcePortableRasteriser(true);
  const TgaImage actual = s.draw(portable);
  gfxTestForcePortableRasteriser(false);
  size_t differing = 0;
  for (uint32_t y = 0; y < s.height; ++y) {
    for (uint32_t x = 0; x < s.width; ++x) {
      if (actual.at(x, y) != expected.at(x, y) && differing++ < 5) {
        ADD_FAILURE() << s.name << " at " << x << "," << y << ": portable " << std::hex << actual.at(x, y)
                      << ", vector " << expected.at(x, y) << std::dec;
      }
    }
  }
  EXPECT_EQ(differing, 0u);
}

INSTANTIATE_TEST_SUITE_P(SoftRasteriser, GoldenScene, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& i) { return std::string(i.param.name); });

// ---- Pixel by pixel --------------------------------------------------------------------

// Random textured quads (any texture coordinates, turned, tinted, either filter,
// blended or not) and random vertex-coloured triangles, drawn by the portable
// code and by the vector units: the same pixels.
TEST(SoftRasteriser, PortableAndVectorRasterisersAgreeOnRandomDraws) {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto drawAll = [&](Kit& k, uint32_t seed) {
    rng.seed(seed);
    k.pixelSpace();
    k.clear(0xFF102030);
    std::vector<uint32_t> texels(32 * 16);
    for (uint32_t& t : texels) t = rng();
    auto tex = k.texture(32, 16, texels);
    for (int i = 0; i < 60; ++i) {
      k.engineStates(rng() % 2 == 0);
      auto& d = k.device();
      d.setRenderState(GfxRenderState::AlphaBlendEnable, rng() % 4 != 0);
      d.setRenderState(GfxRenderState::TextureFactor, rng() % 3 == 0 ? 0xFFFFFFFF : rng());
      d.setTextureStageState(0, GfxTextureStageState::ColorOp, GfxTextureOp::SelectArg1 + rng() % 3);
      d.setTextureStageState(0, GfxTextureStageState::AlphaOp, GfxTextureOp::SelectArg1 + rng() % 3);
      const float cx = unit(rng) * 96, cy = unit(rng) * 64, size = 2 + unit(rng) * 60;
      const float angle = rng() % 2 ? 0.0f : unit(rng) * 6.3f;
      const float c = std::cos(angle) * size / 2, s = std::sin(angle) * size / 2;
      const float u0 = unit(rng) * 8 - 4, v0 = unit(rng) * 8 - 4;
      const float u1 = u0 + (unit(rng) * 6 - 3), v1 = v0 + (unit(rng) * 6 - 3);
      if (rng() % 4 == 0) {
        d.setTexture(0, nullptr);
        k.draw(GfxPrimitiveType::TriangleList,
               {vtx(cx - c, cy - s, rng()), vtx(cx + s, cy - c, rng()), vtx(cx + c, cy + s, rng())}, 1);
      } else {
        d.setTexture(0, tex);
        k.draw(GfxPrimitiveType::TriangleStrip,
               {vtx(cx - c + s, cy - s - c, 0xFFFFFFFF, u0, v0), vtx(cx + c + s, cy + s - c, 0xFFFFFFFF, u1, v0),
                vtx(cx - c - s, cy - s + c, 0xFFFFFFFF, u0, v1), vtx(cx + c - s, cy + s + c, 0xFFFFFFFF, u1, v1)},
               2);
      }
    }
    return k.backBuffer();
  };
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    Kit fast(96, 64), portable(96, 64);
    const TgaImage expected = drawAll(fast, seed);
    gfxTestForcePortableRasteriser(true);
    const TgaImage actual = drawAll(portable, seed);
    gfxTestForcePortableRasteriser(false);
    size_t differing = 0;
    for (size_t i = 0; i < actual.pixels.size(); ++i) differing += actual.pixels[i] != expected.pixels[i];
    EXPECT_EQ(differing, 0u) << "seed " << seed;
  }
}

TEST(SoftRasteriser, TextureStageOperationsTintByTheFactor) {
  const std::vector<uint32_t> texels = colourTexels();
  struct Case {
    StageOps ops;
    std::function<uint32_t(uint32_t)> source;  // the stage's colour for a texel
  } cases[] = {
      {{GfxTextureOp::Modulate, GfxTextureOp::Modulate}, [](uint32_t t) { return modulate(t, kFactor); }},
      {{GfxTextureOp::SelectArg1, GfxTextureOp::SelectArg1}, [](uint32_t t) { return t; }},
      {{GfxTextureOp::SelectArg2, GfxTextureOp::Modulate},
       [](uint32_t t) { return modulate(t | 0x00FFFFFF, kFactor); }},
      {{GfxTextureOp::Modulate, GfxTextureOp::SelectArg2},
       [](uint32_t t) { return modulate(t | 0xFF000000, kFactor); }},
  };
  for (const Case& c : cases) {
    Kit k(32, 32);
    const TgaImage img = tintScene(k, c.ops);
    for (uint32_t y = 0; y < 32; ++y) {
      for (uint32_t x = 0; x < 32; ++x) {
        const uint32_t expected = blend(c.source(texels[(y / 8) * 4 + x / 8]), kBackground);
        ASSERT_EQ(img.at(x, y), expected) << "ops " << c.ops.colour << "/" << c.ops.alpha << " at " << x << "," << y;
      }
    }
  }
}

TEST(SoftRasteriser, AlphaZeroTexelsLeaveTheClearColourWithoutBlending) {
  Kit k(32, 32);
  const TgaImage img = alphaZeroScene(k);
  for (uint32_t y = 0; y < 32; ++y)
    for (uint32_t x = 0; x < 32; ++x)
      ASSERT_EQ(img.at(x, y), ((x / 8 + y / 8) % 2) ? kBackground : 0xFF00FF00u) << x << "," << y;
}

TEST(SoftRasteriser, BlendingMixesEveryChannelIncludingDestinationAlpha) {
  Kit k(30, 16);
  const TgaImage img = blendScene(k);
  for (uint32_t y = 0; y < 16; ++y) {
    for (int s = 0; s < 4; ++s) {
      const uint32_t expected = blend(kStripeAlpha[s] << 24 | 0xFF8000, kBands[y / 4]);
      for (int x = kStripeX[s]; x < kStripeX[s + 1]; ++x) ASSERT_EQ(img.at(uint32_t(x), y), expected) << x << "," << y;
    }
  }
}

TEST(SoftRasteriser, WrapAddressingRepeatsTheTexture) {
  Kit k(24, 24);
  const TgaImage img = wrapScene(k);
  for (uint32_t y = 0; y < 24; ++y) {
    for (uint32_t x = 0; x < 24; ++x) {
      const uint32_t tx = ((x / 2) + 2) % 4, ty = ((y / 2) + 2) % 4;
      ASSERT_EQ(img.at(x, y), 0xFF000000 | tx * 0x550000 | ty * 0x005500 | 0x80) << x << "," << y;
    }
  }
}

TEST(SoftRasteriser, PointFilteringKeepsTexelsWhereBilinearMixesThem) {
  Kit point(32, 32), linear(32, 32);
  const TgaImage p = filterScene(point, false), b = filterScene(linear, true);
  std::set<uint32_t> linearColours;
  for (uint32_t y = 0; y < 32; ++y) {
    for (uint32_t x = 0; x < 32; ++x) {
      ASSERT_EQ(p.at(x, y), ((x / 8 + y / 8) % 2) ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
      const uint32_t c = b.at(x, y);
      ASSERT_TRUE(ch(c, 0) == ch(c, 1) && ch(c, 1) == ch(c, 2) && ch(c, 3) == 255) << std::hex << c;
      linearColours.insert(c);
    }
  }
  EXPECT_GT(linearColours.size(), 8u);
  // Pixel (3, 3) samples 1/16 texel before the centre of the black texel (0, 0):
  // weights 240/256 on it and 16/256 on the wrapped neighbours of column and
  // row 3, the white (3, 0) and (0, 3) and the black (3, 3); rows first, each
  // step truncated: (239 x 16 + 15 x 240) / 256 = 29.
  EXPECT_EQ(b.at(3, 3), 0xFF1D1D1Du);
}

TEST(SoftRasteriser, LinesLeaveTheirLastPixelAndPointsTakeTheirPixel) {
  Kit k(32, 32);
  const TgaImage img = primitiveScene(k, GfxPrimitiveType::LineList);
  for (uint32_t x = 0; x < 16; ++x) EXPECT_EQ(img.at(x, 5) != 0xFF000000, x >= 2 && x < 12) << x;
  for (uint32_t y = 0; y < 16; ++y) EXPECT_EQ(img.at(20, y) != 0xFF000000, y >= 2 && y < 14) << y;
  EXPECT_EQ(img.at(2, 5), 0xFFFF0000u);

  Kit kp(32, 32);
  const TgaImage points = primitiveScene(kp, GfxPrimitiveType::PointList);
  size_t lit = 0;
  for (uint32_t p : points.pixels) lit += p != 0xFF000000;
  EXPECT_EQ(lit, 5u);  // the sixth point lies outside
  EXPECT_EQ(points.at(2, 2), 0xFFFF0000u);
  EXPECT_EQ(points.at(29, 4), 0xFF00FF00u);
  EXPECT_EQ(points.at(15, 15), 0xFF0000FFu);
  EXPECT_EQ(points.at(4, 28), 0xFFFFFFFFu);
  EXPECT_EQ(points.at(31, 31), blend(0xC0FFFF00, 0xFF000000));
}

TEST(SoftRasteriser, ClearAndDrawingStayInsideTheViewport) {
  Kit k(32, 24);
  const TgaImage img = viewportScene(k);
  auto inside = [](const GfxViewport& v, uint32_t x, uint32_t y) {
    return x >= v.x && x < v.x + v.width && y >= v.y && y < v.y + v.height;
  };
  for (uint32_t y = 0; y < 24; ++y) {
    for (uint32_t x = 0; x < 32; ++x) {
      const uint32_t expected = inside(kViewportA, x, y)   ? blend(0x8000FF00, 0xFFFF0000)
                                : inside(kViewportB, x, y) ? 0xFF0000FF
                                                           : 0xFF000000;
      ASSERT_EQ(img.at(x, y), expected) << x << "," << y;
    }
  }
}

TEST(SoftRasteriser, SharedEdgesBlendEachPixelOnce) {
  Kit k(32, 32);
  const TgaImage img = sharedEdgeScene(k);
  const uint32_t once = blend(kHalfWhite, 0xFF000000);
  size_t covered = 0;
  for (uint32_t y = 0; y < 32; ++y) {
    for (uint32_t x = 0; x < 32; ++x) {
      const uint32_t p = img.at(x, y);
      ASSERT_TRUE(p == 0xFF000000 || p == once) << std::hex << p << " at " << std::dec << x << "," << y;
      covered += p == once;
      // Well inside the fan every pixel is covered.
      const float dx = float(x) - 12.3f, dy = float(y) - 11.7f;
      if (dx * dx + dy * dy < 8.5f * 8.5f) {
        ASSERT_EQ(p, once) << x << "," << y;
      }
    }
  }
  EXPECT_GT(covered, 300u);
}

TEST(SoftRasteriser, QuadOnPixelEdgesCoversExactlyItsPixels) {
  // Edges at half pixels: top and left edges take their pixels, right and bottom
  // ones do not; a quad one pixel further takes the next column.
  for (float right : {7.5f, 8.5f}) {
    Kit k(12, 12);
    k.engineStates(false);
    k.pixelSpace();
    k.clear(0xFF000000);
    k.device().setTexture(0, nullptr);
    k.quad(1.5f, 2.5f, right, 6.5f, 0, 0, 1, 1, 0xFFFFFFFF);
    const TgaImage img = k.backBuffer();
    for (uint32_t y = 0; y < 12; ++y)
      for (uint32_t x = 0; x < 12; ++x)
        ASSERT_EQ(img.at(x, y) == 0xFFFFFFFF, x >= 2 && float(x) < right && y >= 3 && y < 7) << x << "," << y;
  }
}

} // namespace
