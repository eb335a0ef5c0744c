#include "HenperorPainter.h"

#include <algorithm>
#include <cmath>

#include "SkinShader.h"

namespace HenperorPainterFile {

using S = SkinShader;
constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kOutline = 0x201008u;
constexpr uint32_t kGold = 0xF0C030u;
constexpr uint32_t kComb = 0xD02020u;
constexpr uint32_t kBeak = 0xF09020u;
constexpr uint32_t kScales = 0xE8A838u;

// An ellipse's normalised distance: below 1 inside.
double oval(double x, double y, double cx, double cy, double rx, double ry) {
  return std::hypot((x - cx) / rx, (y - cy) / ry);
}

// Distance from the point to the segment a-b, less the radius.
double capsule(double x, double y, double ax, double ay, double bx, double by, double r) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - ax - t * dx, y - ay - t * dy) - r;
}

// Lit from the top left: the colour darker towards an ellipse's lower right rim.
uint32_t lit(uint32_t rgb, double nx, double ny, double d) {
  return S::scale(rgb, 0.8 + 0.25 * (-0.6 * nx - 0.8 * ny) - 0.3 * S::smooth(0.75, 1.0, d));
}

// Inside the crown: a band on the head's top and three points above it.
bool inCrown(double x, double y) {
  if (y >= -68.0 && y < -61.0 && std::fabs(x) < 17.0) return true;
  for (const double cx : {-12.0, 0.0, 12.0}) {
    const double rise = (-68.0 - y) / 14.0;
    if (rise >= 0.0 && rise < 1.0 && std::fabs(x - cx) < 5.0 * (1.0 - rise)) return true;
  }
  return false;
}

// The trunk and head in pixels of the skin from its centre, y down: a plump
// body, a paler breast of scalloped feathers, the head above with a golden
// crown, stern eyes under frowning brows, the beak and the wattle. A dark
// rim round the whole figure.
uint32_t trunk(double x, double y, double w, double h, uint32_t tint) {
  const double k = std::min(w / 128.0, h / 160.0);
  x /= k;
  y /= k;
  const double body = oval(x, y, 0.0, 28.0, 52.0, 48.0), head = oval(x, y, 0.0, -38.0, 27.0, 26.0);
  const bool bCrown = inCrown(x, y);
  const double beak = capsule(x, y, 0.0, -36.0, 0.0, -26.0, std::max(0.8, 5.0 - 0.4 * (y + 36.0)));
  const double wattle = oval(x, y, 0.0, -19.0, 5.0, 7.0);
  if (bCrown) {
    // Gems of the plumage's colour set in the band.
    const bool bGem = y >= -67.0 && y < -62.0 && std::fabs(std::fabs(x) - 8.0) < 2.5;
    if (bGem) return S::argb(S::mix(tint, 0xFFFFFFu, 0.3), 1.0);
    return S::argb(S::scale(kGold, x < 0.0 ? 1.05 : 0.85), 1.0);
  }
  if (beak < 0.0) return S::argb(S::scale(kBeak, x < 0.0 ? 1.05 : 0.8), 1.0);
  if (beak < 1.0 && head < 1.0) return S::argb(kOutline, 1.0);
  if (wattle < 1.0 && (head > 0.75 || y > -26.0)) return S::argb(S::scale(kComb, 1.0 - 0.3 * wattle), 1.0);
  if (head < 1.0) {
    if (head > 0.94) return S::argb(kOutline, 1.0);
    for (int side = -1; side <= 1; side += 2) {
      const double ex = x - side * 10.0, ey = y + 44.0;
      const double e = std::hypot(ex, ey);
      if (e < 6.0) {
        if (std::hypot(ex + 1.8, ey + 1.8) < 1.6) return 0xFFFFFFFFu;
        return S::argb(e < 3.2 ? 0x101010u : e < 5.0 ? 0xE0A020u : kOutline, 1.0);
      }
      // A brow that slopes down towards the beak.
      const double along = side * ex, browY = -52.0 - 0.35 * along;
      if (std::fabs(along) < 8.5 && std::fabs(y - browY) < 1.6) return S::argb(kOutline, 1.0);
    }
    return S::argb(lit(S::mix(tint, 0xFFFFFFu, 0.25), x / 27.0, (y + 38.0) / 26.0, head), 1.0);
  }
  if (body < 1.0) {
    if (body >= 0.965) return S::argb(kOutline, 1.0);
    // The breast: scalloped rows of feathers, paler towards the middle.
    const double row = (y + 10.0) / 9.0, shift = std::fmod(std::floor(row) + 40.0, 2.0) * 6.0;
    const double fx = std::fmod(x + 120.0 + shift, 12.0) - 6.0, fy = (row - std::floor(row)) * 9.0;
    const bool bScallop = std::fabs(std::hypot(fx, fy - 1.0) - 6.5) < 0.8 && fy > 1.0;
    const double breast = S::smooth(1.0, 0.45, oval(x, y, 0.0, 34.0, 34.0, 40.0));
    const uint32_t plume = S::mix(tint, S::mix(tint, 0xFFF4E0u, 0.7), breast);
    const uint32_t c = lit(plume, x / 52.0, (y - 28.0) / 48.0, body);
    return S::argb(bScallop ? S::scale(c, 0.72) : c, 1.0);
  }
  // The rim outside the crown, the wattle and the body.
  const bool bRim = body < 1.03 || head < 1.04 || wattle < 1.25 || inCrown(x + 1.0, y + 1.0) || inCrown(x - 1.0, y - 1.0) ||
                    inCrown(x + 1.0, y - 1.0) || inCrown(x - 1.0, y + 1.0);
  return bRim ? S::argb(kOutline, 1.0) : 0u;
}

