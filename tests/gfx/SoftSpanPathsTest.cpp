// Sprites as games draw them, at about one texel per pixel and at any
// fraction of a pixel, upright and a little turned: the vector kernels take
// their shortcuts for these (columns that follow each other, the first column
// wrapped around the texture's side, texel pairs gathered together) and must
// draw what the portable code draws.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "support/gfx/GfxTestKit.h"

namespace SoftSpanPathsTest {

namespace {

using namespace gfxtest;

// A scene's start: pixel space, the engine's states, a clear and a texture
// of random texels set, one in transparentOneIn of them transparent, half the rest
// opaque, the others of any alpha, so that every kind of block is drawn.
std::shared_ptr<GfxTexture> startScene(Kit& k, bool bilinear, uint32_t colour, uint32_t w, uint32_t h,
                                       uint32_t transparentOneIn, std::mt19937& rng) {
  k.pixelSpace();
  k.engineStates(bilinear);
  k.clear(colour);
  std::vector<uint32_t> texels(size_t(w) * h);
  for (uint32_t& t : texels) {
    const uint32_t a = rng() % transparentOneIn == 0 ? 0u : rng() % 2 ? 255u : rng() & 0xFF;
    t = a << 24 | (rng() & 0xFFFFFF);
  }
  auto tex = k.texture(w, h, texels);
  k.device().setTexture(0, tex);
  return tex;
}

// The corners, in strip order, of a w x h quad at (x, y) turned by angle
// about that corner, textured from (u0, v0) at it to (u1, v1) across.
std::vector<GfxVertex> turnedQuad(float x, float y, float w, float h, float angle, float u0, float v0, float u1,
                                  float v1) {
  const float c = std::cos(angle), s = std::sin(angle);
  auto at = [&](float px, float py, float u, float v) {
    return vtx(x + px * c - py * s, y + px * s + py * c, 0xFFFFFFFF, u, v);
  };
  return {at(0, 0, u0, v0), at(w, 0, u1, v0), at(0, h, u0, v1), at(w, h, u1, v1)};
}

TgaImage spriteScene(Kit& k, bool bilinear, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto tex = startScene(k, bilinear, 0xFF203040, 32, 16, 3, rng);
  GfxDevice& d = k.device();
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
    d.setRenderState(GfxRenderState::TextureFactor, i % 3 == 0 ? 0xFFFFFFFF : 0xA0FF9060 + uint32_t(i));
    k.draw(GfxPrimitiveType::TriangleStrip, turnedQuad(x, y, w, h, angle, u0, v0, u0 + 1, v0 + 1), 2);
  }
  return k.backBuffer();
}

TEST(SoftSpanPaths, SpritesNearOneTexelPerPixelDrawAsThePortableCodeDrawsThem) {
  for (const bool bilinear : {true, false}) {
    for (uint32_t seed = 1; seed <= 4; ++seed) {
      expectEveryKernelSetDrawsAsPortable(std::string(bilinear ? "bilinear" : "point") + " seed " + std::to_string(seed),
                                          128, 96, [&](Kit& k) { return spriteScene(k, bilinear, seed); });
    }
  }
}

// Layers across the whole screen, as backgrounds are drawn: spans far longer
// than a sprite's, in several pieces, the same columns on every row, at
// texel steps under, at and over one texel per pixel and from anywhere in
// the texture (wrapping at its side), unblended, blended and tinted.
TgaImage layerScene(Kit& k, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  k.pixelSpace();
  k.engineStates(true);
  k.clear(0xFF102030);
  std::vector<uint32_t> texels(64 * 32);
  for (uint32_t& t : texels) {
    const uint32_t a = rng() % 4 == 0 ? 0u : rng() % 2 ? 255u : rng() & 0xFF;
    t = a << 24 | (rng() & 0xFFFFFF);
  }
  auto tex = k.texture(64, 32, texels);
  GfxDevice& d = k.device();
  d.setTexture(0, tex);
  // Texels across the layer's width: magnified (as a background is), near
  // one per pixel, and more than one per pixel.
  const float repeats[] = {0.42f * 600 / 64, 600.0f / 64, 1.003f * 600 / 64, 1.7f * 600 / 64};
  for (int i = 0; i < 8; ++i) {
    const float u0 = unit(rng) * 3 - 1, v0 = unit(rng), du = repeats[i % 4];
    const float left = float(rng() % 3), top = float(rng() % 5) + unit(rng), right = 600 - float(rng() % 7);
    d.setRenderState(GfxRenderState::AlphaBlendEnable, i % 4 != 0 ? 1u : 0u);
    d.setRenderState(GfxRenderState::TextureFactor, i % 3 == 0 ? 0xFFFFFFFF : 0xC0FF9060 + uint32_t(i));
    k.quad(left, top, right, 24, u0, v0, u0 + du, v0 + 0.7f);
  }
  return k.backBuffer();
}

TEST(SoftSpanPaths, ScreenWideLayersDrawAsThePortableCodeDrawsThem) {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    expectEveryKernelSetDrawsAsPortable("layers seed " + std::to_string(seed), 600, 24,
                                        [&](Kit& k) { return layerScene(k, seed); });
  }
}

