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

// The strips laid along a terrain's edge. The picture's bottom row lies on
// the terrain and its top row is the tip away from it: solid from the bottom
// up to an edge whose height (0-1 of the picture) varies along x with the
// picture's width as its period, clear above it, so that the strip repeats
// along its length. Rock: angular lumps over a fine grain, a light rim and a
// dark outline along the edge. Ice: sharp icicle points over a low shelf.
// Grass: a dense turf at the bottom and blades rising from it.
enum class StripEdge : uint8_t { Rocky, Icy, Blades };

struct StripLook {
  StripEdge edge;
  uint32_t body;   // the material's colour, mixed a little towards the sheet's
  uint32_t light;  // the colour towards the edge
  uint32_t dark;   // the outline
  double base;     // the edge's lowest height
  double rise;     // how far above the base it reaches
};

constexpr double kStripRim = 1.5;

StripLook stripLook(SpriteKind kind) {
  switch (kind) {
    case SpriteKind::IceTrim: return {StripEdge::Icy, 0x8CC4E4u, 0xF0FAFFu, 0x2A5878u, 0.3, 0.6};
    case SpriteKind::Grass: return {StripEdge::Blades, 0x2E6E1Eu, 0x8CD44Cu, 0x14300Cu, 0.3, 0.62};
    default: return {StripEdge::Rocky, 0x6E6254u, 0xA89C88u, 0x201A14u, 0.4, 0.4};
  }
}

// Distance from x to the nearest of c + whole periods, both in 0-1.
double wrapDistance(double x, double c) {
  const double d = std::fmod(std::fabs(x - c), 1.0);
  return std::min(d, 1.0 - d);
}

// The edge's height at x (0-1 of the picture) for rock and ice.
double stripEdgeAt(const StripLook& look, double x, uint32_t seed) {
  if (look.edge == StripEdge::Icy) {
    // Five icicles a period, each a point of its own height and width.
    double top = 0.12 * wrapping(x * 8.0, 0.5, 8.0, 1.0, seed, 2);
    for (int k = 0; k < 5; ++k) {
      const double c = (k + 0.3 + 0.4 * S::hashUnit(k, 1, seed)) / 5.0;
      const double half = (0.5 + 0.4 * S::hashUnit(k, 2, seed)) / 5.0;
      const double h = 0.4 + 0.6 * S::hashUnit(k, 3, seed);
      top = std::max(top, h * (1.0 - wrapDistance(x, c) / half));
    }
    return look.base + look.rise * top;
  }
  // Straight runs between nine knots a period, roughened by fine noise.
  constexpr int kKnots = 9;
  const double f = x * kKnots, i = std::floor(f), t = f - i;
  const int32_t k0 = int32_t(i) % kKnots, k1 = (k0 + 1) % kKnots;
  const double lumps = S::hashUnit(k0, 0, seed) * (1.0 - t) + S::hashUnit(k1, 0, seed) * t;
  return look.base + look.rise * (0.8 * lumps + 0.2 * wrapping(x * 16.0, 0.5, 16.0, 1.0, seed + 1u, 2));
}

// A rock or ice strip's texel at x, y (0-1, y down), w x h pixels.
uint32_t edgedStrip(const StripLook& look, double x, double y, double w, double h, uint32_t tint, uint32_t seed) {
  const double top = 1.0 - stripEdgeAt(look, x, seed);
  if (y < top) return 0;
  // The depth below the edge in pixels, across the edge's slope.
  const double dx = 1.0 / w, slope = (stripEdgeAt(look, x + dx, seed) - stripEdgeAt(look, x - dx, seed)) * h / 2.0;
  const double depth = (y - top) * h / std::sqrt(1.0 + slope * slope);
  if (depth < kStripRim) return S::argb(look.dark, 1.0);
  const uint32_t body = S::mix(look.body, tint, 0.2);
  const double grain = wrapping(x * 8.0, y * 8.0, 8.0, 8.0, seed + 2u, 3);
  if (look.edge == StripEdge::Icy) {
    // Ice: pale at the points, streaked downwards, deeper blue below.
    const double streak = wrapping(x * 16.0, y * 2.0, 16.0, 2.0, seed + 3u, 2);
    const uint32_t ice = S::mix(look.light, body, S::smooth(kStripRim, 12.0, depth));
    return S::argb(S::scale(ice, 0.9 + 0.2 * streak), 1.0);
  }
  // Rock: a light band under the edge, fissures where the grain runs along
  // its middle, darker towards the root.
  const double fissure = std::fabs(wrapping(x * 3.0, y * 3.0, 3.0, 3.0, seed + 4u, 2) - 0.5);
  const uint32_t rock = S::mix(look.light, body, S::smooth(kStripRim, 7.0, depth));
  const double shade = (0.75 + 0.45 * grain) * (1.0 - 0.3 * y) * (fissure < 0.015 ? 0.6 : 1.0);
  return S::argb(S::scale(rock, shade), 1.0);
}

// A grass strip's texel: eighteen blades a period, each rising from the
// turf to its own height, leaning and tapering to its tip, lighter upwards,
// outlined; the turf solid below.
uint32_t grassStrip(const StripLook& look, double x, double y, double w, uint32_t tint, uint32_t seed) {
  constexpr int kBlades = 18;
  const double up = 1.0 - y;
  const uint32_t body = S::mix(look.body, tint, 0.1);
  for (int k = kBlades - 1; k >= 0; --k) {
    const double height = look.base + look.rise * (0.35 + 0.65 * S::hashUnit(k, 3, seed));
    if (up >= height) continue;
    const double t = up / height;
    const double lean = (S::hashUnit(k, 4, seed) - 0.5) * 0.12 * t * t;
    const double c = (k + S::hashUnit(k, 5, seed)) / kBlades + lean;
    const double half = (2.2 + 1.6 * S::hashUnit(k, 6, seed)) / w * (1.0 - t);
    const double margin = (half - wrapDistance(x, c)) * w;
    if (margin <= 0.0) continue;
    if (margin < 0.7 && t > 0.25 && t < 0.8) return S::argb(look.dark, 1.0);
    const uint32_t blade = S::mix(body, look.light, t * (0.6 + 0.4 * S::hashUnit(k, 7, seed)));
    return S::argb(blade, 1.0);
  }
  if (up < look.base) {
    const double grain = wrapping(x * 16.0, y * 4.0, 16.0, 4.0, seed + 2u, 2);
    return S::argb(S::scale(body, 0.55 + 0.4 * grain + 0.4 * up), 1.0);
  }
  return 0;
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
    case SpriteKind::RockTrim:
    case SpriteKind::IceTrim:
    case SpriteKind::Grass: {
      const StripLook look = stripLook(kind);
      skin.shade([&](double u, double v) {
        const double x = (u + 1.0) * 0.5, y = (v + 1.0) * 0.5;
        return look.edge == StripEdge::Blades ? grassStrip(look, x, y, double(w), tint, seed)
                                              : edgedStrip(look, x, y, double(w), double(h), tint, seed);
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