// A leg in its skin, the thigh's plumage at the top, the scaled shank and
// three clawed toes at the bottom; mirror 1 turns it for the right leg.
uint32_t leg(double x, double y, double w, double h, uint32_t tint, double mirror) {
  const double k = std::min(w / 48.0, h / 80.0);
  x = x / k * mirror;
  y /= k;
  const double thigh = oval(x, y, 2.0, -26.0, 14.0, 14.0);
  const double shank = capsule(x, y, 0.0, -14.0, -3.0, 26.0, 3.5);
  double toe = 1e9;
  for (const double angle : {-0.55, 0.0, 0.55})
    toe = std::min(toe, capsule(x, y, -3.0, 26.0, -3.0 + 16.0 * std::sin(angle), 26.0 + 11.0 * std::cos(angle), 2.6));
  const double back = capsule(x, y, -3.0, 26.0, 5.0, 30.0, 2.2);
  const double foot = std::min({shank, toe, back});
  if (thigh < 1.0) {
    if (thigh > 0.9) return S::argb(kOutline, 1.0);
    const double fan = std::fabs(std::sin(std::atan2(y + 26.0, x - 2.0) * 5.0));
    return S::argb(lit(S::scale(tint, fan < 0.15 ? 0.75 : 1.0), (x - 2.0) / 14.0, (y + 26.0) / 14.0, thigh), 1.0);
  }
  if (foot < 0.0) {
    const bool bRing = shank < 0.0 && std::fmod(y + 100.0, 5.0) < 1.0;
    return S::argb(S::scale(kScales, bRing ? 0.7 : 1.0 - 0.08 * x), 1.0);
  }
  if (foot < 1.2) return S::argb(kOutline, 1.0);
  return 0u;
}

// The wing along its strip: the root at the left edge, the tip at the right;
// coverts of the plumage's colour along the top edge, long primaries below
// them, each a feather with its shaft, their rounded ends scalloping the
// lower edge and the wing narrowing to the tip.
uint32_t wing(double u, double v, uint32_t tint) {
  const double t = (u + 1.0) / 2.0;  // 0 at the root, 1 at the tip
  const double top = -0.88 + 0.4 * t * t, bottom = 0.88 - 0.62 * std::pow(t, 1.5);
  if (v < top - 0.1 || t > 0.985) return 0u;
  constexpr int kFeathers = 7;
  const double slot = t * kFeathers, frac = slot - std::floor(slot);
  const double tip = bottom - 0.18 * (1.0 - std::sin(kPi * frac));
  const double coverts = top + 0.45 * (bottom - top);
  if (v > tip + 0.1) return 0u;
  if (v < top || v > tip) return S::argb(kOutline, 1.0);
  const uint32_t dark = S::scale(tint, 0.7);
  if (v < coverts) {
    const double scallop = std::fabs(std::fmod(t * 14.0, 1.0) - 0.5);
    const bool bEdge = std::fabs(v - (coverts - 0.12 * scallop)) < 0.035;
    return S::argb(bEdge ? dark : S::scale(tint, 1.05 - 0.25 * (v - top)), 1.0);
  }
  // A dark line between the primaries and each one's pale shaft.
  if (frac < 0.06) return S::argb(S::scale(tint, 0.45), 1.0);
  if (std::fabs(frac - 0.5) < 0.03) return S::argb(S::mix(tint, 0xFFFFFFu, 0.5), 1.0);
  return S::argb(S::scale(tint, 0.85 - 0.2 * (v - coverts) / std::max(tip - coverts, 0.01)), 1.0);
}

// The collar behind the head: a fan of pleats standing up from its foot at
// the skin's lower middle, its scalloped rim swaying across the frames.
uint32_t collar(double u, double v, uint32_t tint, double phase) {
  const double x = u, y = (v - 0.92) * 0.55;
  const double r = std::hypot(x, y), angle = std::atan2(x, -y);  // 0 straight up
  if (std::fabs(angle) > 1.45 || r < 0.06) return 0u;
  const double pleat = angle * 7.0 / 1.45 + 0.6 * std::sin(2.0 * kPi * phase + r * 3.0);
  const double rim = 0.97 - 0.06 * (0.5 - 0.5 * std::cos(2.0 * kPi * pleat));
  if (r > rim) return 0u;
  if (r > rim - 0.04 || std::fabs(angle) > 1.41) return S::argb(kOutline, 1.0);
  const double fold = 0.5 + 0.5 * std::cos(2.0 * kPi * pleat);
  return S::argb(S::mix(S::scale(tint, 0.55), S::mix(tint, 0xFFFFFFu, 0.3), fold), 1.0);
}

}  // namespace HenperorPainterFile

namespace HPP = HenperorPainterFile;

void HenperorPainter::paint(SpriteKind kind, SkinShader& skin) {
  const double w = double(skin.rect.width), h = double(skin.rect.height);
  const uint32_t tint = skin.tint;
  switch (kind) {
    case SpriteKind::HenperorBody:
      skin.shade([&](double u, double v) { return HPP::trunk(u * w / 2.0, v * h / 2.0, w, h, tint); });
      break;
    case SpriteKind::HenperorLimbs:
      if (skin.index < 2) {
        const double mirror = skin.index == 0 ? 1.0 : -1.0;
        skin.shade([&](double u, double v) { return HPP::leg(u * w / 2.0, v * h / 2.0, w, h, tint, mirror); });
      } else {
        skin.shade([&](double u, double v) { return HPP::wing(u, v, tint); });
      }
      break;
    default: {
      const double phase = skin.count > 0 ? double(skin.index) / double(skin.count) : 0.0;
      skin.shade([&](double u, double v) { return HPP::collar(u, v, tint, phase); });
      break;
    }
  }
}
