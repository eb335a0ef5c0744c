#include "PickupPainter.h"

#include <algorithm>
#include <cmath>

#include "SkinShader.h"

namespace {

using S = SkinShader;
constexpr double kPickPi = 3.14159265358979323846;

double sq(double x) { return x * x; }

// A sphere of radius r lit from the top left, with a highlight.
uint32_t ball(double u, double v, double r, uint32_t rgb) {
  const double d2 = (u * u + v * v) / (r * r);
  if (d2 >= 1.0) return 0;
  const double z = std::sqrt(1.0 - d2), light = std::max(0.0, (-0.5 * u / r - 0.6 * v / r + 0.62 * z));
  const double spot = std::pow(std::max(0.0, 1.0 - std::sqrt(sq(u / r + 0.35) + sq(v / r + 0.4)) / 0.3), 2.0);
  return S::argb(S::mix(S::scale(rgb, 0.35 + 0.75 * light), 0xFFFFFFu, spot), 1.0);
}

// The colours of the gift boxes and their bows, by skin.
constexpr uint32_t kGiftColours[] = {0xE03030u, 0x30A040u, 0x3060E0u, 0xE0C020u, 0xA040C0u, 0xF07020u};
constexpr uint32_t kRibbonColours[] = {0xF0E060u, 0xE04080u, 0xF0F0F0u, 0x3050C0u, 0x60E0E0u, 0xFFFFFFu};
constexpr uint32_t kMedalMetals[] = {0xE8C040u, 0xC8CCD0u, 0xC07838u};
constexpr uint32_t kRibbons[] = {0xD03030u, 0x3050D0u, 0x30A050u, 0xE0A020u, 0x8040B0u};
constexpr uint32_t kFoodColours[] = {0xD02020u, 0xF0C020u, 0x70C030u, 0xC08040u, 0xF08020u,
                                     0x9040A0u, 0xF0E0C0u, 0x804020u, 0xE06080u, 0x40A0E0u};

uint32_t food(double u, double v, int index) {
  const uint32_t rgb = kFoodColours[index % 10];
  switch (index % 4) {
    case 0:  // a fruit with a stalk and a leaf
      if (std::fabs(u - 0.05) < 0.04 && v < -0.45 && v > -0.8) return S::argb(0x604020u, 1.0);
      if (sq((u - 0.22) / 0.18) + sq((v + 0.62) / 0.08) < 1.0) return S::argb(0x40A030u, 1.0);
      return ball(u, v + 0.05, 0.55, rgb);
    case 1:  // a drumstick: meat and a bone
      if (std::fabs(v) < 0.09 && u > 0.2 && u < 0.75) return S::argb(0xF0ECE0u, 1.0);
      if (sq((u - 0.8) / 0.12) + sq(v / 0.16) < 1.0) return S::argb(0xF0ECE0u, 1.0);
      return ball((u + 0.15) / 1.3, v, 0.42, rgb);
    case 2:  // a slice: a wedge with a crust
      if (v > -0.5 && v < 0.5 && std::fabs(u) < 0.8 * (v + 0.5)) return S::argb(v > 0.38 ? 0xB07030u : rgb, 1.0);
      return 0;
    default:  // a round cake with icing
      if (std::fabs(u) < 0.7 && v > -0.1 && v < 0.55) return S::argb(S::scale(rgb, 0.75 + 0.25 * (1.0 - v)), 1.0);
      if (sq(u / 0.7) + sq((v + 0.1) / 0.25) < 1.0) return S::argb(0xFFF4F0u, 1.0);
      return 0;
  }
}

// The big egg: a cream shell, rounder at the bottom, lit from the top left
// with a highlight and a few freckles, outlined in dark brown. Each frame
// shows more of the zigzag cracks: none on the first, then the first crack,
// then three, the third carrying the first across the whole shell. A crack
// runs at height v from u = from to u = to, zigzagging by amp every period.
struct EggCrack {
  double v, from, to, amp, period;
};
constexpr EggCrack kEggCracks[] = {
    {0.05, 0.15, 0.75, 0.08, 0.22}, {-0.4, -0.62, 0.05, 0.06, 0.16}, {0.05, -0.72, 0.15, 0.08, 0.22},
    {0.45, -0.3, 0.5, 0.05, 0.18}};
constexpr double kEggRim = 1.5;

uint32_t eggShell(double u, double v, double pixels, int cracks, uint32_t seed) {
  const double rx = 0.66 * (1.0 + 0.12 * v), ry = 0.92;
  const double q = std::sqrt(sq(u / rx) + sq((v - 0.02) / ry));
  if (q >= 1.0) return 0;
  // The depth inside the edge in pixels: the distance to q = 1 along q's gradient.
  const double grad = std::sqrt(sq(u / (rx * rx)) + sq((v - 0.02) / (ry * ry))) / std::max(q, 1e-6);
  const double depth = (1.0 - q) / std::max(grad, 1e-6) * pixels;
  if (depth < kEggRim) return S::argb(0x4A3422u, 1.0);
  for (int k = 0; k < cracks; ++k) {
    const EggCrack& c = kEggCracks[k];
    if (u < std::min(c.from, c.to) || u > std::max(c.from, c.to)) continue;
    const double t = (u - c.from) / c.period;
    const double zig = c.v + c.amp * (4.0 * std::fabs(t - std::floor(t) - 0.5) - 1.0);
    const double slope = 4.0 * c.amp / c.period;
    if (std::fabs(v - zig) * pixels / std::sqrt(1.0 + slope * slope) < 0.9) return S::argb(0x3A2818u, 1.0);
  }
  const double z = std::sqrt(std::max(0.0, 1.0 - q * q));
  const double light = 0.5 + 0.55 * std::max(0.0, -0.45 * u / rx - 0.55 * v / ry + 0.7 * z);
  const double spot = std::pow(std::max(0.0, 1.0 - std::sqrt(sq(u / rx + 0.35) + sq(v / ry + 0.45)) / 0.28), 2.0);
  // Round freckles, one in some cells of four pixels.
  const double cx = (u + 1.0) * pixels / 4.0, cy = (v + 1.0) * pixels / 4.0;
  const int32_t fx = int32_t(std::floor(cx)), fy = int32_t(std::floor(cy));
  const bool bFreckle = S::hashUnit(fx, fy, seed) > 0.9 && sq(cx - fx - 0.5) + sq(cy - fy - 0.5) < 0.06;
  const double freckle = bFreckle ? 0.88 : 1.0;
  return S::argb(S::mix(S::scale(0xF2E6CCu, light * freckle), 0xFFFFFFu, spot), 1.0);
}

} // namespace

