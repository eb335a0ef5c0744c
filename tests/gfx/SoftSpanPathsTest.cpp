// Sprites as games draw them, at about one texel per pixel and at any
// fraction of a pixel, upright and a little turned: the vector kernels take
// their shortcuts for these (columns that follow each other, the first column
// wrapped around the texture's side, texel pairs gathered together) and must
// draw what the portable code draws.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "support/gfx/GfxTestKit.h"

namespace {

using namespace gfxtest;

TgaImage spriteScene(Kit& k, bool bilinear, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  k.pixelSpace();
  k.engineStates(bilinear);
  k.clear(0xFF203040);
  std::vector<uint32_t> texels(32 * 16);
  // Alphas of 0, 255 and between, so that every kind of block is drawn.
  for (uint32_t& t : texels) {
    const uint32_t a = rng() % 3 == 0 ? 0u : rng() % 2 ? 255u : rng() & 0xFF;
    t = a << 24 | (rng() & 0xFFFFFF);
  }
  auto tex = k.texture(32, 16, texels);
  GfxDevice& d = k.device();
  d.setTexture(0, tex);
  // Sizes a little under, at and a little over the texture's, then double it
  // and one and a half (steps off one texel per pixel).
  const float scales[] = {1.0f, 0.999f, 1.001f, 0.97f, 1.03f, 2.0f, 1.5f, 0.5f};
  for (int i = 0; i < 160; ++i) {
    const float scale = scales[i % 8];
    const float w = 32 * scale, h = 16 * scale;
    const float x = unit(rng) * 100 - 10, y = unit(rng) * 70 - 10;
    // Texture coordinates from a little before the texture's corner too, so
    // that the first column wraps.
    const float u0 = (rng() % 3 == 0) ? -unit(rng) / 32 : float(rng() % 4) / 4, v0 = (rng() % 3) / 3.0f;
    const float angle = (i % 5 == 0) ? 0.05f + unit(rng) : 0.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    auto at = [&](float px, float py, float u, float v) {
      return vtx(x + px * c - py * s, y + px * s + py * c, 0xFFFFFFFF, u, v);
    };
    d.setRenderState(GfxRenderState::TextureFactor, i % 3 == 0 ? 0xFFFFFFFF : 0xA0FF9060 + uint32_t(i));
    k.draw(GfxPrimitiveType::TriangleStrip,
           {at(0, 0, u0, v0), at(w, 0, u0 + 1, v0), at(0, h, u0, v0 + 1), at(w, h, u0 + 1, v0 + 1)}, 2);
  }
  return k.backBuffer();
}

TEST(SoftSpanPaths, SpritesNearOneTexelPerPixelDrawAsThePortableCodeDrawsThem) {
  for (const bool bilinear : {true, false}) {
    for (uint32_t seed = 1; seed <= 4; ++seed) {
      Kit fast(128, 96), portable(128, 96);
      const TgaImage expected = spriteScene(fast, bilinear, seed);
      gfxTestForcePortableRasteriser(true);
      const TgaImage actual = spriteScene(portable, bilinear, seed);
      gfxTestForcePortableRasteriser(false);
      size_t differing = 0;
      for (size_t i = 0; i < actual.pixels.size(); ++i) {
        if (actual.pixels[i] != expected.pixels[i] && differing++ < 3) {
          ADD_FAILURE() << (bilinear ? "bilinear" : "point") << " seed " << seed << " at " << i % 128 << ","
                        << i / 128 << ": portable " << std::hex << actual.pixels[i] << ", vector "
                        << expected.pixels[i] << std::dec;
        }
      }
      EXPECT_EQ(differing, 0u) << (bilinear ? "bilinear" : "point") << " seed " << seed;
    }
  }
}

} // namespace
