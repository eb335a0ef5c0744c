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
