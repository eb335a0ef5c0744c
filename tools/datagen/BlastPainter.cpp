#include "BlastPainter.h"

#include <algorithm>
#include <cmath>

#include "SkinShader.h"

namespace {

using S = SkinShader;

} // namespace

void BlastPainter::paint(SpriteKind kind, SkinShader& skin) {
  const double t = skin.phase();
  const uint32_t tint = skin.tint, seed = skin.seed;
  switch (kind) {
    case SpriteKind::Explosion: {
      const double radius = 0.3 + 0.65 * t;
      skin.shade([&](double u, double v) {
        const double wobble = 0.12 * S::noise(u * 4.0 + 10.0, v * 4.0 + 10.0, seed);
        const double d = std::sqrt(u * u + v * v) / radius + wobble;
        if (d >= 1.0) return 0u;
        // White, yellow, orange, dark red outward; the whole fireball darkens with age.
        const uint32_t hot = d < 0.4 ? S::mix(0xFFFFF0u, 0xFFD040u, d / 0.4)
                                     : d < 0.75 ? S::mix(0xFFD040u, 0xF06018u, (d - 0.4) / 0.35)
                                                : S::mix(0xF06018u, 0x601008u, (d - 0.75) / 0.25);
        return S::argb(S::mix(hot, 0x402018u, t * 0.6), (1.0 - d * d) * (1.0 - 0.7 * t));
      });
      break;
    }
    case SpriteKind::Smoke: {
      const double radius = 0.35 + 0.6 * t;
      skin.shade([&](double u, double v) {
        const double puff = S::fractal(u * 3.0 + 20.0, v * 3.0 + 20.0, seed, 3);
        const double d = std::sqrt(u * u + v * v) / radius;
        if (d >= 1.0) return 0u;
        const double grey = 0.55 + 0.35 * puff - 0.2 * d;
        return S::argb(S::scale(0xD8D8D8u, grey), (1.0 - d) * (0.5 + 0.5 * puff) * (1.0 - 0.75 * t));
      });
      break;
    }
    case SpriteKind::Ring:
      skin.shade([&](double u, double v) {
        const double d = std::sqrt(u * u + v * v), band = std::fabs(d - 0.75) / 0.2;
        if (band >= 1.0) return 0u;
        return S::argb(S::mix(0xFFFFFFu, tint, band), (1.0 - band) * (1.0 - band));
      });
      break;
    default:
      skin.shade([&](double u, double v) {
        const double d = std::sqrt(u * u + v * v);
        if (d >= 1.0) return 0u;
        return S::argb(S::mix(0xFFFFFFu, tint, d), (1.0 - d) * (1.0 - d));
      });
      break;
  }
}
