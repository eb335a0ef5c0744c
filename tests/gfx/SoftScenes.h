/*
 * Draws small fixed pictures whose inputs are all constants, so a scene gives the same input on
 * each run. A drawing function takes a kit, calls engineStates before its own state changes,
 * clears, draws and hands back the back buffer. The table at the end pairs these functions with a
 * name and the kit size their coordinates were written for. The tests also call several functions
 * directly and work out the expected pixels from the constants here, so changing a constant alters
 * both the reference pictures and those calculations.
 */
#pragma once
// The scenes of the software rasteriser's reference pictures in golden/: each
// draws into a kit's device and returns its back buffer.

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "support/gfx/GfxTestKit.h"

namespace softscenes {

using namespace gfxtest;

constexpr uint32_t kBackground = 0xFF203040;

// 4 x 4 texels: red, green, blue and white columns; alpha 255, 255, 170, 85 by row.
inline std::vector<uint32_t> colourTexels() {
  const uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  const uint32_t alphas[4] = {255, 255, 170, 85};
  std::vector<uint32_t> t(16);
  // The colours leave their top byte empty for the row's alpha: texel (1, 2) is 170 << 24 |
  // 0x00FF00 = 0xAA00FF00.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) t[y * 4 + x] = alphas[y] << 24 | colours[x];
  return t;
}

// Black and white, a checkerboard of texels.
inline std::vector<uint32_t> checkerTexels() {
  std::vector<uint32_t> t(16);
  // An odd sum of row and column is white: i = 4 is (0, 1), white, and i = 5 is (1, 1), black. The
  // even side keeps the colours alternating across the wrap too.
  for (int i = 0; i < 16; ++i) t[i] = ((i / 4 + i % 4) % 2) ? 0xFFFFFFFF : 0xFF000000;
  return t;
}

struct StageOps {
  uint32_t colour, alpha;
};

// The four channels differ, so a tint applied to the wrong channel shows. Modulating a white
// opaque texel gives this value itself.
constexpr uint32_t kFactor = 0xC0FF8040;

inline TgaImage tintScene(Kit& k, StageOps ops) {
  k.engineStates(false);
  k.pixelSpace();
  auto& d = k.device();
  d.setTextureStageState(0, GfxTextureStageState::ColorOp, ops.colour);
  d.setTextureStageState(0, GfxTextureStageState::AlphaOp, ops.alpha);
  d.setRenderState(GfxRenderState::TextureFactor, kFactor);
  k.clear(kBackground);
  auto tex = k.texture(4, 4, colourTexels());
  d.setTexture(0, tex);
  // Pixel centres lie on whole coordinates, so edges at halves cover pixels 0 to 31 exactly. Each
  // texel fills 8 x 8 pixels and no centre falls on a texel border: pixel 7 samples at 7.5 / 8 =
  // 0.94 texels, pixel 8 at 1.06.
  k.quad(-0.5f, -0.5f, 31.5f, 31.5f);
  return k.backBuffer();
}

inline TgaImage alphaZeroScene(Kit& k) {
  k.engineStates(false);
  k.pixelSpace();
  auto& d = k.device();
  d.setRenderState(GfxRenderState::AlphaBlendEnable, 0);
  k.clear(kBackground);
  std::vector<uint32_t> t(16);
  // The clear texels are magenta underneath. With blending off, a zero alpha does not hide that
  // colour, so the background survives there only if the pixels are rejected by their alpha.
  for (int i = 0; i < 16; ++i) t[i] = ((i / 4 + i % 4) % 2) ? 0x00FF00FF : 0xFF00FF00;
  d.setTexture(0, k.texture(4, 4, t));
  k.quad(-0.5f, -0.5f, 31.5f, 31.5f);
  return k.backBuffer();
}

// Four bands of background (the lower two half transparent), four stripes of
// an orange factor with alphas 64 to 255 over them. The stripes are 7 and 8
// pixels wide.
inline const uint32_t kBands[4] = {0xFF3366CC, 0xFFCC3333, 0x80108010, 0x40FFFFFF};
inline const uint32_t kStripeAlpha[4] = {0x40, 0x80, 0xC0, 0xFF};
// Five edges bound four stripes; stripe s runs from its edge up to, but not including, the next.
// The last edge is also the width of the scene and of the cleared bands.
inline const int kStripeX[5] = {0, 7, 15, 22, 30};

inline TgaImage blendScene(Kit& k) {
  k.engineStates(false);
  k.pixelSpace();
  auto& d = k.device();
  for (int b = 0; b < 4; ++b) {
    GfxRect r{0, b * 4, 30, b * 4 + 4};
    // Clearing stores the band's colour as it is, alpha included, which gives the stripes a known
    // destination alpha to mix with. Stripe 0 over band 0 gives alpha (64 x 64 + 255 x 191 + 127)
    // / 255 = 207.
    d.clear(1, &r, GFXCLEAR_TARGET, kBands[b], 1.0f, 0);
  }
  d.setTexture(0, k.texture(1, 1, {0xFFFFFFFF}));
  for (int s = 0; s < 4; ++s) {
    d.setRenderState(GfxRenderState::TextureFactor, kStripeAlpha[s] << 24 | 0xFF8000);
    k.quad(kStripeX[s] - 0.5f, -0.5f, kStripeX[s + 1] - 0.5f, 15.5f);
  }
  return k.backBuffer();
}

inline TgaImage wrapScene(Kit& k) {
  k.engineStates(false);
  k.pixelSpace();
  k.clear(kBackground);
  std::vector<uint32_t> t(16);
  // Red tells the column and green the row, so each texel is unique: i = 6 is column 2, row 1,
  // 0xFFAA5580.
  for (int i = 0; i < 16; ++i) t[i] = 0xFF000000 | uint32_t(i % 4) * 0x550000 | uint32_t(i / 4) * 0x005500 | 0x80;
  k.device().setTexture(0, k.texture(4, 4, t));
  // Three repeats over 24 pixels make two pixels a texel, starting at a negative coordinate. Pixel
  // 0 samples u = -0.4375, which is -1.75 texels; that rounds down to -2 and wraps to column 2.
  k.quad(-0.5f, -0.5f, 23.5f, 23.5f, -0.5f, -0.5f, 2.5f, 2.5f);
  return k.backBuffer();
}

inline TgaImage filterScene(Kit& k, bool bilinear) {
  k.engineStates(bilinear);
  k.pixelSpace();
  k.clear(kBackground);
  k.device().setTexture(0, k.texture(4, 4, checkerTexels()));
  k.quad(-0.5f, -0.5f, 31.5f, 31.5f);
  return k.backBuffer();
}

inline TgaImage primitiveScene(Kit& k, GfxPrimitiveType type) {
  k.engineStates(false);
  k.pixelSpace();
  k.clear(0xFF000000);
  k.device().setTexture(0, nullptr);
  const uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF,
                 yellow = 0xC0FFFF00;
  switch (type) {
    case GfxPrimitiveType::PointList:
      // Fractions pick the nearest pixel: (29.4, 3.6) lights (29, 4), and the exact halves of
      // (15.5, 15.5) go down to (15, 15).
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
      // Six triangles need seven rim points, the last back at the first one's place. Its colour is
      // rim[6 % 4], blue, where the first is red, so the fan has a colour seam there.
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
inline const GfxViewport kViewportA{2, 2, 12, 10, 0, 1};
// Shares no pixel with the first viewport, and a black border is left round both to show anything
// drawn outside them.
inline const GfxViewport kViewportB{18, 12, 12, 10, 0, 1};

inline TgaImage viewportScene(Kit& k) {
  k.engineStates(false);
  auto& d = k.device();
  k.clear(0xFF000000);
  d.setViewport(kViewportA);
  k.clear(0xFFFF0000);
  d.setTexture(0, nullptr);
  // Must be drawn while the first viewport is set. Blended over its red, the green gives
  // 0xBF7F8000.
  k.draw(GfxPrimitiveType::TriangleList, {vtx(-50, -50, 0x8000FF00), vtx(50, -50, 0x8000FF00), vtx(0, 60, 0x8000FF00)},
         1);
  d.setViewport(kViewportB);
  k.clear(0xFF0000FF);
  return k.backBuffer();
}

// A fan of twelve half-transparent triangles around a point off the pixel grid,
// and a quad cut along its diagonal.
constexpr uint32_t kHalfWhite = 0x80FFFFFF;

// Half transparency exposes both faults an edge can have: a pixel covered once over black has
// colour channels of 128, one covered twice 192, and a gap stays black. The fan ends left of x =
// 23 and the quad starts at 24.2; they must stay apart, or their overlap would blend twice.
inline TgaImage sharedEdgeScene(Kit& k) {
  k.engineStates(false);
  k.pixelSpace();
  k.clear(0xFF000000);
  k.device().setTexture(0, nullptr);
  std::vector<GfxVertex> fan{vtx(12.3f, 11.7f, kHalfWhite)};
  for (int i = 0; i <= 12; ++i) {
    // The thirteenth point returns to the first and closes the fan. The extra 0.1 radian keeps the
    // spokes from being level or upright.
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
inline void perspectiveCamera(Kit& k) {
  auto& d = k.device();
  d.setTransform(GfxTransform::World, GfxMatrix());
  d.setTransform(GfxTransform::View, lookAtLH({0, 0, -40}, {0, 0, 0}, {0, 1, 0}));
  // The view's height is its width times 32 / 48, which suits 48 x 32 kits; another shape would
  // stretch the picture.
  d.setTransform(GfxTransform::Projection, perspectiveLH(2.0f, 2.0f * 32 / 48, 1.0f, 1000.0f));
}

inline TgaImage perspectiveScene(Kit& k) {
  k.engineStates(false);
  perspectiveCamera(k);
  k.clear(kBackground);
  k.device().setTexture(0, k.texture(4, 4, checkerTexels()));
  // The floor runs from 100 units in front of the camera to 10, where its corners fall outside the
  // picture. With depths so far apart, texture coordinates stepped evenly across the screen would
  // misplace the checks.
  k.draw(GfxPrimitiveType::TriangleStrip,
         {vtx(-30, -12, 0xFFFFFFFF, 0, 0, 60), vtx(30, -12, 0xFFFFFFFF, 1, 0, 60),
          vtx(-30, -12, 0xFFFFFFFF, 0, 2, -30), vtx(30, -12, 0xFFFFFFFF, 1, 2, -30)},
         2);
  return k.backBuffer();
}

// Textured quads through every way of sampling, at fractions of texels off
// any simple grid: along texture rows (magnified, and mirrored), minified, and
// rotated; bilinear but for the last, which is point-sampled and rotated.
inline TgaImage samplingScene(Kit& k) {
  k.engineStates(true);
  k.pixelSpace();
  auto& d = k.device();
  k.clear(kBackground);
  std::vector<uint32_t> t(64);
  // Seven alphas against eight columns shift the pattern by one each row. The largest alpha is
  // 0x40 + 0x1B x 6 = 0xE2 and the smallest blue 255 - 189 = 66, so neither overflows its byte.
  for (int i = 0; i < 64; ++i) t[i] = uint32_t(0x40 + 0x1B * (i % 7)) << 24 | uint32_t(i * 37 % 256) << 16 |
                                       uint32_t(i * 91 % 256) << 8 | uint32_t(255 - i * 3);
  d.setTexture(0, k.texture(8, 8, t));
  d.setRenderState(GfxRenderState::TextureFactor, 0xF0E0C0A0);
  // Along a row these three quads step about 0.52, -0.84 and 3.03 texels a pixel.
  k.quad(0.3f, 0.7f, 21.1f, 15.2f, 0.13f, 0.41f, 1.49f, 1.37f);   // magnified along rows
  k.quad(24.6f, 0.2f, 47.3f, 14.8f, 2.71f, 0.05f, 0.33f, 1.11f);  // mirrored
  k.quad(0.4f, 17.3f, 14.9f, 31.6f, 0.2f, 0.1f, 5.7f, 4.3f);     // minified
  auto rotated = [&](float cx, float cy) {
    // (c, s) and (-s, c) are the half sides of a square turned by 0.5 radian, 10.8 pixels a side;
    // each corner is the centre plus or minus both.
    const float c = std::cos(0.5f) * 5.4f, s = std::sin(0.5f) * 5.4f;
    return k.draw(GfxPrimitiveType::TriangleStrip,
                  {vtx(cx - c + s, cy - s - c, 0xFFFFFFFF, 0.1f, 0.2f), vtx(cx + c + s, cy + s - c, 0xFFFFFFFF, 1.3f, 0.2f),
                   vtx(cx - c - s, cy - s + c, 0xFFFFFFFF, 0.1f, 1.4f), vtx(cx + c - s, cy + s + c, 0xFFFFFFFF, 1.3f, 1.4f)},
                  2);
  };
  rotated(23.4f, 23.6f);
  k.engineStates(false);
  // Set again because engineStates has just been called to change the filter and may replace the
  // factor.
  d.setRenderState(GfxRenderState::TextureFactor, 0xF0E0C0A0);
  rotated(39.2f, 23.8f);
  return k.backBuffer();
}

// A triangle with one corner behind the camera.
inline TgaImage nearClipScene(Kit& k) {
  k.engineStates(false);
  perspectiveCamera(k);
  k.clear(0xFF000000);
  k.device().setTexture(0, nullptr);
  // Two corners are 40 units ahead of the camera and the third 20 behind it. The edges to the
  // third cross the near plane, at depth 1, after 39 / 60 = 0.65 of their length, so the cut
  // corners are 65% blue.
  k.draw(GfxPrimitiveType::TriangleList,
         {vtx(-20, -10, 0xFFFF0000, 0, 0, 0), vtx(20, -10, 0xFF00FF00, 0, 0, 0), vtx(0, 12, 0xFF0000FF, 0, 0, -60)},
         1);
  return k.backBuffer();
}

struct Scene {
  // Names the reference picture and ends the test's name, so it must be unique and hold only
  // letters, digits and underscores.
  const char* name;
  uint32_t width, height;
  std::function<TgaImage(Kit&)> draw;
};

inline const std::vector<Scene>& scenes() {
  // Built on the first call, so it is ready even when the test suite's parameters are gathered
  // during static initialisation.
  static const std::vector<Scene> all = {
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
  return all;
}

// GoogleTest finds this through the namespace of Scene, so it must stay here; otherwise failures
// would show the struct's raw bytes.
inline void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

} // namespace softscenes
