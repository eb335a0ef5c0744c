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
      // A blast in three stages over the frames: a white-hot core that
      // flashes and is gone by the third of the way; a fireball that grows
      // fast, then slower, and cools from yellow through orange to red, the
      // cooler the further out; and smoke that gathers behind it as it dies
      // and fades in the last frames.
      const double fireRadius = 0.3 + 0.62 * std::sqrt(t), smokeRadius = 0.4 + 0.58 * t;
      const double coreRadius = 0.3 * (1.0 - S::smooth(0.0, 0.35, t));
      const double fireLeft = 1.0 - S::smooth(0.45, 0.9, t);
      const double smokeLeft = S::smooth(0.25, 0.55, t) * (1.0 - 0.8 * S::smooth(0.7, 1.0, t));
      skin.shade([&](double u, double v) {
        const double r = std::sqrt(u * u + v * v);
        const double wobble = 0.12 * S::noise(u * 4.0 + 10.0, v * 4.0 + 10.0, seed);
        // The smoke beneath: grey puffs, darker at the edge.
        double smokeAlpha = 0.0;
        uint32_t smokeColour = 0x000000u;
        const double ds = r / smokeRadius + 0.5 * wobble;
        if (ds < 1.0 && smokeLeft > 0.0) {
          const double puff = S::fractal(u * 3.0 + 20.0, v * 3.0 + 20.0, seed, 3);
          smokeColour = S::scale(0x9A9490u, 0.55 + 0.45 * puff - 0.25 * ds);
          smokeAlpha = (1.0 - ds * ds) * (0.45 + 0.55 * puff) * smokeLeft;
        }
        // The fire over it: the heat falls outwards and with age.
        double fireAlpha = 0.0;
        uint32_t fireColour = 0x000000u;
        const double df = r / fireRadius + wobble;
        if (df < 1.0 && fireLeft > 0.0) {
          const double heat = std::clamp((1.0 - df) * 1.25 * (1.0 - 0.8 * t) + (r < coreRadius ? 1.0 : 0.0), 0.0, 1.0);
          fireColour = heat > 0.8   ? S::mix(0xFFD848u, 0xFFFFF0u, (heat - 0.8) / 0.2)
                       : heat > 0.55 ? S::mix(0xFF8C1Cu, 0xFFD848u, (heat - 0.55) / 0.25)
                       : heat > 0.3  ? S::mix(0xD8300Cu, 0xFF8C1Cu, (heat - 0.3) / 0.25)
                                     : S::mix(0x701006u, 0xD8300Cu, heat / 0.3);
          fireAlpha = std::min(1.0, (1.0 - df * df) * 1.4) * fireLeft;
        }
        const double alpha = fireAlpha + smokeAlpha * (1.0 - fireAlpha);
        if (alpha <= 0.0) return 0u;
        return S::argb(S::mix(smokeColour, fireColour, fireAlpha / alpha), alpha);
      });
      break;
    }
    case SpriteKind::Flame: {
      const double radius = 0.3 + 0.65 * t;
      skin.shade([&](double u, double v) {
        const double wobble = 0.12 * S::noise(u * 4.0 + 10.0, v * 4.0 + 10.0, seed);
        const double d = std::sqrt(u * u + v * v) / radius + wobble;
        if (d >= 1.0) return 0u;
        // White, yellow, orange, dark red outward; the whole flame darkens with age.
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
    case SpriteKind::Band: {
      // Across the band (down the skin): a bright line in the middle in a
      // soft glow that is clear at both edges; along it (across the skin)
      // every column alike, so that the copies round a ring join unseen.
      const double core = 0.12 + 0.06 * double(skin.variant % 4);
      skin.shade([&](double, double v) {
        const double d = std::fabs(v), line = std::exp(-(d / core) * (d / core));
        const double alpha = std::min(1.0, line + 0.45 * (1.0 - d) * (1.0 - d)) * (1.0 - S::smooth(0.8, 1.0, d));
        if (alpha <= 0.0) return 0u;
        return S::argb(S::mix(S::mix(tint, 0xFFFFFFu, 0.6), 0xFFFFFFu, line), alpha);
      });
      break;
    }
    default:
      skin.shade([&](double u, double v) {
        const double d = std::sqrt(u * u + v * v);
        if (d >= 1.0) return 0u;
        return S::argb(S::mix(0xFFFFFFu, tint, d), (1.0 - d) * (1.0 - d));
      });
      break;
  }
}