// Upright sprites drawn smaller than their texture, from a little over one
// texel per pixel to two (where the vector kernels take each row's mixed
// columns from two vectors) and a little past it: spans of a few pixels to
// several pieces, mirrored, from anywhere in the texture (wrapping round its
// side), at any fraction of a pixel, tinted or not, blended or not.
struct ShrunkSprite {
  float texelsPerPixel, width, height;
  bool mirrored;
};
constexpr ShrunkSprite kShrunkSprites[] = {
    {1.0005f, 40, 9, false}, {1.06f, 33, 12, false}, {1.3f, 61, 7, true},  {1.5f, 7, 5, false},
    {1.75f, 300, 6, false},  {1.99f, 590, 4, true},  {2.0f, 45, 6, false}, {2.01f, 50, 5, false},
    {1.2f, 257, 8, true},    {1.9f, 17, 11, false},  {1.1f, 520, 3, false}, {1.6f, 129, 9, true},
};

TgaImage shrunkSpriteScene(Kit& k, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto tex = startScene(k, true, 0xFF203040, 64, 32, 4, rng);
  GfxDevice& d = k.device();
  float y = 0;
  int i = 0;
  for (const ShrunkSprite& c : kShrunkSprites) {
    const float x = unit(rng) * (600 - c.width), top = y + unit(rng);
    const float span = c.texelsPerPixel * c.width / 64, u0 = unit(rng) * 3 - 1.5f, v0 = unit(rng);
    const float v1 = v0 + c.texelsPerPixel * c.height / 32;
    d.setRenderState(GfxRenderState::AlphaBlendEnable, i % 4 != 3 ? 1u : 0u);
    d.setRenderState(GfxRenderState::TextureFactor, i % 3 == 0 ? 0xFFFFFFFF : 0xB0FF9060 + uint32_t(i));
    k.quad(x, top, x + c.width, top + c.height, c.mirrored ? u0 + span : u0, v0, c.mirrored ? u0 : u0 + span, v1);
    y += c.height + 1;
    ++i;
  }
  return k.backBuffer();
}

TEST(SoftSpanPaths, UprightSpritesDrawnSmallerThanTheirTextureDrawAsThePortableCodeDrawsThem) {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    expectEveryKernelSetDrawsAsPortable("shrunk seed " + std::to_string(seed), 600, 100,
                                        [&](Kit& k) { return shrunkSpriteScene(k, seed); });
  }
}