void PickupPainter::paint(SpriteKind kind, SkinShader& skin) {
  const uint32_t tint = skin.tint;
  const int index = skin.index;
  const double phase = skin.phase();
  switch (kind) {
    case SpriteKind::Coin: {
      // Spinning: the disc narrows to its edge and back over the frames.
      const double width =
          std::max(0.12, std::fabs(std::cos(kPickPi * double(index) / double(std::max(skin.count, 1)))));
      skin.shade([&](double u, double v) {
        const double x = u / (0.8 * width), d = std::sqrt(x * x + sq(v / 0.8));
        if (d >= 1.0) return 0u;
        const bool bRim = d > 0.78, bMark = std::fabs(x) < 0.14 && std::fabs(v) < 0.4;
        const double light = 0.8 + 0.2 * (-v) - (bRim ? 0.25 : 0.0) + (bMark ? 0.2 : 0.0);
        return S::argb(S::scale(0xF0C030u, light), 1.0);
      });
      break;
    }
    case SpriteKind::Food: skin.shade([&](double u, double v) { return food(u, v, index); }); break;
    case SpriteKind::GiftBox: {
      const uint32_t box = kGiftColours[index % 6], ribbon = kRibbonColours[index % 6];
      skin.shade([&](double u, double v) {
        if (std::fabs(u) > 0.7 || v < -0.45 || v > 0.8) return 0u;
        if (std::fabs(u) < 0.12 || std::fabs(v + 0.2) < 0.08) return S::argb(ribbon, 1.0);
        return S::argb(S::scale(box, v < -0.2 ? 1.0 : 0.82), 1.0);
      });
      break;
    }
    case SpriteKind::GiftBow: {
      const uint32_t ribbon = kRibbonColours[index % 6];
      skin.shade([&](double u, double v) {
        for (int side = -1; side <= 1; side += 2)
          if (sq((u - side * 0.35) / 0.35) + sq(v / 0.25) < 1.0) return S::argb(S::scale(ribbon, 0.8 + 0.2 * -v), 1.0);
        return sq(u / 0.14) + sq(v / 0.16) < 1.0 ? S::argb(S::scale(ribbon, 0.7), 1.0) : 0u;
      });
      break;
    }
    case SpriteKind::Atom:
      skin.shade([&](double u, double v) {
        for (int k = 0; k < 3; ++k) {
          const double a = kPickPi * k / 3.0, c = std::cos(a), s = std::sin(a);
          const double x = u * c + v * s, y = -u * s + v * c;
          const double e = (2.0 * kPickPi * (phase + k / 3.0));
          if (sq(x - 0.8 * std::cos(e)) + sq(y - 0.3 * std::sin(e)) < 0.012) return S::argb(0xFFFFFFu, 1.0);
          if (std::fabs(std::sqrt(sq(x / 0.8) + sq(y / 0.3)) - 1.0) < 0.07) return S::argb(S::mix(tint, 0xFFFFFFu, 0.5), 0.8);
        }
        return ball(u, v, 0.22, 0xE04040u);
      });
      break;
    case SpriteKind::Key:
      skin.shade([&](double u, double v) {
        const uint32_t gold = 0xE8C040u;
        const double ring = std::sqrt(sq(u + 0.5) + v * v);
        if (ring < 0.38 && ring > 0.18) return S::argb(S::scale(gold, 0.9 - 0.3 * v), 1.0);
        if (u > -0.15 && u < 0.85 && std::fabs(v) < 0.09) return S::argb(gold, 1.0);
        if ((std::fabs(u - 0.55) < 0.06 || std::fabs(u - 0.78) < 0.06) && v > 0.0 && v < 0.32)
          return S::argb(S::scale(gold, 0.8), 1.0);
        return 0u;
      });
      break;
    case SpriteKind::Medal: {
      const uint32_t metal = kMedalMetals[index % 3], band = kRibbons[index / 3 % 5];
      skin.shade([&](double u, double v) {
        if (v < -0.1 && std::fabs(u) < 0.3 * (1.0 - (v + 1.0) * 0.3)) return S::argb(S::scale(band, 0.9 + 0.1 * u), 1.0);
        const double d = std::sqrt(u * u + sq(v - 0.3)) / 0.55;
        if (d >= 1.0) return 0u;
        const bool bStar = d < 0.45 && std::fabs(std::cos(5.0 * std::atan2(v - 0.3, u) / 2.0)) > d * 1.6;
        return S::argb(S::scale(metal, (d > 0.8 ? 0.7 : 1.0) * (bStar ? 1.15 : 0.9) - 0.15 * (v - 0.3)), 1.0);
      });
      break;
    }
    case SpriteKind::Crystal: {
      const double turn = 0.3 * index;
      skin.shade([&](double u, double v) {
        const double x = u * std::cos(turn) + v * std::sin(turn), y = -u * std::sin(turn) + v * std::cos(turn);
        if (std::fabs(x) / 0.45 + std::fabs(y) / 0.85 >= 1.0) return 0u;
        const double facet = x > 0 ? (y > 0 ? 0.6 : 1.0) : (y > 0 ? 0.45 : 0.8);
        return S::argb(S::mix(S::scale(tint, facet), 0xFFFFFFu, 0.25), 0.9);
      });
      break;
    }
    case SpriteKind::CrystalSpike: {
      // Glass from the root (the skin's left edge) along +x, tapering to the
      // tip; frame i is broken off short of the i last hit spheres of the
      // crystal, with a jagged end. u -1 to 1 spans the skin's width.
      static constexpr double kEnds[7] = {376.0, 350.0, 316.0, 262.0, 237.0, 184.0, 121.0};
      const double width = double(skin.rect.width), height = double(skin.rect.height);
      const double end = kEnds[std::min(skin.index, 6)];
      skin.shade([&](double u, double v) {
        const double x = (u + 1.0) * 0.5 * width, y = v * 0.5 * height;
        const double jag = skin.index > 0 ? 6.0 * std::fabs(std::sin(y * 0.45)) : 0.0;
        if (x < 4.0 || x > end - jag) return 0u;
        const double taper = std::pow(std::max(0.0, 1.0 - x / 380.0), 0.6);
        const double half = 8.0 + 52.0 * taper + 4.0 * std::sin(x * 0.07);
        const double off = -4.0 + 10.0 * std::sin(x * 0.02);
        if (std::fabs(y - off) >= half) return 0u;
        const double across = (y - off) / half;
        const double facet = across > 0.0 ? (std::fmod(x * 0.03, 1.0) > 0.5 ? 0.6 : 0.5) : 0.95;
        return S::argb(S::mix(S::scale(tint, facet), 0xFFFFFFu, 0.25 + 0.2 * (1.0 - std::fabs(across))), 0.9);
      });
      break;
    }
    case SpriteKind::AirBubble: {
      // A bubble of air: nearly clear inside, a bright rim that fades out over
      // a few texels, and a glint at the top left; tinted towards the sheet's
      // colour only a little. The skins (the bubble picked by its size) are
      // a little flattened, each its own way, as rising bubbles are.
      const double squash = 1.0 + 0.06 * double(index % 4), turn = 0.7 * double(index);
      skin.shade([&](double u0, double v0) {
        const double u = (u0 * std::cos(turn) + v0 * std::sin(turn)) * squash;
        const double v = (v0 * std::cos(turn) - u0 * std::sin(turn)) / squash;
        const double d = std::sqrt(u * u + v * v) / 0.85;
        if (d >= 1.0) return 0u;
        const double rim = S::smooth(0.5, 0.82, d) * (1.0 - S::smooth(0.8, 1.0, d));
        const double glint = std::pow(std::max(0.0, 1.0 - std::sqrt(sq(u0 / 0.85 + 0.38) + sq(v0 / 0.85 + 0.42)) / 0.22), 2.0);
        const double alpha = std::min(1.0, 0.1 + 0.7 * rim + 0.9 * glint);
        return S::argb(S::mix(S::mix(0xD8F4FFu, tint, 0.2), 0xFFFFFFu, std::max(rim, glint)), alpha);
      });
      break;
    }
    case SpriteKind::EggShell: {
      constexpr int kCrackCount = int(sizeof kEggCracks / sizeof kEggCracks[0]);
      const int cracks = index == 0 ? 0 : std::min(kCrackCount, 2 * index - 1);
      const double pixels = 0.5 * std::min(skin.rect.width, skin.rect.height);
      const uint32_t seed = skin.seed;
      skin.shade([&](double u, double v) { return eggShell(u, v, pixels, cracks, seed); });
      break;
    }
    default: skin.shade([&](double u, double v) { return ball(u, v, 0.8, tint); }); break;
  }
}
