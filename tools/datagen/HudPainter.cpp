#include "HudPainter.h"

#include <algorithm>
#include <cmath>

#include "SkinShader.h"

namespace {

using S = SkinShader;

// The distance in pixels inside a w x h rectangle with corners rounded by
// radius (negative outside).
double hudInside(double x, double y, double w, double h, double radius) {
  const double qx = std::max(radius - x, x - (w - radius)), qy = std::max(radius - y, y - (h - radius));
  if (qx > 0.0 && qy > 0.0) return radius - std::sqrt(qx * qx + qy * qy);
  return std::min({x, y, w - x, h - y});
}

// Coverage of an edge at signed distance d (positive inside): a pixel wide.
double hudCover(double d) { return std::clamp(d + 0.5, 0.0, 1.0); }

// The heat gauge's layers, coolest first.
constexpr uint32_t kHeatColours[] = {0x2EA8FF, 0x3CDC78, 0xF2DC3C, 0xFF8C28, 0xFF3A2A};

constexpr uint32_t kPanelBody = 0x0C1630, kPanelRim = 0x9CB8E0;

// A panel: a dark, nearly opaque body inside a light rim, smoothly edged.
uint32_t hudPanel(double x, double y, double w, double h) {
  const double in = hudInside(x, y, w, h, 7.0);
  if (in <= -0.5) return 0u;
  const double a = hudCover(in);
  if (in < 2.0) return S::argb(kPanelRim, a);
  return S::argb(S::scale(kPanelBody, 1.15 - 0.3 * y / h), 0.92);
}

struct HudPoint {
  double u, v;
};

// Whether a point lies inside a polygon (even-odd rule).
template <size_t N>
bool hudWithin(const HudPoint (&polygon)[N], double u, double v) {
  bool bIn = false;
  for (size_t i = 0, j = N - 1; i < N; j = i++) {
    const HudPoint a = polygon[i], b = polygon[j];
    if ((a.v > v) != (b.v > v) && u < a.u + (v - a.v) * (b.u - a.u) / (b.v - a.v)) bIn = !bIn;
  }
  return bIn;
}

// A ship seen from above, nose up; a rocket; a lightning bolt.
constexpr HudPoint kShip[] = {{0.0, -0.92}, {0.24, -0.2}, {0.9, 0.42}, {0.9, 0.66}, {0.26, 0.5},
                           {0.2, 0.8},  {-0.2, 0.8}, {-0.26, 0.5}, {-0.9, 0.66}, {-0.9, 0.42}, {-0.24, -0.2}};
constexpr HudPoint kRocket[] = {{0.0, -0.95}, {0.32, -0.45}, {0.32, 0.25}, {0.72, 0.72}, {0.32, 0.62},
                                {-0.32, 0.62}, {-0.72, 0.72}, {-0.32, 0.25}, {-0.32, -0.45}};
constexpr HudPoint kBolt[] = {{0.5, -0.95}, {-0.72, 0.2}, {-0.1, 0.2}, {-0.5, 0.95}, {0.74, -0.26}, {0.14, -0.26}};

// One icon's colour at a point, in -1 to 1 each way (v down); 0 where it is clear.
uint32_t hudIconPoint(int which, double u, double v) {
  switch (which) {
    case HudPainter::ICON_LIVES:
      if (!hudWithin(kShip, u, v)) return 0u;
      if (std::hypot(u, (v + 0.1) * 0.6) < 0.14) return 0xFF203868u;
      return S::argb(S::mix(0xF0F6FF, 0x8EA8D8, (v + 0.9) / 1.7), 1.0);
    case HudPainter::ICON_MISSILES:
      if (hudWithin(kRocket, u, v)) {
        if (v < -0.45) return 0xFFFF4A3Au;
        if (std::fabs(u) > 0.32) return 0xFFE03A30u;
        return S::argb(S::mix(0xFFFFFF, 0xB0B8C4, (u + 0.32) / 0.64), 1.0);
      }
      return v > 0.62 && v < 0.98 && std::fabs(u) < 0.24 * (0.98 - v) / 0.36 ? 0xFFFFC040u : 0u;
    case HudPainter::ICON_POWER:
      return hudWithin(kBolt, u, v) ? S::argb(S::mix(0xFFF8A0, 0xFFC020, (v + 0.95) / 1.9), 1.0) : 0u;
    default: {
      // A drumstick: a round piece of meat and its bone.
      const double mx = u + 0.2, my = v + 0.2;
      if (std::hypot(mx, my) < 0.6)
        return S::argb(S::mix(0xF0A060, 0xA0501C, std::clamp((mx + my + 0.8) / 1.6, 0.0, 1.0)), 1.0);
      const double along = (u + v) / std::sqrt(2.0), across = (u - v) / std::sqrt(2.0);
      const bool bBone = std::fabs(across) < 0.11 && along > 0.0 && along < 0.95;
      const bool bKnob = std::hypot(u - 0.6, v - 0.8) < 0.17 || std::hypot(u - 0.8, v - 0.6) < 0.17;
      return bBone || bKnob ? 0xFFF4F0E4u : 0u;
    }
  }
}

// An icon's pixel: the mean of 4 x 4 samples over it, a pixel being step wide.
uint32_t hudIcon(int which, double u, double v, double step) {
  double a = 0.0, r = 0.0, g = 0.0, b = 0.0;
  for (int i = 0; i < 16; ++i) {
    const uint32_t c = hudIconPoint(which, u + step * ((i % 4) - 1.5) / 4.0, v + step * ((i / 4) - 1.5) / 4.0);
    const double ca = double(c >> 24) / 255.0;
    a += ca;
    r += ca * double(c >> 16 & 0xFF);
    g += ca * double(c >> 8 & 0xFF);
    b += ca * double(c & 0xFF);
  }
  if (a <= 0.0) return 0u;
  const uint32_t rgb = uint32_t(std::lround(r / a)) << 16 | uint32_t(std::lround(g / a)) << 8 | uint32_t(std::lround(b / a));
  return S::argb(rgb, a / 16.0);
}

} // namespace