// Triangles whose texture coordinates change only along x on each row: each
// row is a span of its own, of every length from the triangle's width down
// to one pixel, long ones in several pieces, forwards and backwards along the
// texture row at steps under, at and over one texel per pixel, wrapping at
// its side; and screen-aligned quads whose columns move from row to row.
TgaImage rowSpanScene(Kit& k, bool bilinear, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto tex = startScene(k, bilinear, 0xFF102030, 64, 32, 4, rng);
  GfxDevice& d = k.device();
  const float perPixel[] = {1.0f, 0.999f, 1.003f, 0.4f, -1.0f, -0.7f, 1.6f, 0.02f};
  for (int i = 0; i < 24; ++i) {
    const float step = perPixel[i % 8];
    const float w = float(8 + rng() % 592), h = float(4 + rng() % 36);
    const float x = std::floor(unit(rng) * (600 - w)) + float(rng() % 4) / 4, y = unit(rng) * 8 - 4;
    const float u0 = float(rng() % 256) / 64 - 2, u1 = u0 + step * w / 64;
    const float v0 = float(rng() % 32) / 32, v1 = v0 + float(1 + rng() % 32) / 32;
    d.setRenderState(GfxRenderState::AlphaBlendEnable, i % 4 != 0 ? 1u : 0u);
    d.setRenderState(GfxRenderState::TextureFactor, i % 3 == 0 ? 0xFFFFFFFF : 0xC0FF9060 + uint32_t(i));
    if (i % 3 == 2) {
      const float shift = float(int(rng() % 9) - 4) / 8;
      k.draw(GfxPrimitiveType::TriangleStrip,
             {vtx(x, y, 0xFFFFFFFF, u0, v0), vtx(x + w, y, 0xFFFFFFFF, u1, v0),
              vtx(x, y + h, 0xFFFFFFFF, u0 + shift, v1), vtx(x + w, y + h, 0xFFFFFFFF, u1 + shift, v1)},
             2);
    } else if (i % 2) {
      k.draw(GfxPrimitiveType::TriangleList,
             {vtx(x, y, 0xFFFFFFFF, u0, v0), vtx(x + w, y, 0xFFFFFFFF, u1, v0), vtx(x, y + h, 0xFFFFFFFF, u0, v1)}, 1);
    } else {
      k.draw(GfxPrimitiveType::TriangleList,
             {vtx(x + w, y, 0xFFFFFFFF, u1, v0), vtx(x + w, y + h, 0xFFFFFFFF, u1, v1),
              vtx(x, y + h, 0xFFFFFFFF, u0, v1)},
             1);
    }
  }
  return k.backBuffer();
}

TEST(SoftSpanPaths, SpansAlongTextureRowsDrawAsThePortableCodeDrawsThem) {
  for (const bool bilinear : {true, false}) {
    for (uint32_t seed = 1; seed <= 4; ++seed) {
      expectEveryKernelSetDrawsAsPortable(std::string(bilinear ? "bilinear" : "point") + " rows seed " +
                                              std::to_string(seed),
                                          600, 40, [&](Kit& k) { return rowSpanScene(k, bilinear, seed); });
    }
  }
}

// Turned sprites of a soft disc, clear outside its rim but for a few stray
// texels, magnified and a little shrunk: whole blocks of their corners sample
// only texels of alpha 0, which the vector kernels leave out where the draw
// would drop them anyway (blending, or an alpha test), and must draw where it
// would not: unblended without the alpha test, and where the stage takes the
// alpha from the factor alone.
TgaImage clearCornerScene(Kit& k, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  k.pixelSpace();
  k.engineStates(true);
  k.clear(0xFF304050);
  constexpr uint32_t kSide = 64;
  std::vector<uint32_t> texels(kSide * kSide);
  for (uint32_t y = 0; y < kSide; ++y) {
    for (uint32_t x = 0; x < kSide; ++x) {
      const float fx = float(x) - 31.5f, fy = float(y) - 31.5f;
      const float a = std::fmax(0.0f, 1.0f - std::sqrt(fx * fx + fy * fy) / 24.0f);
      const uint32_t alpha = rng() % 97 == 0 ? 1u + rng() % 255 : uint32_t(a * 255.0f);
      texels[y * kSide + x] = alpha << 24 | (rng() & 0xFFFFFF);
    }
  }
  auto tex = k.texture(kSide, kSide, texels);
  GfxDevice& d = k.device();
  d.setTexture(0, tex);
  const float scales[] = {2.6f, 1.6f, 1.0f, 0.7f, 3.2f};
  for (int i = 0; i < 60; ++i) {
    // Every state at every scale: the magnified ones take their texels from
    // row windows, the others gather them.
    const int states = (i / 5) % 5;
    d.setRenderState(GfxRenderState::AlphaBlendEnable, states == 1 || states == 2 ? 0u : 1u);
    d.setRenderState(GfxRenderState::AlphaTestEnable, states == 2 ? 0u : 1u);
    d.setTextureStageState(0, GfxTextureStageState::AlphaOp,
                           states == 3 ? GfxTextureOp::SelectArg2 : GfxTextureOp::Modulate);
    d.setRenderState(GfxRenderState::TextureFactor, i % 2 ? 0x80404040u : 0xFFFFFFFFu);
    const float side = float(kSide) * scales[i % 5];
    const float x = unit(rng) * 200 - 20, y = unit(rng) * 140 - 20, angle = unit(rng) * 6.2832f;
    k.draw(GfxPrimitiveType::TriangleStrip, turnedQuad(x, y, side, side, angle, 0, 0, 1, 1), 2);
  }
  return k.backBuffer();
}

