#include "BackdropPainter.h"

#include <algorithm>
#include <cmath>

#include "SkinShader.h"

namespace {

using S = SkinShader;
constexpr double kBackdropPi = 3.14159265358979323846;

// Noise that wraps every px cells along x and py cells along y.
double wrapping(double x, double y, double px, double py, uint32_t seed, int octaves) {
  double sum = 0.0, weight = 0.5, total = 0.0;
  for (int k = 0; k < octaves; ++k) {
    const double qx = px * double(1 << k), qy = py * double(1 << k);
    const double fx = std::fmod(x * double(1 << k), qx), fy = std::fmod(y * double(1 << k), qy);
    // Four corners of the lattice taken modulo the periods.
    const double ix = std::floor(fx), iy = std::floor(fy), tx = fx - ix, ty = fy - iy;
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const int32_t x0 = int32_t(ix), y0 = int32_t(iy), nx = int32_t(qx), ny = int32_t(qy);
    const int32_t x1 = (x0 + 1) % nx, y1 = (y0 + 1) % ny;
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
    case SpriteKind::Starfield: {
      // The haze in cells of 128 pixels and its diagonal band both repeat
      // with the sheet, and each star is one texel: the starfield tiles the
      // view without a visible join.
      const double cellsX = std::max(1.0, std::round(w / 128.0)), cellsY = std::max(1.0, std::round(h / 128.0));
      skin.shade([&](double u, double v) {
        const double x = (u + 1.0) * 0.5 * w, y = (v + 1.0) * 0.5 * h;
        const double band = 0.5 + 0.5 * std::cos(kBackdropPi * (v - u));
        const double haze = wrapping(x / w * cellsX, y / h * cellsY, cellsX, cellsY, seed, 3) * (0.15 + 0.85 * band * band);
        uint32_t rgb = S::mix(0x02030Au, S::scale(tint, 0.45), haze * 0.6);
        const double star = S::hashUnit(int32_t(x), int32_t(y), seed + 1u);
        if (star > 0.9965) rgb = S::mix(rgb, S::mix(0xFFFFFFu, tint, 0.2 * S::hashUnit(int32_t(y), int32_t(x), seed)), (star - 0.9965) / 0.0035);
        return S::argb(rgb, 1.0);
      });
      break;
    }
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
        const double n = wrapping(x, y, period, period, seed, 3);
        return S::argb(S::scale(tint, 0.45 + 0.9 * n), 1.0);
      });
      break;
    }
    case SpriteKind::Sky: {
      // High air seen on the way down: deep blue at the top, lighter towards
      // the haze at the bottom, with long soft banks of cloud that thicken
      // downwards; the clouds repeat across the sheet.
      const double cellsX = std::max(1.0, std::round(w / 256.0)), cellsY = std::max(1.0, std::round(h / 64.0));
      skin.shade([&](double u, double v) {
        const double t = (v + 1.0) / 2.0;
        const uint32_t air = t < 0.55 ? S::mix(0x0A1848u, 0x2A64B4u, t / 0.55) : S::mix(0x2A64B4u, 0x8CBCE6u, (t - 0.55) / 0.45);
        const double x = (u + 1.0) / 2.0 * cellsX, y = t * cellsY;
        const double cloud = S::smooth(0.45, 0.75, wrapping(x, y, cellsX, cellsY, seed, 4)) * (0.15 + 0.5 * t);
        return S::argb(S::mix(air, S::mix(0xFFFFFFu, tint, 0.15), cloud), 1.0);
      });
      break;
    }
    case SpriteKind::DeepWater: {
      // The sea seen from within, drawn large: lit blue-green under the
      // surface at the top, dark blue in the deep, with faint slanting shafts
      // of light from above. Only broad shapes, and a texel's worth of grain
      // that keeps the gradient from showing bands when it is magnified.
      skin.shade([&](double u, double v) {
        const double t = (v + 1.0) / 2.0;
        uint32_t rgb = S::mix(0x2A7890u, 0x06182Cu, std::pow(t, 0.8));
        const double shaft = S::smooth(0.5, 0.85, S::fractal(u * 3.0 + v * 0.8 + 40.0, 0.5, seed, 2));
        rgb = S::mix(rgb, 0x9CD8E0u, 0.22 * shaft * (1.0 - t) * (1.0 - t));
        const double x = (u + 1.0) * 0.5 * w, y = (v + 1.0) * 0.5 * h;
        const double grain = (S::hashUnit(int32_t(x), int32_t(y), seed + 5u) - 0.5) * 3.0;
        return S::argb(S::scale(rgb, 1.0 + grain / 96.0), 1.0);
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
