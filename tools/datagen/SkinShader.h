#pragma once
// One skin of a sheet as the sprite painters draw it: the skin's rectangle on
// the canvas, its place among the sheet's skins (a frame of an animation or a
// variant), the sheet's colour and a seed from the sheet's name. Painters
// shade it pixel by pixel through a function of the pixel centre's position,
// u across and v down, both from -1 to 1 over the skin; each result is laid
// over what is there. The colour helpers work on 0xRRGGBB and 0xAARRGGBB.

#include <cmath>
#include <cstdint>

#include "Canvas.h"
#include "language/ResourceManifest.h"

class SkinShader {
 public:
  SkinShader(Canvas& canvas, const ResourceManifest::SkinRow& rect, int index, int count, uint32_t tint, uint32_t seed);

  Canvas& canvas;
  const ResourceManifest::SkinRow rect;
  const int index;
  const int count;
  const uint32_t tint;  // 0xRRGGBB
  const uint32_t seed;
  // Which of a family of sheets this is (0 for A, 1 for B, ...), for painters that vary by it.
  int variant = 0;

  // The frame's place in its animation, 0 for the first to 1 for the last.
  double phase() const { return count > 1 ? double(index) / double(count - 1) : 0.0; }
  // Width over height.
  double aspect() const { return double(rect.width) / double(rect.height); }

  template <class Shade>
  void shade(Shade&& fn) {
    for (int y = 0; y < rect.height; ++y) {
      const double v = (2.0 * y + 1.0) / rect.height - 1.0;
      for (int x = 0; x < rect.width; ++x) {
        const uint32_t argb = fn((2.0 * x + 1.0) / rect.width - 1.0, v);
        if (argb >> 24) canvas.blend(rect.left + x, rect.top + y, argb);
      }
    }
  }

  static uint32_t argb(uint32_t rgb, double alpha);
  // From a to b by t (0-1), channel by channel.
  static uint32_t mix(uint32_t a, uint32_t b, double t);
  // Each channel times the factor, kept within 0-255.
  static uint32_t scale(uint32_t rgb, double factor);
  // 0 below edge0, 1 above edge1, smooth between.
  static double smooth(double edge0, double edge1, double x);
  // Smooth value noise in 0-1 over the plane, one lattice cell a unit; the same
  // for the same seed everywhere.
  static double noise(double x, double y, uint32_t seed);
  // Noise of the octaves, each twice as fine and half as strong.
  static double fractal(double x, double y, uint32_t seed, int octaves);
  // A number in 0-1 for a lattice point.
  static double hashUnit(int32_t x, int32_t y, uint32_t seed);
};