TEST(SoftSpanPaths, TurnedSpritesWithClearCornersDrawAsThePortableCodeDrawsThem) {
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    expectEveryKernelSetDrawsAsPortable("clear corners seed " + std::to_string(seed), 200, 140,
                                        [&](Kit& k) { return clearCornerScene(k, seed); });
  }
}

// Sprites near their size or magnified up to three times and turned a
// little from upright, sideways or upside down: each block of a row crosses
// two or three texture rows (or columns, from the transposed copy), which the
// vector kernels take from rows loaded once per block, and blocks that reach
// the texture's side or bottom (its first column or row wrapping in after the
// last) go by other paths. Mirrored too; point-sampled, unblended and tinted
// besides.
struct TurnedSprite {
  float scale, degrees;
  bool mirrored;
};
constexpr TurnedSprite kTurnedSprites[] = {
    {1.0f, 3, false},   {1.3f, -6, true},   {1.6f, 12, false},  {1.6f, -17, false}, {2.2f, 24, true},
    {3.0f, 9, false},   {1.6f, 93, false},  {1.2f, -84, true},  {2.0f, 187, false}, {1.6f, 172, true},
    {2.6f, 268, false}, {1.1f, 275, false}, {1.45f, 31, false}, {2.9f, -4, true},   {1.3f, 105, false},
    {1.8f, 250, true},  {2.0f, -22, false},
};

// The texture of a scene, and how much of it a sprite shows: a quarter of a
// texture's width and half its height, or several times round a texture
// narrower and lower than a block's texels.
struct TurnedTexture {
  uint32_t width, height;
  float across, down;
};

TgaImage turnedSpriteScene(Kit& k, const TurnedTexture& t, bool bilinear, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto tex = startScene(k, bilinear, 0xFF304020, t.width, t.height, 4, rng);
  GfxDevice& d = k.device();
  int i = 0;
  for (const TurnedSprite& c : kTurnedSprites) {
    // Each drawn twice: from anywhere in the texture, past its right side or
    // bottom too, and from up to three texels before its first column and
    // row (the coordinates of a block's pixels wrap from one side to the
    // other).
    for (const bool before : {false, true}) {
      const float w = 16 * c.scale, h = 16 * c.scale, angle = c.degrees * 3.14159265f / 180;
      const float back = 0.5f + 2.5f * unit(rng);
      const float u0 = before ? -back / float(t.width) : float(rng() % t.width) / float(t.width);
      const float v0 = before ? -back / float(t.height) : unit(rng);
      const float u1 = u0 + t.across, v1 = v0 + t.down;
      const float x = 30 + unit(rng) * 140, y = 30 + unit(rng) * 80;
      d.setRenderState(GfxRenderState::AlphaBlendEnable, i % 4 != 3 ? 1u : 0u);
      d.setRenderState(GfxRenderState::TextureFactor, i % 3 == 1 ? 0xFFFFFFFF : 0xC0FF9060 + uint32_t(i));
      const float ua = c.mirrored ? u1 : u0, ub = c.mirrored ? u0 : u1;
      k.draw(GfxPrimitiveType::TriangleStrip, turnedQuad(x, y, w, h, angle, ua, v0, ub, v1), 2);
      ++i;
    }
  }
  return k.backBuffer();
}

