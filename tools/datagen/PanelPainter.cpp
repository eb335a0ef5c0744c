#include "PanelPainter.h"

#include <algorithm>
#include <cmath>

#include "SkinShader.h"

namespace {

using S = SkinShader;

// The distance in pixels inside a rectangle of w x h with corners rounded by
// radius (negative outside).
double inside(double x, double y, double w, double h, double radius) {
  const double qx = std::max(radius - x, x - (w - radius)), qy = std::max(radius - y, y - (h - radius));
  if (qx > 0.0 && qy > 0.0) return radius - std::sqrt(qx * qx + qy * qy);
  return std::min({x, y, w - x, h - y});
}

// The symbol of an icon: one of eight simple shapes by number, in -1 to 1.
bool symbol(int number, double u, double v) {
  const double d = std::sqrt(u * u + v * v);
  switch (number % 8) {
    case 0: return std::fabs(d - 0.5) < 0.12;                                        // a ring
    case 1: return std::fabs(u - v) < 0.15 || std::fabs(u + v) < 0.15 ? d < 0.65 : false;  // a cross
    case 2: return std::fabs(u) < 0.55 && std::fabs(v) < 0.55;                          // a square
    case 3: return v > -0.55 && v < 0.5 && std::fabs(u) < (v + 0.55) * 0.55;             // a triangle
    case 4: return (std::fabs(u) < 0.12 && std::fabs(v) < 0.6) || (std::fabs(v) < 0.12 && std::fabs(u) < 0.6);  // a plus
    case 5: return std::fabs(u) + std::fabs(v) < 0.65;                                  // a diamond
    case 6: return std::fabs(std::cos(2.5 * std::atan2(v, u))) * 0.3 + 0.25 > d;         // a star
    default: return (std::fabs(v) < 0.12 && u > -0.6 && u < 0.3) || (u >= 0.1 && std::fabs(v) < 0.6 - u);  // an arrow
  }
}

} // namespace

