#pragma once
// Pixel arithmetic of the software rasteriser. Pixels are A8R8G8B8 values. Every
// product of two 8-bit values is rounded to the nearest (x * y / 255), so 255
// is the exact identity and 0 the exact zero; the vector kernels compute the
// same numbers.

#include <cstddef>
#include <cstdint>

#include "soft/SoftImage.h"

namespace plat {

// Fixed-point texel coordinates (and interpolated colours): 16 fractional bits.
// Texel coordinates are stepped in 32 bits, wrapping: only bits 8 to 27 are
// read (the weight and a texel index below 4096), and those wrap with the
// texture, whose sides are powers of two.
constexpr int kTexelShift = 16;
constexpr int64_t kTexelOne = int64_t(1) << kTexelShift;

// Integer division rounded down and up; d > 0.
inline int64_t floorDiv(int64_t n, int64_t d) {
  int64_t q = n / d;
  if (n % d != 0 && n < 0) --q;
  return q;
}
inline int64_t ceilDiv(int64_t n, int64_t d) { return -floorDiv(-n, d); }

// The largest integer not above x, for |x| < 2^62 (no call into the maths
// library: vertices take several each).
inline int64_t floorToInt(double x) {
  const int64_t t = int64_t(x);  // towards zero
  return t - (double(t) > x ? 1 : 0);
}

// Fixed-point texels (or colour units) of a value, held well inside 64 bits:
// NaN is 0 and the value is held within 2^32 either side. Plain comparisons,
// so that it stays a few instructions wherever it is inlined.
inline int64_t toFixed(double x) {
  if (!(x == x)) return 0;
  x = x < -4294967296.0 ? -4294967296.0 : x > 4294967296.0 ? 4294967296.0 : x;
  return floorToInt(x * double(kTexelOne) + 0.5);
}

// round(a * b / 255) for a, b in 0..255.
inline uint32_t mul8(uint32_t a, uint32_t b) {
  const uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

inline uint32_t modulatePixel(uint32_t s, uint32_t f) {
  return mul8(s & 0xFF, f & 0xFF) | mul8((s >> 8) & 0xFF, (f >> 8) & 0xFF) << 8 |
         mul8((s >> 16) & 0xFF, (f >> 16) & 0xFF) << 16 | mul8(s >> 24, f >> 24) << 24;
}

// Every channel, alpha included: s x a + d x (255 - a), a = the source alpha.
inline uint32_t blendPixel(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24, ia = 255 - a;
  uint32_t rb = (s & 0xFF00FF) * a + (d & 0xFF00FF) * ia + 0x800080;
  rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
  uint32_t ag = ((s >> 8) & 0xFF00FF) * a + ((d >> 8) & 0xFF00FF) * ia + 0x800080;
  ag = (ag + ((ag >> 8) & 0xFF00FF)) & 0xFF00FF00;
  return rb | ag;
}

// Bilinear weights have eight bits: a x (256 - f) + b x f, over 256,
// truncated; f in 0..255.
constexpr int kWeightBits = 8;

inline uint32_t lerpPixel(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t g = 256 - f;
  const uint32_t rb = (((a & 0xFF00FF) * g + (b & 0xFF00FF) * f) >> 8) & 0xFF00FF;
  const uint32_t ag = (((a >> 8) & 0xFF00FF) * g + ((b >> 8) & 0xFF00FF) * f) & 0xFF00FF00;
  return rb | ag;
}

// The weight of the next texel for a fixed-point coordinate.
inline uint32_t texelWeight(uint32_t coordinate) {
  return (coordinate >> (16 - kWeightBits)) & ((1u << kWeightBits) - 1);
}

// What a draw samples: a texture with power-of-two sides and its wrap border,
// and where the draw has one, its transposed copy (SoftImage::transposedCopy).
struct SoftTexView {
  const uint32_t* pixels = nullptr;
  uint32_t pitch = 0;
  uint32_t wmask = 0, hmask = 0;
  uint32_t width = 0, height = 0;
  const uint32_t* transposed = nullptr;
  uint32_t transposedPitch = 0;
  // Some texel may have alpha 255 (SoftImage::someOpaque).
  bool someOpaque = true;
  // Every texel is grey (SoftImage::grey).
  bool grey = false;

  static SoftTexView of(const SoftImage& image, const SoftImage* transposedCopy = nullptr) {
    SoftTexView t;
    t.someOpaque = image.someOpaque;
    t.grey = image.grey;
    t.pixels = image.pixels.data();
    t.pitch = image.pitch;
    t.width = image.width;
    t.height = image.height;
    t.wmask = image.width - 1;
    t.hmask = image.height - 1;
    if (transposedCopy) {
      t.transposed = transposedCopy->pixels.data();
      t.transposedPitch = transposedCopy->pitch;
    }
    return t;
  }
};

// Texel coordinates u, v are in texels (fixed point); point sampling takes the
// texel the point lies in.
inline uint32_t samplePoint(const SoftTexView& t, uint32_t u, uint32_t v) {
  const uint32_t x = (u >> kTexelShift) & t.wmask;
  const uint32_t y = (v >> kTexelShift) & t.hmask;
  return t.pixels[size_t(y) * t.pitch + x];
}

// u, v already moved back by half a texel, so that the four texels around the
// point are (x, y) to (x + 1, y + 1) and the weights are the fractions' top
// eight bits. Columns are mixed first (each result truncated), then the two
// results.
inline uint32_t sampleBilinear(const SoftTexView& t, uint32_t u, uint32_t v) {
  const uint32_t x = (u >> kTexelShift) & t.wmask;
  const uint32_t y = (v >> kTexelShift) & t.hmask;
  const uint32_t fx = texelWeight(u), fy = texelWeight(v);
  const uint32_t* r0 = t.pixels + size_t(y) * t.pitch + x;
  const uint32_t* r1 = r0 + t.pitch;
  return lerpPixel(lerpPixel(r0[0], r1[0], fy), lerpPixel(r0[1], r1[1], fy), fx);
}

// The constant part of writing one pixel: texture stage and alpha test.
struct SoftWriteParams {
  uint32_t orMask = 0;   // forces channels to 255 where the stage takes the factor alone
  uint32_t factor = 0xFFFFFFFF;
  int32_t alphaRef = -1;  // a pixel is written when its alpha is above this
};

template <bool Modulate, bool Blend>
inline void writePixel(uint32_t* d, uint32_t s, const SoftWriteParams& p) {
  s |= p.orMask;
  if constexpr (Modulate) s = modulatePixel(s, p.factor);
  if (int32_t(s >> 24) <= p.alphaRef) return;
  if constexpr (Blend) s = blendPixel(s, *d);
  *d = s;
}

} // namespace plat