TEST(SoftSpanPaths, SpritesTurnedALittleDrawAsThePortableCodeDrawsThem) {
  const TurnedTexture textures[] = {{64, 32, 0.25f, 0.5f}, {2, 4, 3.0f, 1.5f}};
  for (const TurnedTexture& t : textures) {
    for (const bool bilinear : {true, false}) {
      for (uint32_t seed = 1; seed <= 3; ++seed) {
        expectEveryKernelSetDrawsAsPortable(std::string(bilinear ? "bilinear" : "point") + " turned " +
                                                std::to_string(t.width) + "x" + std::to_string(t.height) + " seed " +
                                                std::to_string(seed),
                                            200, 140, [&](Kit& k) { return turnedSpriteScene(k, t, bilinear, seed); });
      }
    }
  }
}

// Blended draws none of whose pixels can come out of the texture stage
// opaque (a texture without a texel of alpha 255, or a tint of alpha under
// 255), which the vector kernels blend a whole block at a time: against an
// alpha test that lets some pixels through and holds others back, upright,
// turned, shrunk and magnified, with the factor's alpha alone too.
TgaImage neverOpaqueScene(Kit& k, uint32_t alphaRef, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  k.pixelSpace();
  k.engineStates(true);
  k.clear(0xFF405060);
  GfxDevice& d = k.device();
  d.setRenderState(GfxRenderState::AlphaRef, alphaRef);
  std::vector<uint32_t> seeThrough(32 * 32), someOpaque(32 * 32);
  for (size_t i = 0; i < seeThrough.size(); ++i) {
    seeThrough[i] = (rng() % 255) << 24 | (rng() & 0xFFFFFF);
    someOpaque[i] = (rng() % 2 ? 255u : rng() & 0xFF) << 24 | (rng() & 0xFFFFFF);
  }
  auto clear = k.texture(32, 32, seeThrough), opaque = k.texture(32, 32, someOpaque);
  const float scales[] = {1.0f, 0.7f, 1.6f, 2.5f};
  for (int i = 0; i < 32; ++i) {
    d.setTexture(0, i % 2 ? clear : opaque);
    // The opaque texels under a tint that is not.
    d.setRenderState(GfxRenderState::TextureFactor, i % 2 ? 0xFFFFFFFFu : 0xA0FFC080u - uint32_t(i));
    d.setTextureStageState(0, GfxTextureStageState::AlphaOp,
                           i % 8 == 6 ? GfxTextureOp::SelectArg2 : GfxTextureOp::Modulate);
    const float side = 32 * scales[i % 4], angle = i % 3 == 0 ? 0.0f : unit(rng) * 6.2832f;
    const float x = unit(rng) * 160 - 10, y = unit(rng) * 100 - 10;
    k.draw(GfxPrimitiveType::TriangleStrip, turnedQuad(x, y, side, side, angle, 0, 0, 1, 1), 2);
  }
  return k.backBuffer();
}

TEST(SoftSpanPaths, BlendedDrawsThatAreNeverOpaqueDrawAsThePortableCodeDrawsThem) {
  for (const uint32_t alphaRef : {0u, 90u}) {
    for (uint32_t seed = 1; seed <= 3; ++seed) {
      expectEveryKernelSetDrawsAsPortable("never opaque, alpha above " + std::to_string(alphaRef) + ", seed " +
                                              std::to_string(seed),
                                          180, 120, [&](Kit& k) { return neverOpaqueScene(k, alphaRef, seed); });
    }
  }
}