void PanelPainter::paint(SpriteKind kind, SkinShader& skin) {
  const uint32_t tint = skin.tint;
  const double w = skin.rect.width, h = skin.rect.height;
  const int index = skin.index;
  const double border = std::min({double(kBorder), w / 4.0, h / 4.0});
  const double radius = std::min({6.0, w / 4.0, h / 4.0});
  auto pixel = [&](double u, double v, double& x, double& y) {
    x = (u + 1.0) * 0.5 * w;
    y = (v + 1.0) * 0.5 * h;
  };
  switch (kind) {
    case SpriteKind::Pointer: {
      // The sheet's colour, the pressed pointer lighter, edged in black.
      const uint32_t fill = index == 0 ? tint : S::mix(tint, 0xFFFFFFu, 0.5);
      skin.shade([&](double u, double v) {
        double x, y;
        pixel(u, v, x, y);
        const double side = std::min(w, h);
        const double ax = x / side, ay = y / side;  // the tip at the top-left corner
        // An arrow head from the tip down and to the right, and its tail.
        const double tail = (ax - 0.22) - (ay - 0.55) * 0.55;
        const bool bHead = ay < 0.8 && ax < ay * 0.7 + 0.02;
        const bool bTail = std::fabs(tail) < 0.08 && ay > 0.5 && ay < 0.98;
        if (!bHead && !bTail) return 0u;
        const bool bEdge = bHead ? (ax < 0.06 || ax > ay * 0.7 - 0.05 || ay > 0.74) && !(bTail && std::fabs(tail) < 0.04 && ay > 0.74)
                                 : std::fabs(tail) > 0.04 || ay > 0.93;
        return S::argb(bEdge ? 0x101010u : fill, 1.0);
      });
      break;
    }
    case SpriteKind::Crosshair:
      skin.shade([&](double u, double v) {
        const double d = std::sqrt(u * u + v * v);
        const bool bRing = std::fabs(d - 0.6) < 0.06, bCross = (std::fabs(u) < 0.04 || std::fabs(v) < 0.04) && d > 0.25 && d < 0.95;
        return bRing || bCross ? S::argb(S::mix(tint, 0xFFFFFFu, 0.5), 1.0) : 0u;
      });
      break;
    case SpriteKind::Bar:
      skin.shade([&](double u, double v) {
        double x, y;
        pixel(u, v, x, y);
        const double in = inside(x, y, w, h, std::min(radius, h / 2.0));
        if (in <= 0.0) return 0u;
        if (in < border) return S::argb(S::mix(tint, 0xFFFFFFu, 0.6), 1.0);
        if (index % 2 == 0) return S::argb(S::scale(tint, 0.25), 0.85);  // the trough
        // The fill: top-lit, with a shine along its upper third.
        return S::argb(S::mix(S::scale(tint, 0.9 + 0.3 * (-v)), 0xFFFFFFu, v < -0.3 ? 0.35 : 0.0), 1.0);
      });
      break;
    case SpriteKind::Frame: {
      // An opaque dark body under a title plate, inside a light rim. The
      // plate covers the top border and the first rows of the middle, where
      // the title stands: light under the windows' dark blue titles; on the
      // alternate (odd) skins, in plum, a dark plate under the shop panels'
      // light blue names.
      const bool bAlternate = index % 2 == 1;
      const uint32_t body = bAlternate ? 0x180E1Cu : 0x0E1220u, rim = bAlternate ? 0xB898C0u : 0x8FA8C8u;
      const uint32_t plateTop = bAlternate ? 0x3A2A44u : 0xE8EEF5u, plateBottom = bAlternate ? 0x2E2236u : 0xC8D4E2u;
      const bool bPlate = h >= 2 * kPlateBottom && w >= 4 * kInset;
      skin.shade([&](double u, double v) {
        double x, y;
        pixel(u, v, x, y);
        const double in = inside(x, y, w, h, radius);
        if (in <= 0.0) return 0u;
        if (in < border) return S::argb(rim, 1.0);
        if (bPlate && y >= kInset && y < kPlateBottom && x >= kInset && x < w - kInset)
          return S::argb(S::mix(plateTop, plateBottom, (y - kInset) / (kPlateBottom - kInset)), 1.0);
        // The body darkens a little downwards.
        return S::argb(S::scale(body, 1.1 - 0.2 * (v + 1.0) / 2.0), 1.0);
      });
      break;
    }
    case SpriteKind::Bubble: {
      // A near-black bubble inside a light rim, so that the bubble's text and
      // every colour mark read on it; the second style a double rim, the
      // alternate pair (skins 2 and 3) in plum.
      const bool bAlternate = index >= 2, bDouble = index % 2 == 1;
      const uint32_t body = bAlternate ? 0x0E0812u : 0x08080Eu, rim = bAlternate ? 0xF0C8F0u : 0xE8E8F0u;
      skin.shade([&](double u, double v) {
        double x, y;
        pixel(u, v, x, y);
        const double in = inside(x, y, w, h, std::min({10.0, w / 4.0, h / 4.0}));
        if (in <= 0.0) return 0u;
        if (in < 2.0 || (bDouble && in >= 3.0 && in < 4.0)) return S::argb(rim, 1.0);
        return S::argb(body, 1.0);
      });
      break;
    }
    case SpriteKind::Button: {
      // A dark, top-lit face inside a light rim; the second skin, laid over
      // the first as the highlight, the same brighter. The faces stay dark
      // enough for light text and bright enough to tell from the screen.
      const bool bLit = index % 2 == 1;
      const uint32_t faceTop = bLit ? 0x2C5A9Au : 0x1E3050u, faceBottom = bLit ? 0x1A3A6Au : 0x0E1828u;
      const uint32_t rim = bLit ? 0xA8D0FFu : 0x6FA0D8u;
      skin.shade([&](double u, double v) {
        double x, y;
        pixel(u, v, x, y);
        const double in = inside(x, y, w, h, radius);
        if (in <= 0.0) return 0u;
        if (in < 2.0) return S::argb(rim, 1.0);
        return S::argb(S::mix(faceTop, faceBottom, (v + 1.0) / 2.0), 1.0);
      });
      break;
    }
    default: {
      const bool bSwatch = kind == SpriteKind::Swatch, bIcon = kind == SpriteKind::Icon;
      const bool bLit = bSwatch && index % 2 == 1;
      skin.shade([&](double u, double v) {
        double x, y;
        pixel(u, v, x, y);
        const double in = inside(x, y, w, h, radius);
        if (in <= 0.0) return 0u;
        if (in < border) return S::argb(S::mix(tint, 0xFFFFFFu, bLit ? 0.85 : 0.6), 1.0);
        if (bIcon && symbol(index + int(skin.seed % 8), u / 0.8, v / 0.8)) return S::argb(0xFFFFFFu, 1.0);
        if (bSwatch) return S::argb(S::scale(tint, (bLit ? 1.2 : 0.9) + 0.25 * (-v)), 1.0);
        // Dark and nearly opaque, so that what lies beneath hardly shows.
        return S::argb(S::scale(tint, 0.3), bIcon ? 0.95 : 0.92);
      });
      break;
    }
  }
}
