#include "CrabPainter.h"

#include <algorithm>
#include <cmath>

#include "SkinShader.h"

namespace {

using CS = SkinShader;
constexpr double kCrabPi = 3.14159265358979323846;
// The outline's width in picture pixels.
constexpr double kRim = 2.0;

// A piece's colour at depth d inside its edge (pixels; below 0 outside): the
// outline in the darkest shade, then the fill lit from the upper left.
uint32_t crabFill(double d, uint32_t colour, double light) {
  if (d < 0.0) return 0;
  if (d < kRim) return CS::argb(CS::scale(colour, 0.25), 1.0);
  return CS::argb(CS::scale(colour, std::clamp(light, 0.3, 1.4)), 1.0);
}

// Depth inside an ellipse (pixels, approximately): positive inside.
double ellipseDepth(double x, double y, double cx, double cy, double rx, double ry) {
  const double q = std::sqrt((x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry));
  return (1.0 - q) * std::min(rx, ry);
}

// Depth inside the capsule from (ax, 0) with half-thickness ra to (bx, 0)
// with half-thickness rb.
double capsuleDepth(double x, double y, double ax, double ra, double bx, double rb) {
  const double t = std::clamp((x - ax) / (bx - ax), 0.0, 1.0);
  const double r = ra + (rb - ra) * t;
  const double px = ax + (bx - ax) * t;
  return r - std::sqrt((x - px) * (x - px) + y * y);
}

// Skin space in picture pixels: x right, y up, the picture's centre at 0.
struct CrabPoint {
  double x, y;
};
CrabPoint crabPoint(const SkinShader& skin, double u, double v) {
  return {u * skin.rect.width / 2.0, -v * skin.rect.height / 2.0};
}

// The shell: a wide oval with a serrated upper rim and a dark ridge, two
// eyes on stalks at its front (downwards) and a mouth plate between them.
uint32_t crabShell(double x, double y, uint32_t tint) {
  const double spikes = y > 0.0 ? 5.0 * std::pow(std::fabs(std::sin(x / 97.0 * kCrabPi * 3.5)), 4.0) : 0.0;
  const double shell = ellipseDepth(x, y, 0.0, 4.0, 97.0, 70.0 + spikes);
  if (shell >= 0.0) {
    const double light = 1.05 + 0.004 * (y - 4.0) - 0.002 * x - 0.25 * std::max(0.0, 1.0 - shell / 12.0);
    // A ridge arching across the shell's front.
    const bool bRidge = std::fabs(y + 20.0 - 0.004 * x * x) < 1.5 && std::fabs(x) < 75.0;
    if (bRidge && shell > kRim) return CS::argb(CS::scale(tint, 0.55), 1.0);
    // The mouth plate at the front.
    const double mouth = ellipseDepth(x, y, 0.0, -52.0, 22.0, 10.0);
    if (mouth >= 0.0 && shell > kRim) return crabFill(mouth, CS::mix(tint, 0x402018u, 0.5), 1.0);
    return crabFill(shell, tint, light);
  }
  for (int side = -1; side <= 1; side += 2) {
    const double ex = 26.0 * side;
    const double eye = ellipseDepth(x, y, ex, -84.0, 9.0, 9.0);
    if (eye >= 0.0) {
      if (eye < kRim) return CS::argb(0x101010u, 1.0);
      const double pupil = std::hypot(x - ex, y + 86.0);
      if (pupil < 3.5) return CS::argb(0x101010u, 1.0);
      return CS::argb(0xF0F0E0u, 1.0);
    }
    if (std::fabs(x - ex) < 3.5 && y < -60.0 && y > -84.0)
      return crabFill(3.5 - std::fabs(x - ex), CS::scale(tint, 0.8), 1.0);
  }
  return 0;
}

constexpr double kPlateRadius = 22.0;

// A panel's plate round the middle of its skin (the skin row's origin puts it
// on the shell). Intact: a raised disc lighter than the shell with a rivet
// ring. Broken: blackened, cracked from its middle, glowing red inside.
uint32_t crabPanel(double dx, double dy, bool bBroken, uint32_t tint) {
  const double depth = kPlateRadius - std::hypot(dx, dy);
  if (depth < 0.0) return 0;
  if (!bBroken) {
    const double ring = std::fabs(std::hypot(dx, dy) - kPlateRadius * 0.65);
    if (ring < 1.2 && depth > kRim) return CS::argb(CS::scale(tint, 0.45), 1.0);
    return crabFill(depth, CS::mix(tint, 0xFFFFFFu, 0.3), 1.1 + 0.01 * (dy - dx));
  }
  if (depth < kRim) return CS::argb(CS::scale(tint, 0.2), 1.0);
  const double a = std::atan2(dy, dx);
  const double crack = std::fabs(std::sin(a * 2.5 + 0.7)) * std::hypot(dx, dy);
  if (crack < 2.0) return CS::argb(0xFF5020u, 1.0);
  return CS::argb(CS::mix(CS::scale(tint, 0.3), 0x600000u, 0.5), 1.0);
}

// The arm joint: a limb tapering from the pivot knob to the knob where the
// next joint hangs, with bands across it, lit from above so that the mirror
// image shows its dark side up.
uint32_t crabLimb(double x, double y, double pivot, double next, uint32_t tint) {
  const double knobA = 11.0 - std::hypot(x - pivot, y);
  const double knobB = 9.0 - std::hypot(x - next, y);
  const double limb = capsuleDepth(x, y, pivot, 9.0, next, 7.0);
  const double depth = std::max({knobA, knobB, limb});
  if (depth < 0.0) return 0;
  const bool bBand = std::fabs(std::fmod(x - pivot, 14.0) - 7.0) < 0.8 && x > pivot + 12.0 && x < next - 10.0;
  if (depth >= kRim && bBand) return CS::argb(CS::scale(tint, 0.5), 1.0);
  return crabFill(depth, tint, 1.0 + 0.035 * y);
}

// The claw: an oval palm round the pivot and two jaws, a thick ring round
// the ball's place open at the front, toothed on the inside.
uint32_t crabClaw(double x, double y, double pivot, double ball, uint32_t tint) {
  const double palm = ellipseDepth(x, y, pivot, 0.0, 30.0, 22.0);
  const double r = std::hypot(x - ball, y);
  const double a = std::fabs(std::atan2(y, x - ball));
  double jaw = -1.0;
  if (a > 0.5) jaw = std::min({r - 27.0, 39.0 - r, (a - 0.5) * r});
  if (a > 0.6 && r > 24.0 && r <= 27.0 && std::fmod(a * 16.0, 2.0) < 1.0) jaw = std::max(jaw, 2.5);
  const double depth = std::max(palm, jaw);
  if (depth < 0.0) return 0;
  return crabFill(depth, tint, 1.1 + 0.01 * y - 0.003 * (x - pivot));
}

} // namespace

void CrabPainter::paint(SpriteKind kind, SkinShader& skin) {
  const uint32_t tint = skin.tint;
  // Where the skin row's origin puts the pivot: the picture moves right by
  // originAdjustX, so the pivot lies that far left of the picture's centre.
  const double pivot = -double(skin.rect.originAdjustX);
  switch (kind) {
    case SpriteKind::CrabShell:
      skin.shade([&](double u, double v) {
        const CrabPoint p = crabPoint(skin, u, v);
        if (skin.index == 0) return crabShell(p.x, p.y, tint);
        return crabPanel(p.x, p.y, skin.index > 4, tint);
      });
      break;
    case SpriteKind::CrabLimb:
      skin.shade([&](double u, double v) {
        const CrabPoint p = crabPoint(skin, u, v);
        return crabLimb(p.x, skin.index == 1 ? -p.y : p.y, pivot, pivot + 75.0, tint);
      });
      break;
    case SpriteKind::CrabClaw:
      skin.shade([&](double u, double v) {
        const CrabPoint p = crabPoint(skin, u, v);
        return crabClaw(p.x, p.y, pivot, pivot + 55.0, tint);
      });
      break;
    default: break;
  }
}