// Turned sprites magnified three to twelve times, at every angle, upright and
// near upright too: a block of sixteen pixels then crosses three or four
// texture rows (or columns, from the texture's transposed copy), which the
// vector kernels take from a window of rows instead of gathering, and its
// texels may wrap round the texture's sides. Some draws hold several quads
// turned differently, so that only a later one walks down the texture's
// columns.
TgaImage magnifiedScene(Kit& k, bool bilinear, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto tex = startScene(k, bilinear, 0xFF402010, 16, 16, 5, rng);
  GfxDevice& d = k.device();
  const float scales[] = {3.7f, 4.5f, 6.0f, 8.0f, 12.0f, 3.0f};
  const float angles[] = {0.0f, 0.03f, 1.5408f, 1.5708f, 3.1216f, 4.7f};
  for (int i = 0; i < 36; ++i) {
    const float side = 16.0f * scales[i % 6];
    d.setRenderState(GfxRenderState::AlphaBlendEnable, i % 4 != 0 ? 1u : 0u);
    d.setRenderState(GfxRenderState::TextureFactor, i % 3 == 0 ? 0xFFFFFFFF : 0xB0FF9060 + uint32_t(i));
    const float u0 = (i % 2) ? -unit(rng) : float(rng() % 4) / 4, v0 = unit(rng) - 0.5f;
    std::vector<GfxVertex> quads;
    const int count = i % 3 == 0 ? 3 : 1;
    for (int q = 0; q < count; ++q) {
      const float angle = (i % 3 == 1) ? angles[(i / 3) % 6] : unit(rng) * 6.2832f;
      const float x = unit(rng) * 220 - 20, y = unit(rng) * 150 - 20;
      const std::vector<GfxVertex> corner = turnedQuad(x, y, side, side, angle, u0, v0, u0 + 1, v0 + 1);
      quads.insert(quads.end(), {corner[0], corner[1], corner[2], corner[1], corner[3], corner[2]});
    }
    k.draw(GfxPrimitiveType::TriangleList, quads, uint32_t(2 * count));
  }
  return k.backBuffer();
}

TEST(SoftSpanPaths, MagnifiedTurnedSpritesDrawAsThePortableCodeDrawsThem) {
  for (const bool bilinear : {true, false}) {
    for (uint32_t seed = 1; seed <= 3; ++seed) {
      expectEveryKernelSetDrawsAsPortable(std::string(bilinear ? "bilinear" : "point") + " magnified seed " +
                                              std::to_string(seed),
                                          200, 140, [&](Kit& k) { return magnifiedScene(k, bilinear, seed); });
    }
  }
}

// Grey textures (blue, green and red one value in every texel, as smoke is
// painted) turned at one to four pixels a texel and tinted grey, as wreck
// smoke is drawn: the vector kernels then mix green and alpha alone. Some
// tints are not grey, and one texture has a single texel that is not, so
// that those draws mix every channel.
TgaImage greyScene(Kit& k, bool oneTinted, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  k.pixelSpace();
  k.engineStates(true);
  k.clear(0xFF304050);
  std::vector<uint32_t> texels(32 * 32);
  for (uint32_t& t : texels) {
    const uint32_t a = rng() % 3 == 0 ? 0u : rng() % 4 == 0 ? 255u : rng() & 0xFF;
    t = a << 24 | (rng() & 0xFF) * 0x010101u;
  }
  if (oneTinted) texels[5 * 32 + 7] ^= 0x000100u;
  k.device().setTexture(0, k.texture(32, 32, texels));
  GfxDevice& d = k.device();
  const float scales[] = {1.0f, 1.6f, 2.4f, 3.2f, 1.3f};
  const uint32_t tints[] = {0x80404040, 0xFF808080, 0x20FFFFFF, 0xA0FF9060};
  for (int i = 0; i < 40; ++i) {
    const float side = 32.0f * scales[i % 5];
    d.setRenderState(GfxRenderState::AlphaBlendEnable, i % 5 != 4 ? 1u : 0u);
    d.setRenderState(GfxRenderState::TextureFactor, tints[(i / 5) % 4]);
    const float angle = unit(rng) * 6.2832f;
    const float x = unit(rng) * 200 - 20, y = unit(rng) * 140 - 20;
    const float u0 = (i % 2) ? -unit(rng) : 0.0f, v0 = unit(rng) - 0.5f;
    k.draw(GfxPrimitiveType::TriangleStrip, turnedQuad(x, y, side, side, angle, u0, v0, u0 + 1, v0 + 1), 2);
  }
  return k.backBuffer();
}

