#include "ShotPainter.h"

#include <algorithm>
#include <cmath>

#include "SkinShader.h"

namespace {

using S = SkinShader;
constexpr double kShotPi = 3.14159265358979323846;

// White at the core through the colour to clear at the rim, by distance 0-1.
uint32_t glow(double d, uint32_t tint) {
  if (d >= 1.0) return 0;
  const uint32_t rgb = S::mix(0xFFFFFFu, tint, S::smooth(0.0, 0.45, d));
  return S::argb(rgb, std::pow(1.0 - d, 1.6));
}

// Value noise in 0-1 that repeats every `period` lattice cells along x.
double periodicNoise(double x, double y, int32_t period, uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const int32_t ix = ((int32_t(fx) % period) + period) % period, jx = (ix + 1) % period, iy = int32_t(fy);
  const double tx = x - fx, ty = y - fy;
  const double sx = tx * tx * (3.0 - 2.0 * tx), sy = ty * ty * (3.0 - 2.0 * ty);
  const double a = S::hashUnit(ix, iy, seed), b = S::hashUnit(jx, iy, seed);
  const double c = S::hashUnit(ix, iy + 1, seed), d = S::hashUnit(jx, iy + 1, seed);
  const double top = a + (b - a) * sx, bottom = c + (d - c) * sx;
  return top + (bottom - top) * sy;
}

// Two octaves of periodicNoise, the finer one twice as dense and half as strong.
double periodicFractal(double x, double y, int32_t period, uint32_t seed) {
  return (2.0 * periodicNoise(x, y, period, seed) + periodicNoise(2.0 * x, 2.0 * y, 2 * period, seed + 7919u)) / 3.0;
}

// The electric arc's centre line: a zig-zag through kArcKnots random heights
// with a finer jag of three times as many on top, repeating every 2 in u.
// Gives the height at u and its slope (dv/du).
struct ArcLine {
  static constexpr int kArcKnots = 8;
  static constexpr int kJagKnots = 3 * kArcKnots;
  double coarse[kArcKnots], fine[kJagKnots];

  explicit ArcLine(uint32_t seed) {
    for (int k = 0; k < kArcKnots; ++k) coarse[k] = 0.44 * (S::hashUnit(k, 1, seed) - 0.5);
    for (int k = 0; k < kJagKnots; ++k) fine[k] = 0.14 * (S::hashUnit(k, 2, seed) - 0.5);
  }
  template <int N>
  static void along(const double (&knots)[N], double u, double& height, double& slope) {
    const double t = (u + 1.0) / 2.0 * N;
    const int k = std::clamp(int(std::floor(t)), 0, N - 1);
    const double a = knots[k], b = knots[(k + 1) % N];
    height += a + (b - a) * (t - k);
    slope += (b - a) * N / 2.0;
  }
  void at(double u, double& height, double& slope) const {
    height = slope = 0.0;
    along(coarse, u, height, slope);
    along(fine, u, height, slope);
  }
};

} // namespace

void ShotPainter::paint(SpriteKind kind, SkinShader& skin) {
  const uint32_t tint = S::mix(skin.tint, 0xFFFFFFu, 0.25);
  const double phase = skin.phase(), aspect = skin.aspect();
  switch (kind) {
    case SpriteKind::Bolt:
      // A capsule along u, a third as thick as long.
      skin.shade([&](double u, double v) {
        const double x = std::max(std::fabs(u) - 0.55, 0.0) / 0.4, y = v * aspect / 0.45;
        return glow(std::sqrt(x * x + y * y), tint);
      });
      break;
    case SpriteKind::Dot:
      skin.shade([&](double u, double v) { return glow(std::sqrt(u * u + v * v) / 0.7, tint); });
      break;
    case SpriteKind::Beam:
      skin.shade([&](double u, double v) {
        const double ripple = 0.12 * std::sin(2.0 * kShotPi * (u * 2.0 + phase));
        return glow(std::fabs(v - ripple * (1.0 - std::fabs(v))) / 0.85, tint);
      });
      break;
    case SpriteKind::Flare: {
      const int rays = 4 + 2 * (skin.index % 3);
      skin.shade([&](double u, double v) {
        const double d = std::sqrt(u * u + v * v), a = std::atan2(v, u);
        const double ray = std::pow(std::fabs(std::cos(a * rays / 2.0)), 40.0) * (1.0 - d);
        const uint32_t core = glow(d / 0.55, tint);
        const double alpha = std::max(double(core >> 24) / 255.0, std::clamp(ray, 0.0, 1.0));
        return alpha > 0.0 ? S::argb(S::mix(0xFFFFFFu, tint, d), alpha) : 0u;
      });
      break;
    }
    case SpriteKind::Arc: {
      // A white-hot jagged line in a halo of the colour; the distance to the
      // line is measured across it, in the skin's own proportions.
      const ArcLine line(skin.seed);
      skin.shade([&](double u, double v) {
        double height, slope;
        line.at(u, height, slope);
        const double d = std::fabs(v - height) / std::sqrt(1.0 + slope * slope / (aspect * aspect));
        const double core = d < 0.14 ? std::pow(1.0 - d / 0.14, 1.2) : 0.0;
        const double halo = d < 0.45 ? 0.55 * std::pow(1.0 - d / 0.45, 2.5) : 0.0;
        const double alpha = std::max(core, halo);
        return alpha > 0.0 ? S::argb(S::mix(tint, 0xFFFFFFu, std::min(1.0, core * 1.5)), alpha) : 0u;
      });
      break;
    }
    case SpriteKind::Stream:
      // A band that swells gently along its length, white along the middle.
      skin.shade([&](double u, double v) {
        const double half = 0.72 + 0.06 * std::sin(kShotPi * 2.0 * u) + 0.04 * std::sin(kShotPi * 3.0 * u);
        return glow(std::fabs(v) / half, tint);
      });
      break;
    case SpriteKind::NoisyStream:
      // The band churned: its thickness and brightness follow noise that
      // repeats along the strip.
      skin.shade([&](double u, double v) {
        const double x = (u + 1.0) / 2.0 * 8.0;
        const double thick = periodicFractal(x, 0.0, 8, skin.seed);
        const double bright = periodicFractal(x, 1.5 + 2.0 * v, 8, skin.seed + 31u);
        const uint32_t c = glow(std::fabs(v) / (0.5 + 0.4 * thick), tint);
        return c ? S::argb(c & 0xFFFFFFu, double(c >> 24) / 255.0 * (0.7 + 0.3 * bright)) : 0u;
      });
      break;
    default:
      // A streak along u, its head at the right.
      skin.shade([&](double u, double v) {
        if (std::fabs(v) > 0.25) return 0u;
        const double t = (u + 1.0) / 2.0;
        return S::argb(S::mix(tint, 0xFFFFFFu, t), t * (1.0 - std::fabs(v) / 0.25));
      });
      break;
  }
}
