/*
 * Supplies the colour and noise arithmetic for shading functions. noise blends the hashUnit values
 * of the four lattice points round a position, and fractal sums octaves of noise; the helpers keep
 * no state, so equal arguments give equal results. The constructor holds the canvas by reference,
 * so the canvas must outlive the shader.
 */
#include "SkinShader.h"

#include <algorithm>

SkinShader::SkinShader(Canvas& canvasIn, const ResourceManifest::SkinRow& rectIn, int indexIn, int countIn,
                       uint32_t tintIn, uint32_t seedIn)
    : canvas(canvasIn), rect(rectIn), index(indexIn), count(countIn), tint(tintIn & 0xFFFFFFu), seed(seedIn) {}

uint32_t SkinShader::argb(uint32_t rgb, double alpha) {
  const double a = std::clamp(alpha, 0.0, 1.0);
  return uint32_t(a * 255.0 + 0.5) << 24 | (rgb & 0xFFFFFFu);
}

uint32_t SkinShader::mix(uint32_t a, uint32_t b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const double ca = double(a >> shift & 0xFF), cb = double(b >> shift & 0xFF);
    out |= uint32_t(ca + (cb - ca) * t + 0.5) << shift;
  }
  return out;
}

uint32_t SkinShader::scale(uint32_t rgb, double factor) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8)
    out |= uint32_t(std::clamp(double(rgb >> shift & 0xFF) * factor + 0.5, 0.0, 255.0)) << shift;
  return out;
}

double SkinShader::smooth(double edge0, double edge1, double x) {
  // The edges must differ. Given in reverse they make a falling ramp: smooth(1, 0, 0.25) has t =
  // 0.75.
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

double SkinShader::hashUnit(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = seed ^ (uint32_t(x) * 0x8DA6B343u) ^ (uint32_t(y) * 0xD8163841u);
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return double(h & 0xFFFFFFu) / double(0x1000000);
}

double SkinShader::noise(double x, double y, uint32_t seed) {
  // floor, not a bare cast, keeps the cells even across zero: x = -0.25 lies in cell -1 at tx =
  // 0.75.
  const double fx = std::floor(x), fy = std::floor(y);
  const int32_t ix = int32_t(fx), iy = int32_t(fy);
  const double tx = x - fx, ty = y - fy;
  const double sx = tx * tx * (3.0 - 2.0 * tx), sy = ty * ty * (3.0 - 2.0 * ty);
  const double a = hashUnit(ix, iy, seed), b = hashUnit(ix + 1, iy, seed);
  const double c = hashUnit(ix, iy + 1, seed), d = hashUnit(ix + 1, iy + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

double SkinShader::fractal(double x, double y, uint32_t seed, int octaves) {
  double sum = 0.0, weight = 0.5, total = 0.0;
  for (int k = 0; k < octaves; ++k) {
    sum += noise(x, y, seed + uint32_t(k) * 7919u) * weight;
    total += weight;
    x *= 2.0;
    y *= 2.0;
    weight *= 0.5;
  }
  // Dividing by the weights used keeps the sum in the range of noise; three octaves weigh 0.875.
  // At least one octave is needed, or this is 0 / 0.
  return sum / total;
}