TEST(SoftSpanPaths, GreyTexturesTintedGreyDrawAsThePortableCodeDrawsThem) {
  for (const bool oneTinted : {false, true}) {
    for (uint32_t seed = 1; seed <= 3; ++seed) {
      expectEveryKernelSetDrawsAsPortable(std::string(oneTinted ? "one texel tinted" : "grey") + " seed " +
                                              std::to_string(seed),
                                          200, 140, [&](Kit& k) { return greyScene(k, oneTinted, seed); });
    }
  }
}

// Round soft puffs, clear outside a disc, drawn as wreck smoke is: grey or
// tinted texels, magnified one and a half to three times, turned at any
// angle, tinted half clear and blended, so that every block is blended over
// the target; with an alpha reference above 0 some, and with a texel tinted
// the whole texture, take the other paths again. factorColour: the colour
// is the tint's alone (its channels forced), the alpha the texel's by the
// tint's.
TgaImage puffScene(Kit& k, uint32_t alphaRef, bool oneTinted, bool factorColour, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  k.pixelSpace();
  k.engineStates(true);
  k.clear(0xFF102030);
  std::vector<uint32_t> texels(64 * 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float dx = float(x) - 31.5f, dy = float(y) - 31.5f, r = std::sqrt(dx * dx + dy * dy) / 30.0f;
      const float a = r >= 1.0f ? 0.0f : (1.0f - r) * (0.7f + 0.3f * unit(rng));
      texels[size_t(y) * 64 + size_t(x)] = uint32_t(a * 255.0f) << 24 | (100 + rng() % 100) * 0x010101u;
    }
  }
  if (oneTinted) texels[32 * 64 + 20] ^= 0x000100u;
  k.device().setTexture(0, k.texture(64, 64, texels));
  GfxDevice& d = k.device();
  d.setRenderState(GfxRenderState::AlphaBlendEnable, 1u);
  d.setRenderState(GfxRenderState::AlphaRef, alphaRef);
  if (factorColour) {
    d.setTextureStageState(0, GfxTextureStageState::ColorOp, GfxTextureOp::SelectArg2);
    d.setTextureStageState(0, GfxTextureStageState::ColorArg2, GfxTextureArg::TFactor);
  }
  const uint32_t tints[] = {0x80404040, 0x80FF9060, 0x30FFFFFF};
  for (int i = 0; i < 30; ++i) {
    d.setRenderState(GfxRenderState::TextureFactor, tints[i % 3]);
    const float side = 64.0f * (1.5f + 1.5f * unit(rng)), angle = unit(rng) * 6.2832f;
    const float x = unit(rng) * 360 - 40, y = unit(rng) * 260 - 40;
    k.draw(GfxPrimitiveType::TriangleStrip, turnedQuad(x, y, side, side, angle, 0, 0, 1, 1), 2);
  }
  return k.backBuffer();
}

TEST(SoftSpanPaths, SmokePuffsBlendedOverTheTargetDrawAsThePortableCodeDrawsThem) {
  for (const uint32_t alphaRef : {0u, 20u}) {
    for (const bool oneTinted : {false, true}) {
      for (const bool factorColour : {false, true}) {
        for (uint32_t seed = 1; seed <= 2; ++seed) {
          expectEveryKernelSetDrawsAsPortable(
              "alpha reference " + std::to_string(alphaRef) + (oneTinted ? ", one texel tinted" : ", grey") +
                  (factorColour ? ", the tint's colour" : "") + ", seed " + std::to_string(seed),
              320, 240, [&](Kit& k) { return puffScene(k, alphaRef, oneTinted, factorColour, seed); });
        }
      }
    }
  }
}

} // namespace

}  // namespace SoftSpanPathsTest
