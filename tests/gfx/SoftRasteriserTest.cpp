// The software rasteriser's pictures: each scene is compared with its reference
// picture in golden/, and where the right colours can be worked out here they
// are checked pixel by pixel as well.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <set>

#include "SoftScenes.h"
#include "support/gfx/GfxTestKit.h"
#include "support/GoldenImage.h"

namespace SoftRasteriserTest {

namespace {

using namespace gfxtest;
using namespace softscenes;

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

class GoldenScene : public ::testing::TestWithParam<Scene> {};

TEST_P(GoldenScene, MatchesReference) {
  const Scene& s = GetParam();
  Kit k(s.width, s.height);
  EXPECT_TRUE(matchesGolden(goldenFolder(), s.name, s.draw(k)));
}

// The portable code draws the same pictures as every vector set.
TEST_P(GoldenScene, PortableRasteriserDrawsTheSamePicture) {
  const Scene& s = GetParam();
  expectEveryKernelSetDrawsAsPortable(s.name, s.width, s.height, [&](Kit& k) { return s.draw(k); });
}

INSTANTIATE_TEST_SUITE_P(SoftRasteriser, GoldenScene, ::testing::ValuesIn(scenes()),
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
  for (uint32_t seed = 1; seed <= 8; ++seed)
    expectEveryKernelSetDrawsAsPortable("seed " + std::to_string(seed), 96, 64, [&](Kit& k) { return drawAll(k, seed); });
}

// Screen-wide layers (spans longer than a sprite's, at most one texel per
// pixel either way, wrapping round the texture) and sprites at their size or
// a pixel off it (one texture column after another), with every stage,
// filter and blend: the same pixels from the portable code and the vector
// units.
TEST(SoftRasteriser, PortableAndVectorRasterisersAgreeOnLayersAndSpritesAtTheirSize) {
  std::mt19937 rng(777);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto drawAll = [&](Kit& k, uint32_t seed) {
    rng.seed(seed);
    k.pixelSpace();
    k.clear(0xFF102030);
    std::vector<uint32_t> texels(32 * 16);
    for (uint32_t& t : texels) t = rng();
    auto tex = k.texture(32, 16, texels);
    for (int i = 0; i < 40; ++i) {
      k.engineStates(rng() % 2 == 0);
      auto& d = k.device();
      d.setTexture(0, tex);
      d.setRenderState(GfxRenderState::AlphaBlendEnable, rng() % 4 != 0);
      d.setRenderState(GfxRenderState::TextureFactor, rng() % 3 == 0 ? 0xFFFFFFFF : rng());
      d.setTextureStageState(0, GfxTextureStageState::ColorOp, GfxTextureOp::SelectArg1 + rng() % 3);
      d.setTextureStageState(0, GfxTextureStageState::AlphaOp, GfxTextureOp::SelectArg1 + rng() % 3);
      float x = 0, y = unit(rng) * 40 - 10, w = 300, h = 5 + unit(rng) * 40;
      float u0 = unit(rng) * 8 - 4, v0 = unit(rng) * 8 - 4;
      // Up to one texel per pixel, forwards or backwards.
      float u1 = u0 + (unit(rng) * 2 - 1) * w / 32, v1 = v0 + (unit(rng) * 2 - 1) * h / 16;
      if (i % 2) {
        // Mostly the texture's own width from its first column; some a pixel
        // off it or starting further in, wrapping round its side.
        w = float(32 + (rng() % 4 == 0 ? int(rng() % 3) - 1 : 0));
        h = 16;
        x = std::floor(unit(rng) * 260) + float(rng() % 4) / 4;
        u0 = rng() % 3 ? 0.0f : float(rng() % 32) / 32;
        u1 = u0 + 1;
        v0 = 0;
        v1 = 1;
      }
      k.draw(GfxPrimitiveType::TriangleStrip,
             {vtx(x, y, 0xFFFFFFFF, u0, v0), vtx(x + w, y, 0xFFFFFFFF, u1, v0), vtx(x, y + h, 0xFFFFFFFF, u0, v1),
              vtx(x + w, y + h, 0xFFFFFFFF, u1, v1)},
             2);
    }
    return k.backBuffer();
  };
  for (uint32_t seed = 1; seed <= 8; ++seed)
    expectEveryKernelSetDrawsAsPortable("seed " + std::to_string(seed), 300, 40, [&](Kit& k) { return drawAll(k, seed); });
}

// Sprites turned a little off level or off a quarter turn, at about their
// size or larger (their blocks take texels from two texture rows, or from
// two rows of the texture's transposed copy), some across the texture's
// wrap, with every stage, filter and blend; the texture is rewritten half
// way, so that its transposed copy must follow: the same pixels from the
// portable code and the vector units.
TEST(SoftRasteriser, PortableAndVectorRasterisersAgreeOnSpritesTurnedNearlyLevelOrUpright) {
  std::mt19937 rng(4242);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto drawAll = [&](Kit& k, uint32_t seed) {
    rng.seed(seed);
    k.pixelSpace();
    k.clear(0xFF102030);
    std::vector<uint32_t> texels(32 * 16);
    for (uint32_t& t : texels) t = rng();
    auto tex = k.texture(32, 16, texels);
    for (int i = 0; i < 40; ++i) {
      if (i == 20) {
        GfxLockedRect r;
        EXPECT_EQ(tex->lockRect(0, r, nullptr, 0), GFX_OK);
        for (uint32_t y = 0; y < 16; ++y) {
          auto* row = reinterpret_cast<uint32_t*>(static_cast<char*>(r.bits) + size_t(y) * r.pitch);
          for (uint32_t x = 0; x < 32; ++x) row[x] = rng();
        }
        EXPECT_EQ(tex->unlockRect(0), GFX_OK);
      }
      k.engineStates(rng() % 3 != 0);
      auto& d = k.device();
      d.setTexture(0, tex);
      d.setRenderState(GfxRenderState::AlphaBlendEnable, rng() % 4 != 0);
      d.setRenderState(GfxRenderState::TextureFactor, rng() % 3 == 0 ? 0xFFFFFFFF : rng());
      d.setTextureStageState(0, GfxTextureStageState::ColorOp, GfxTextureOp::SelectArg1 + rng() % 3);
      d.setTextureStageState(0, GfxTextureStageState::AlphaOp, GfxTextureOp::SelectArg1 + rng() % 3);
      // Up to a twentieth of a turn off level, a quarter turn or a half turn,
      // at 0.7 to 2 screen pixels a texel.
      const float angle = float(rng() % 4) * 1.5707964f + (unit(rng) - 0.5f) * 0.3f;
      const float size = (0.7f + 1.3f * unit(rng)) * 32;
      const float cx = unit(rng) * 96, cy = unit(rng) * 64;
      const float c = std::cos(angle) * size / 2, s = std::sin(angle) * size / 2;
      const float u0 = rng() % 2 ? 0.0f : unit(rng) * 4 - 2, v0 = rng() % 2 ? 0.0f : unit(rng) * 4 - 2;
      const float u1 = u0 + 1, v1 = v0 + 2;
      k.draw(GfxPrimitiveType::TriangleStrip,
             {vtx(cx - c + s, cy - s - c, 0xFFFFFFFF, u0, v0), vtx(cx + c + s, cy + s - c, 0xFFFFFFFF, u1, v0),
              vtx(cx - c - s, cy - s + c, 0xFFFFFFFF, u0, v1), vtx(cx + c - s, cy + s + c, 0xFFFFFFFF, u1, v1)},
             2);
    }
    return k.backBuffer();
  };
  for (uint32_t seed = 1; seed <= 8; ++seed)
    expectEveryKernelSetDrawsAsPortable("seed " + std::to_string(seed), 96, 64, [&](Kit& k) { return drawAll(k, seed); });
}

// Draws each seed's scene (drawAll(kit, seed)) on a w x h kit with the
// pixels that sample clear texels alone left out and with every pixel
// drawn, and expects the same pixels; the polygons the first drew smaller.
uint64_t drawnAlikeLeavingOutClearTexels(uint32_t seeds, uint32_t w, uint32_t h,
                                         const std::function<TgaImage(Kit&, uint32_t)>& drawAll) {
  uint64_t skips = 0;
  for (uint32_t seed = 1; seed <= seeds; ++seed) {
    gfxTestTakeClearTexelSkips();
    const TgaImage left = [&] {
      Kit k(w, h);
      return drawAll(k, seed);
    }();
    skips += gfxTestTakeClearTexelSkips();
    gfxTestSkipClearTexels(false);
    const TgaImage whole = [&] {
      Kit k(w, h);
      return drawAll(k, seed);
    }();
    gfxTestSkipClearTexels(true);
    EXPECT_EQ(gfxTestTakeClearTexelSkips(), 0u) << "seed " << seed << ": every pixel drawn";
    size_t differing = 0;
    for (size_t i = 0; i < whole.pixels.size(); ++i) {
      if (left.pixels[i] != whole.pixels[i] && differing++ < 3) {
        ADD_FAILURE() << "seed " << seed << " at " << i % size_t(w) << "," << i / size_t(w) << ": every pixel "
                      << std::hex << whole.pixels[i] << ", clear ones left out " << left.pixels[i] << std::dec;
      }
    }
    EXPECT_EQ(differing, 0u) << "seed " << seed;
  }
  return skips;
}

// Sprites of a texture that is clear (alpha 0, any colour) but for a few
// blocks and single texels, upright or turned, magnified or minified, some
// across the texture's wrap, with every stage, filter, blend and alpha test;
// the texture is rewritten half way, its clear texels elsewhere. Drawn with
// the pixels that sample clear texels alone left out and with every pixel
// drawn: the same pixels, and the first drew some polygons smaller.
TEST(SoftRasteriser, LeavingOutPixelsOfClearTexelsDrawsTheSamePicture) {
  std::mt19937 rng(9090);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const auto texels = [&] {
    std::vector<uint32_t> t(64 * 32);
    for (uint32_t& p : t) p = rng() & 0x00FFFFFFu;
    for (int b = 0; b < 3; ++b) {
      const uint32_t x0 = rng() % 56, y0 = rng() % 24, w = 1 + rng() % 8, h = 1 + rng() % 8;
      for (uint32_t y = y0; y < y0 + h; ++y)
        for (uint32_t x = x0; x < x0 + w; ++x) t[y * 64 + x] |= (1 + rng() % 255) << 24;
    }
    for (int k = 0; k < 4; ++k) t[rng() % t.size()] |= 0xFF000000u;
    return t;
  };
  auto drawAll = [&](Kit& k, uint32_t seed) {
    rng.seed(seed);
    k.pixelSpace();
    k.clear(0xFF102030);
    auto tex = k.texture(64, 32, texels());
    for (int i = 0; i < 60; ++i) {
      if (i == 30) {
        const std::vector<uint32_t> next = texels();
        GfxLockedRect r;
        EXPECT_EQ(tex->lockRect(0, r, nullptr, 0), GFX_OK);
        for (uint32_t y = 0; y < 32; ++y)
          std::memcpy(static_cast<char*>(r.bits) + size_t(y) * r.pitch, next.data() + size_t(y) * 64, 64 * 4);
        EXPECT_EQ(tex->unlockRect(0), GFX_OK);
      }
      k.engineStates(rng() % 2 == 0);
      auto& d = k.device();
      d.setTexture(0, tex);
      d.setRenderState(GfxRenderState::AlphaBlendEnable, rng() % 3 != 0);
      d.setRenderState(GfxRenderState::AlphaTestEnable, rng() % 3 != 0);
      d.setRenderState(GfxRenderState::TextureFactor, rng() % 3 == 0 ? 0xFFFFFFFF : rng());
      d.setTextureStageState(0, GfxTextureStageState::ColorOp, GfxTextureOp::SelectArg1 + rng() % 3);
      d.setTextureStageState(0, GfxTextureStageState::AlphaOp, GfxTextureOp::SelectArg1 + rng() % 3);
      const float angle = rng() % 2 ? 0.0f : unit(rng) * 6.3f;
      const float size = (0.4f + 2.0f * unit(rng)) * 40;
      const float cx = unit(rng) * 128, cy = unit(rng) * 96;
      const float c = std::cos(angle) * size / 2, s = std::sin(angle) * size / 2;
      const float u0 = rng() % 2 ? float(rng() % 64) / 64 : unit(rng) * 4 - 2;
      const float v0 = rng() % 2 ? float(rng() % 32) / 32 : unit(rng) * 4 - 2;
      const float u1 = u0 + (0.1f + unit(rng)) * (rng() % 4 == 0 ? -1.0f : 1.0f), v1 = v0 + 0.1f + unit(rng);
      k.draw(GfxPrimitiveType::TriangleStrip,
             {vtx(cx - c + s, cy - s - c, 0xFFFFFFFF, u0, v0), vtx(cx + c + s, cy + s - c, 0xFFFFFFFF, u1, v0),
              vtx(cx - c - s, cy - s + c, 0xFFFFFFFF, u0, v1), vtx(cx + c - s, cy + s + c, 0xFFFFFFFF, u1, v1)},
             2);
    }
    return k.backBuffer();
  };
  EXPECT_GT(drawnAlikeLeavingOutClearTexels(12, 128, 96, drawAll), 100u);
}

// Round puffs on a sheet of four skins, clear outside discs of several
// sizes, as smoke is drawn: turned at any angle, magnified and shrunk,
// mirrored, some from across the sheet's wrap, blended, tested, tinted and
// point-sampled, most of them large enough that only an outline round the
// texels that are not clear is drawn (the found block's corners cut along
// its diagonals). The same pixels as drawing every pixel, and polygons drawn
// smaller.
TEST(SoftRasteriser, TurnedRoundSpritesLeaveOutTheirClearCornersAndDrawTheSamePicture) {
  std::vector<uint32_t> sheet(128 * 128, 0x00FFFFFFu);
  std::mt19937 paint(77);
  for (int skin = 0; skin < 4; ++skin) {
    const float radius = 14.0f + 16.0f * float(skin) / 3.0f;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const float dx = float(x) - 31.5f, dy = float(y) - 31.5f, r = std::sqrt(dx * dx + dy * dy) / radius;
        if (r >= 1.0f) continue;
        const uint32_t a = 1 + uint32_t((1.0f - r) * 254.0f) * (paint() % 4 + 1) / 4;
        sheet[size_t(y + 64 * (skin / 2)) * 128 + size_t(x + 64 * (skin % 2))] = a << 24 | (paint() & 0xFFFFFF);
      }
    }
  }
  std::mt19937 rng;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto drawAll = [&](Kit& k, uint32_t seed) {
    rng.seed(seed);
    k.pixelSpace();
    k.clear(0xFF102030);
    auto tex = k.texture(128, 128, sheet);
    for (int i = 0; i < 40; ++i) {
      k.engineStates(i % 5 != 0);
      auto& d = k.device();
      d.setTexture(0, tex);
      d.setRenderState(GfxRenderState::AlphaBlendEnable, i % 4 != 3);
      d.setRenderState(GfxRenderState::AlphaTestEnable, i % 4 == 3 || i % 3 == 0);
      d.setRenderState(GfxRenderState::AlphaRef, i % 3 == 0 ? 20u : 0u);
      d.setRenderState(GfxRenderState::TextureFactor, i % 2 ? 0x80404040u : 0xFFFFFFFFu);
      const float angle = unit(rng) * 6.2832f, size = (0.7f + 2.5f * unit(rng)) * 64;
      const float cx = unit(rng) * 320, cy = unit(rng) * 240;
      const float c = std::cos(angle) * size / 2, s = std::sin(angle) * size / 2;
      // A skin, mirrored now and then, or a skin's width from across the
      // sheet's right side.
      float u0 = float(rng() % 2) / 2, v0 = float(rng() % 2) / 2, u1 = u0 + 0.5f;
      if (i % 7 == 0) {
        u0 = 0.75f;
        u1 = 1.25f;
      }
      if (i % 5 == 1) std::swap(u0, u1);
      const float v1 = v0 + 0.5f;
      k.draw(GfxPrimitiveType::TriangleStrip,
             {vtx(cx - c + s, cy - s - c, 0xFFFFFFFF, u0, v0), vtx(cx + c + s, cy + s - c, 0xFFFFFFFF, u1, v0),
              vtx(cx - c - s, cy - s + c, 0xFFFFFFFF, u0, v1), vtx(cx + c - s, cy + s + c, 0xFFFFFFFF, u1, v1)},
             2);
    }
    return k.backBuffer();
  };
  EXPECT_GT(drawnAlikeLeavingOutClearTexels(8, 320, 240, drawAll), 200u);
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

// Quads shaded from their left corners' colour to their right ones': every
// channel of every row runs from the left colour to the right one, one way
// only and in even steps, whatever the span's length (a few pixels, several
// pieces) and however steep the slope.
TEST(SoftRasteriser, VertexColourGradientsRunFromTheirLeftColourToTheirRightOne) {
  struct Gradient {
    float left, right;
    uint32_t from, to;
  };
  const Gradient gradients[] = {
      {0.0f, 600.0f, 0xFF00FF20u, 0x80FF00E0u},   // under one step a pixel, spans of several pieces
      {3.0f, 40.0f, 0x00FF00FFu, 0xFF00FF00u},    // some seven steps a pixel
      {10.0f, 17.0f, 0xFF102030u, 0x20F0E0D0u},   // a short span
      {100.5f, 101.5f, 0xFF808080u, 0xFF808080u}, // one pixel
  };
  for (const Gradient& g : gradients) {
    Kit k(600, 6);
    k.engineStates(false);
    k.pixelSpace();
    k.clear(0xFF000000);
    k.device().setTexture(0, nullptr);
    k.device().setRenderState(GfxRenderState::AlphaBlendEnable, 0);
    k.device().setRenderState(GfxRenderState::AlphaTestEnable, 0);
    k.draw(GfxPrimitiveType::TriangleStrip,
           {vtx(g.left, 1, g.from), vtx(g.right, 1, g.to), vtx(g.left, 5, g.from), vtx(g.right, 5, g.to)}, 2);
    const TgaImage img = k.backBuffer();
    const int first = int(std::ceil(g.left - 0.5f)), last = int(std::ceil(g.right - 0.5f)) - 1;
    const float slope = g.right > g.left ? 255.0f / (g.right - g.left) : 0.0f;
    for (uint32_t y = 1; y < 5; ++y) {
      for (int i = 0; i < 4; ++i) {
        const int a = int(ch(g.from, i)), b = int(ch(g.to, i));
        const int sign = b > a ? 1 : b < a ? -1 : 0;
        // Pixel centres lie up to half a pixel inside the corners.
        EXPECT_LE(std::abs(int(ch(img.at(uint32_t(first), y), i)) - a), int(slope) + 1) << g.left << " channel " << i;
        EXPECT_LE(std::abs(int(ch(img.at(uint32_t(last), y), i)) - b), int(slope) + 1) << g.left << " channel " << i;
        for (int x = first; x < last; ++x) {
          const int step = int(ch(img.at(uint32_t(x + 1), y), i)) - int(ch(img.at(uint32_t(x), y), i));
          ASSERT_GE(step * sign, 0) << g.left << " channel " << i << " at " << x << "," << y;
          ASSERT_LE(std::abs(step), int(std::abs(b - a) / std::max(1.0f, g.right - g.left)) + 1)
              << g.left << " channel " << i << " at " << x << "," << y;
          if (sign == 0) {
            ASSERT_EQ(step, 0);
          }
        }
      }
    }
  }
}

// A quad shaded from its top corners' colour to its bottom ones' draws each
// row in one colour, blended over the target as a flat quad of that colour
// would be, and its channels run one way from the top colour to the bottom
// one.
TEST(SoftRasteriser, VertexColourGradientsDownTheirRowsDrawEachRowInOneColour) {
  const uint32_t top = 0x8000FF20u, bottom = 0x80FF00E0u, under = 0xFF306090u;
  Kit k(300, 40);
  k.engineStates(false);
  k.pixelSpace();
  k.clear(under);
  k.device().setTexture(0, nullptr);
  k.draw(GfxPrimitiveType::TriangleStrip, {vtx(0, 4, top), vtx(300, 4, top), vtx(0, 36, bottom), vtx(300, 36, bottom)},
         2);
  const TgaImage img = k.backBuffer();
  uint32_t previous = img.at(0, 4);
  for (uint32_t y = 4; y < 36; ++y) {
    const uint32_t p = img.at(0, y);
    for (uint32_t x = 1; x < 300; ++x) ASSERT_EQ(img.at(x, y), p) << x << "," << y;
    // The target's own colour shows through by the row's alpha: the blended
    // channels run from over the top colour to over the bottom one.
    for (int i = 0; i < 3; ++i) {
      const int from = int(ch(blend(top, under), i)), to = int(ch(blend(bottom, under), i));
      const int step = int(ch(p, i)) - int(ch(previous, i));
      ASSERT_GE(step * (to > from ? 1 : -1), 0) << "channel " << i << " row " << y;
    }
    previous = p;
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(int(ch(img.at(0, 4), i)), int(ch(blend(top, under), i)), 8) << "channel " << i;
    EXPECT_NEAR(int(ch(img.at(0, 35), i)), int(ch(blend(bottom, under), i)), 8) << "channel " << i;
  }
  EXPECT_EQ(img.at(0, 3), under);
  EXPECT_EQ(img.at(0, 36), under);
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

}  // namespace SoftRasteriserTest