void HudPainter::paint(SpriteKind kind, SkinShader& skin) {
  const double w = skin.rect.width, h = skin.rect.height;
  const int index = skin.index;
  auto pixel = [&](double u, double v, double& x, double& y) {
    x = (u + 1.0) * 0.5 * w;
    y = (v + 1.0) * 0.5 * h;
  };
  if (kind == SpriteKind::HeatGauge) {
    // A rounded band, lit from above, in the layer's colour.
    const uint32_t colour = kHeatColours[std::min(index, 4)];
    skin.shade([&](double u, double v) {
      double x, y;
      pixel(u, v, x, y);
      const double in = hudInside(x, y, w, h, h / 2.0);
      if (in <= -0.5) return 0u;
      const uint32_t lit = S::mix(S::scale(colour, 1.05 - 0.35 * (v + 1.0) / 2.0), 0xFFFFFFu, v < -0.35 ? 0.3 : 0.0);
      return S::argb(lit, hudCover(in));
    });
    return;
  }
  switch (index) {
    case TOP_PANEL:
      skin.shade([&](double u, double v) {
        double x, y;
        pixel(u, v, x, y);
        const uint32_t body = hudPanel(x, y, w, h);
        if (!(body >> 24)) return 0u;
        // The gauge's trough: near black inside a thin rim.
        const double t = hudInside(x - kTroughLeft, y - kTroughTop, kTroughWidth, kTroughHeight, kTroughHeight / 2.0);
        if (t > -0.5) return t < 1.0 ? S::argb(S::mix(kPanelBody, 0x5C7498, hudCover(t)), 1.0) : S::argb(0x04060C, 1.0);
        return body;
      });
      break;
    case BOTTOM_LEFT_PANEL:
    case BOTTOM_RIGHT_PANEL:
    case NOTICE_PLATE:
      skin.shade([&](double u, double v) {
        double x, y;
        pixel(u, v, x, y);
        return hudPanel(x, y, w, h);
      });
      break;
    case TIPS_PLATE:
      skin.shade([](double, double) { return 0xFF000000u; });
      break;
    default:
      skin.shade([&](double u, double v) { return hudIcon(index, u / 0.92, v / 0.92, 2.0 / (0.92 * w)); });
      break;
  }
}
