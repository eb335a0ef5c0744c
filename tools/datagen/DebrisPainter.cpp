/*
 * Colours each pixel of a debris frame through a function handed to the skin's shader, which
 * passes it the coordinates u and v. The frame's share of a full turn gives one angle, which both
 * rotates the pixel into the piece's own frame and sets the light. Each shape is then a few
 * distance tests in that frame, with 0 returned for pixels outside it.
 */
#include "DebrisPainter.h"

#include <algorithm>
#include <cmath>

#include "SkinShader.h"

namespace {

using S = SkinShader;
constexpr double kDebrisPi = 3.14159265358979323846;

// Shading of a flat piece that faces the light as it tilts.
double tiltLight(double angle) { return 0.65 + 0.35 * std::cos(angle * 2.0); }

} // namespace

void DebrisPainter::paint(SpriteKind kind, SkinShader& skin) {
  // Of 8 frames, frame 2 is turned by 90 degrees, where the light falls to 0.3 from 1.0 at frame
  // 0. The max guards against a count of zero.
  const double angle = 2.0 * kDebrisPi * double(skin.index) / double(std::max(skin.count, 1));
  const double c = std::cos(angle), s = std::sin(angle), light = tiltLight(angle);
  const uint32_t tint = skin.tint;
  // The pixel in the piece's own frame, turned by the frame's angle.
  auto turned = [c, s](double u, double v, double& x, double& y) {
    x = u * c + v * s;
    y = -u * s + v * c;
  };
  switch (kind) {
    case SpriteKind::DebrisNut:
      skin.shade([&](double u, double v) {
        double x, y;
        turned(u, v, x, y);
        // The largest distance along three axes 60 degrees apart bounds a regular hexagon. Beyond
        // 0.62 lies the darker rim.
        const double hex = std::max({std::fabs(y), std::fabs(0.866 * x + 0.5 * y), std::fabs(0.866 * x - 0.5 * y)});
        const double d = std::sqrt(x * x + y * y);
        if (hex > 0.7 || d < 0.28) return 0u;
        return S::argb(S::scale(S::mix(0xB0B4BAu, tint, 0.3), light * (hex > 0.62 ? 0.7 : 1.0)), 1.0);
      });
      break;
    case SpriteKind::DebrisScrew:
      skin.shade([&](double u, double v) {
        double x, y;
        turned(u, v, x, y);
        // Tested before the shaft, so the head covers the part where they overlap.
        if (std::sqrt((x + 0.55) * (x + 0.55) + y * y) < 0.35)
          return std::fabs(y) < 0.06 ? S::argb(0x303030u, 1.0) : S::argb(S::scale(0xC8C8C8u, light), 1.0);
        // The half-width is 0.14 up to x = 0.7, then shrinks to a point at 0.9; at 0.8 it is 0.07.
        if (x > -0.55 && x < 0.9 && std::fabs(y) < 0.14 * (x < 0.7 ? 1.0 : (0.9 - x) / 0.2)) {
          const bool bThread = std::fmod((x + 1.0) * 6.0, 1.0) < 0.3;
          return S::argb(S::scale(0xA0A0A8u, light * (bThread ? 0.7 : 1.0)), 1.0);
        }
        return 0u;
      });
      break;
    case SpriteKind::DebrisPanel:
      skin.shade([&](double u, double v) {
        double x, y;
        turned(u, v, x, y);
        const double h = 0.45 * (0.4 + 0.6 * std::fabs(std::cos(angle)));  // foreshortened by its tilt
        if (std::fabs(x) > 0.75 || std::fabs(y) > h || (x > 0.45 && y < -h + 0.25)) return 0u;
        // The absolute values fold the four corners into one, so a single test places four rivets.
        const bool bRivet = std::fabs(std::fabs(x) - 0.6) < 0.07 && std::fabs(std::fabs(y) - h * 0.7) < 0.07;
        return S::argb(bRivet ? 0xE8E8E8u : S::scale(tint, light), 1.0);
      });
      break;
    default: {
      // A shard: a triangle of the seed's shape, see-through when it is glass.
      const bool bGlass = skin.tint != 0 && S::hashUnit(7, 0, skin.seed) < 0.5;
      const double k0 = 0.5 + 0.3 * S::hashUnit(0, skin.index, skin.seed);
      skin.shade([&](double u, double v) {
        double x, y;
        turned(u, v, x, y);
        // The half-height shrinks linearly to zero at x = 0.8. With k0 at 0.5 it is 0.3875 at the
        // blunt end, x = -0.75.
        const double a = std::fabs(y) - (0.8 - x) * 0.5 * k0;
        if (x < -0.75 || x > 0.8 || a > 0.0) return 0u;
        return S::argb(S::mix(S::scale(tint, light), 0xFFFFFFu, 0.3 + 0.3 * (x + 1.0) / 2.0), bGlass ? 0.6 : 1.0);
      });
      break;
    }
  }
}
