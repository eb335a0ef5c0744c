#include "BackdropPainter.h"

#include <algorithm>
#include <cmath>

#include "SkinShader.h"

namespace {

using S = SkinShader;
constexpr double kBackdropPi = 3.14159265358979323846;

// Noise that wraps every period cells along x and y.
double wrapping(double x, double y, double period, uint32_t seed, int octaves) {
  double sum = 0.0, weight = 0.5, total = 0.0;
  for (int k = 0; k < octaves; ++k) {
    const double p = period * double(1 << k), fx = std::fmod(x * double(1 << k), p), fy = std::fmod(y * double(1 << k), p);
    // Four corners of the lattice taken modulo the period.
    const double ix = std::floor(fx), iy = std::floor(fy), tx = fx - ix, ty = fy - iy;
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const int32_t x0 = int32_t(ix), y0 = int32_t(iy), n = int32_t(p);
    const int32_t x1 = (x0 + 1) % n, y1 = (y0 + 1) % n;
    const uint32_t s = seed + uint32_t(k) * 7919u;
    const double a = S::hashUnit(x0, y0, s), b = S::hashUnit(x1, y0, s), c = S::hashUnit(x0, y1, s),
                 d = S::hashUnit(x1, y1, s);
    sum += ((a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy) * weight;
    total += weight;
    weight *= 0.5;
  }
  return sum / total;
}

} // namespace

void BackdropPainter::paint(SpriteKind kind, SkinShader& skin) {
  const uint32_t tint = skin.tint, seed = skin.seed;
  const int w = skin.rect.width, h = skin.rect.height;
  const double aspect = skin.aspect();
  switch (kind) {
    case SpriteKind::Starfield:
      skin.shade([&](double u, double v) {
        const double x = (u + 1.0) * 0.5 * w, y = (v + 1.0) * 0.5 * h;
        const double across = (v - 0.3 * u) * 2.0;
        const double haze = S::noise(x / 96.0, y / 96.0, seed) / (1.0 + across * across * 2.0);
        uint32_t rgb = S::mix(0x02030Au, S::scale(tint, 0.45), haze * 0.6);
        const double star = S::hashUnit(int32_t(x), int32_t(y), seed + 1u);
        if (star > 0.9965) rgb = S::mix(rgb, S::mix(0xFFFFFFu, tint, 0.2 * S::hashUnit(int32_t(y), int32_t(x), seed)), (star - 0.9965) / 0.0035);
        return S::argb(rgb, 1.0);
      });
      break;
    case SpriteKind::Worldmap:
      // Longitude along x, latitude along y; the noise is taken on the sphere so
      // that the map joins at the date line.
      skin.shade([&](double u, double v) {
        const double lon = u * kBackdropPi, lat = v * kBackdropPi / 2.0;
        const double px = std::cos(lat) * std::cos(lon), py = std::cos(lat) * std::sin(lon), pz = std::sin(lat);
        const double land = S::fractal(px * 1.6 + 4.0, py * 1.6 + pz * 0.9 + 4.0, seed, 3) +
                            0.15 * S::noise(pz * 3.0 + 9.0, px * 3.0 + 9.0, seed);
        if (std::fabs(v) > 0.86) return S::argb(0xF0F4F8u, 1.0);
        if (land > 0.57) return S::argb(S::mix(0x3A8A30u, 0xA89060u, (land - 0.57) * 5.0), 1.0);
        return S::argb(S::mix(0x0A2A6Au, 0x2A70B8u, land / 0.57), 1.0);
      });
      break;
    case SpriteKind::Planet:
      skin.shade([&](double u, double v) {
        const double d2 = u * u + v * v;
        if (d2 >= 0.9 * 0.9) return d2 < 1.0 ? S::argb(S::mix(tint, 0xFFFFFFu, 0.5), (1.0 - std::sqrt(d2)) * 5.0) : 0u;
        const double z = std::sqrt(0.81 - d2) / 0.9;
        const double bands = S::fractal(u * 3.0 + 30.0, v * 6.0 + 30.0, seed + uint32_t(skin.index), 3);
        const double light = std::max(0.08, -0.5 * u / 0.9 - 0.45 * v / 0.9 + 0.74 * z);
        return S::argb(S::scale(S::mix(tint, 0xFFFFFFu, bands * 0.4), 0.3 + 0.8 * light), 1.0);
      });
      break;
    case SpriteKind::Terrain: {
      const double period = 4.0;
      skin.shade([&](double u, double v) {
        const double x = (u + 1.0) * 0.5 * period * aspect, y = (v + 1.0) * 0.5 * period;
        const double n = wrapping(x, y, period, seed, 3);
        return S::argb(S::scale(tint, 0.45 + 0.9 * n), 1.0);
      });
      break;
    }
    case SpriteKind::Ramp: {
      const uint32_t hue = S::mix(tint, S::hashUnit(skin.index, 1, seed) < 0.5 ? 0x60E0FFu : 0xC080FFu, 0.4 * skin.index);
      skin.shade([&](double u, double) {
        const double t = (u + 1.0) / 2.0;
        return S::argb(t < 0.5 ? S::mix(0x000010u, hue, t * 2.0) : S::mix(hue, 0xFFFFFFu, t * 2.0 - 1.0), 1.0);
      });
      break;
    }
    default:
      // A nebula: clouds of the colour and a deeper one over dark space, with stars.
      skin.shade([&](double u, double v) {
        const double x = (u + 1.0) * 0.5 * w / 128.0, y = (v + 1.0) * 0.5 * h / 128.0;
        const double cloud = S::fractal(x, y, seed, 3), deep = S::noise(x * 0.7 + 5.0, y * 0.7 + 5.0, seed + 3u);
        uint32_t rgb = S::mix(0x04040Cu, tint, S::smooth(0.35, 0.8, cloud));
        rgb = S::mix(rgb, S::mix(tint, 0xFF60A0u, 0.5), 0.5 * S::smooth(0.55, 0.85, deep));
        const double px = (u + 1.0) * 0.5 * w, py = (v + 1.0) * 0.5 * h;
        if (S::hashUnit(int32_t(px), int32_t(py), seed + 9u) > 0.998) rgb = 0xFFFFFFu;
        return S::argb(rgb, 1.0);
      });
      break;
  }
}
