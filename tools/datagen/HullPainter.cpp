#include "HullPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "SkinShader.h"

namespace {

using S = SkinShader;

constexpr uint32_t kMetal = 0xC8CED8u;
constexpr uint32_t kGlass = 0x3A7BD5u;
constexpr uint32_t kFlame = 0xFFA040u;

// The parts of the player's ship at a bank of -1 to 1; each value is below 1
// inside the part (a squared elliptic distance or its like).
struct ShipShape {
  double bank;
  double fuselage(double u, double v) const {
    const double x = (u - 0.05) / 0.82, y = (v - 0.08 * bank) / (0.2 * (1.0 - 0.25 * x));
    return x * x + y * y;
  }
  // The wing on the side of the sign (-1 top, 1 bottom): wider at the rear.
  double wing(double u, double v, int side) const {
    const double y = (v - 0.08 * bank) * side;
    if (y < 0.0 || u < -0.55 || u > 0.3) return 2.0;
    const double span = 0.6 * (1.0 + 0.35 * bank * side) * (0.3 - u) / 0.85;
    return span > 0.0 ? y / span : 2.0;
  }
  double pod(double u, double v, int side) const {
    const double span = 0.6 * (1.0 + 0.35 * bank * side);
    const double x = (u + 0.3) / 0.32, y = (v - 0.08 * bank - side * span * 0.95) / 0.075;
    return x * x + y * y;
  }
  double cockpit(double u, double v) const {
    const double x = (u - 0.38) / 0.2, y = (v - 0.08 * bank) / 0.085;
    return x * x + y * y;
  }
  double engine(double u, double v) const {
    const double x = (u + 0.82) / 0.12, y = (v - 0.08 * bank) / 0.11;
    return x * x + y * y;
  }
};

// Light from above: brighter where the elliptic part faces up.
double lit(double inside, double up) { return (0.62 + 0.38 * up) * (1.0 - 0.35 * S::smooth(0.75, 1.0, inside)); }

uint32_t playerShip(const ShipShape& s, double u, double v, SpriteKind kind, int variant) {
  const double fuselage = s.fuselage(u, v), cockpit = s.cockpit(u, v), engine = s.engine(u, v);
  const double wingTop = s.wing(u, v, -1), wingBottom = s.wing(u, v, 1);
  const double podTop = s.pod(u, v, -1), podBottom = s.pod(u, v, 1);
  const bool bFuselage = fuselage < 1.0, bWing = wingTop < 1.0 || wingBottom < 1.0,
             bPod = podTop < 1.0 || podBottom < 1.0;
  const double up = -(v - 0.08 * s.bank) / 0.2;
  switch (kind) {
    case SpriteKind::PlayerCockpit:
      if (cockpit >= 1.0) return 0;
      return S::argb(S::mix(kGlass, 0xE8F4FFu, S::smooth(0.5, 0.0, cockpit + (v - 0.08 * s.bank) * 4.0)), 1.0);
    case SpriteKind::PaintFuselage: {
      // A: the whole fuselage; B: a stripe along it; C: its nose; D: its tail.
      const bool bPart = bFuselage && (variant == 0 || (variant == 1 && std::fabs(up) < 0.35) ||
                                       (variant == 2 && u > 0.35) || (variant >= 3 && u < -0.25));
      return bPart && cockpit >= 1.0 ? 0xFFFFFFFFu : 0;
    }
    case SpriteKind::PaintPods: {
      const bool bPart = bPod && (variant == 0 || (variant == 1 && u > -0.3) || (variant >= 2 && u < -0.3));
      return bPart ? 0xFFFFFFFFu : 0;
    }
    case SpriteKind::PaintWing: {
      const double along = std::min(wingTop, wingBottom);
      const bool bPart = bWing && !bFuselage && !bPod &&
                         (variant == 0 || (variant == 1 && along > 0.6) || (variant == 2 && along < 0.6) ||
                          (variant >= 3 && int(std::floor((u + 1.0) * 8.0)) % 2 == 0));
      return bPart ? 0xFFFFFFFFu : 0;
    }
    case SpriteKind::PlayerSpecular: {
      if (!bFuselage && !bPod) return 0;
      const double shine = bFuselage ? S::smooth(0.2, 0.9, up) * (1.0 - fuselage) : S::smooth(0.6, 0.0, std::min(podTop, podBottom)) * 0.5;
      return S::argb(0xFFFFFF, shine * 0.8);
    }
    default: break;
  }
  if (engine < 1.0) return S::argb(S::mix(0xFFFFE0u, kFlame, engine), 1.0);
  if (cockpit < 1.0) return S::argb(S::mix(0x102848u, kGlass, 0.5 - up * 0.5), 1.0);
  if (bFuselage) return S::argb(S::scale(kMetal, lit(fuselage, up)), 1.0);
  if (bPod) {
    const double pod = std::min(podTop, podBottom);
    if (u < -0.55) return S::argb(S::mix(0xFFFFE0u, kFlame, pod), 1.0);  // the pod's exhaust
    return S::argb(S::scale(0x9098A8u, lit(pod, 0.3)), 1.0);
  }
  if (bWing) {
    const int side = wingTop < 1.0 ? -1 : 1;
    const double tilt = 0.8 - 0.2 * s.bank * side, edge = std::min(wingTop, wingBottom);
    return S::argb(S::scale(0xA8B0BCu, tilt * (1.0 - 0.3 * S::smooth(0.85, 1.0, edge))), 1.0);
  }
  return 0;
}

// A long hull with fins and a row of windows.
uint32_t craft(double u, double v, uint32_t tint, double aspect) {
  const double x = u / 0.92, y = v / (0.42 * (1.0 - 0.5 * std::max(0.0, x)));
  const double body = x * x + y * y;
  const bool bFin = u < -0.3 && u > -0.85 && std::fabs(v) < 0.9 * (-0.3 - u) / 0.55 + 0.3;
  if (body < 1.0) {
    const double window = std::fmod((u + 1.0) * 6.0 * aspect, 1.0);
    if (std::fabs(v + 0.08) < 0.06 && u > -0.5 && u < 0.6 && window > 0.35 && window < 0.65)
      return S::argb(0xFFF2A0u, 1.0);
    return S::argb(S::scale(tint, lit(body, -y)), 1.0);
  }
  if (bFin) return S::argb(S::scale(tint, 0.55), 1.0);
  return 0;
}

// A disc seen from a little above with a dome and rim lights.
uint32_t saucer(double u, double v, uint32_t tint) {
  const double dome = (u / 0.42) * (u / 0.42) + ((v + 0.12) / 0.42) * ((v + 0.12) / 0.42);
  if (dome < 1.0 && v < 0.05) return S::argb(S::mix(0xE0F4FFu, 0x60A8E0u, dome), 0.95);
  const double disc = (u / 0.95) * (u / 0.95) + ((v - 0.12) / 0.3) * ((v - 0.12) / 0.3);
  if (disc >= 1.0) return 0;
  const double lamp = std::fmod((u + 1.0) * 5.0, 1.0);
  if (std::fabs(v - 0.15) < 0.05 && lamp > 0.4 && lamp < 0.6) return S::argb(0xFFF080u, 1.0);
  return S::argb(S::scale(tint, lit(disc, -(v - 0.12) / 0.3)), 1.0);
}

// A body with solar panels on both sides and an antenna.
uint32_t satellite(double u, double v, uint32_t tint) {
  const double body = (u / 0.35) * (u / 0.35) + (v / 0.35) * (v / 0.35);
  if (body < 1.0) return S::argb(S::scale(tint, lit(body, -v / 0.35)), 1.0);
  if (std::fabs(u) < 0.05 && v < 0.0 && v > -0.8) return S::argb(0xD0D0D0u, 1.0);
  if (std::fabs(u) > 0.42 && std::fabs(u) < 0.95 && std::fabs(v) < 0.28) {
    const bool bGrid = std::fmod(std::fabs(u) * 10.0, 1.0) < 0.12 || std::fabs(v) > 0.24;
    return S::argb(bGrid ? 0xB0B8C8u : S::mix(0x203C90u, 0x4070D0u, 0.5 - v), 1.0);
  }
  if (std::fabs(v) < 0.05 && std::fabs(u) < 0.45) return S::argb(0x808890u, 1.0);
  return 0;
}

// A satellite with a cluster of barrels ahead whose grooves move round by
// the frame's phase, so that the frames turn the barrels.
uint32_t gunSatellite(double u, double v, uint32_t tint, double turn) {
  if (u > 0.3 && u < 0.98 && std::fabs(v) < 0.2) {
    const double groove = std::fmod((v + 1.0) * 10.0 + turn, 1.0);
    return S::argb(groove < 0.3 ? 0x404850u : 0xA8B0B8u, 1.0);
  }
  return satellite(u, v, tint);
}

// A ring of twelve lamps round the satellite's centre: all lit on the first
// frame, and one frame after another more of them dark, none on the last.
uint32_t ammoGauge(double u, double v, uint32_t tint, double used) {
  const double r = std::sqrt(u * u + v * v);
  if (r < 0.8 || r > 0.95) return 0;
  constexpr int kLamps = 12;
  const double around = (std::atan2(v, u) + std::numbers::pi) / (2.0 * std::numbers::pi) * kLamps;
  const double gap = std::fmod(around, 1.0);
  if (gap < 0.15 || gap > 0.85) return 0;
  const bool bLit = int(around) >= int(std::lround(used * kLamps));
  return S::argb(bLit ? tint : 0x303030u, bLit ? 1.0 : 0.6);
}

// A ball with a band of windows round its middle and a nozzle ring at the
// rear (the bottom); from the second frame on cracks run across it, one more
// a frame, and the metal darkens.
uint32_t sphereShip(double u, double v, uint32_t tint, int cracks) {
  const double d = std::sqrt(u * u + v * v);
  if (d >= 0.9) {
    if (v > 0.75 && std::fabs(u) < 0.55 && v < 0.98) return S::argb(0x404850u, 1.0);
    return 0;
  }
  for (int k = 0; k < cracks; ++k) {
    const double slope = k == 0 ? 0.6 : -1.4, offset = k == 0 ? 0.1 : -0.15;
    if (std::fabs(v - (slope * u + offset)) < 0.045) return S::argb(0x101010u, 1.0);
  }
  const double window = std::fmod((u + 1.0) * 4.0, 1.0);
  if (std::fabs(v + 0.05) < 0.1 && window > 0.3 && window < 0.7) return S::argb(0xA0FFFFu, 1.0);
  const double light = (0.55 + 0.45 * (-0.5 * u - 0.7 * v) / std::max(d, 0.3)) * (1.0 - 0.4 * S::smooth(0.7, 0.9, d));
  return S::argb(S::scale(tint, light * (1.0 - 0.2 * cracks)), 1.0);
}

// A long hull with a conning tower on its back and a propeller at the rear
// (the left); the damaged frame is darker and holed, with a torn tower.
uint32_t submarine(double u, double v, uint32_t tint, bool bDamaged) {
  const double x = u / 0.95, y = (v - 0.15) / 0.42;
  const double body = x * x + y * y;
  const bool bTower = u > -0.2 && u < 0.25 && v < -0.2 && v > (bDamaged ? -0.5 : -0.7) - (bDamaged ? 0.3 * u : 0.0);
  const bool bScrew = u < -0.88 && u > -1.0 && std::fabs(v - 0.15) < 0.3;
  if (bDamaged) {
    const double holes[3][2] = {{-0.45, 0.1}, {0.15, 0.3}, {0.6, 0.05}};
    for (const auto& h : holes)
      if ((u - h[0]) * (u - h[0]) + (v - h[1]) * (v - h[1]) < 0.012 && body < 1.0) return S::argb(0x101010u, 1.0);
  }
  const double wear = bDamaged ? 0.7 : 1.0;
  if (body < 1.0) {
    const double port = std::fmod((u + 1.0) * 4.0, 1.0);
    if (std::fabs(v - 0.05) < 0.06 && u > -0.5 && u < 0.7 && port > 0.4 && port < 0.6)
      return S::argb(bDamaged ? 0x604020u : 0xFFF2A0u, 1.0);
    return S::argb(S::scale(tint, wear * lit(body, -y)), 1.0);
  }
  if (bTower) return S::argb(S::scale(tint, 0.75 * wear), 1.0);
  if (bScrew) return S::argb(0x505860u, 1.0);
  return 0;
}

// A fan seen face on, its parts at depth d inside their edge in pixels:
// a hub, four swept blades round it and a guard ring, each with a dark
// outline of kFanRim. The blade frames turn the blades by a quarter turn
// over their run (four blades look the same after a quarter turn), so that
// the frames loop; the blur frame shows the blades at full speed as a
// see-through disc with streaks round the same hub and ring.
constexpr int kFanBlades = 4;
constexpr double kFanRim = 1.5;
constexpr uint32_t kFanBlade = 0xC8D2DEu, kFanGuard = 0x707C8Cu, kFanHub = 0xE09A30u;

// An outlined part's colour at depth d, shaded by light.
uint32_t fanPart(double d, uint32_t rgb, double light) {
  if (d < kFanRim) return S::argb(S::scale(rgb, 0.25), 1.0);
  return S::argb(S::scale(rgb, std::clamp(light, 0.3, 1.3)), 1.0);
}

uint32_t fan(double u, double v, double pixels, double turn, bool bBlur) {
  const double r = std::sqrt(u * u + v * v);
  // The hub: a dome lit from the top left with a bolt in its middle.
  if (r < 0.2) {
    if (r < 0.05) return S::argb(0x303438u, 1.0);
    const double z = std::sqrt(1.0 - (r / 0.2) * (r / 0.2));
    return fanPart((0.2 - r) * pixels, kFanHub, 0.55 + 0.5 * (-0.5 * u / 0.2 - 0.6 * v / 0.2 + 0.6 * z));
  }
  // The guard ring, lit on its upper left.
  if (r > 0.84 && r < 0.96)
    return fanPart(std::min(r - 0.84, 0.96 - r) * pixels, kFanGuard, 1.0 - 0.3 * (u + v) / r);
  if (bBlur) {
    if (r > 0.82) return 0;
    const double streak = 0.5 + 0.5 * std::sin(r * 60.0);
    return S::argb(S::scale(kFanBlade, 0.8 + 0.2 * streak), 0.3 + 0.25 * S::smooth(0.2, 0.8, r) + 0.1 * streak);
  }
  // The blades: ellipses along their arms from the hub, swept back at their
  // tips, lighter along their leading edges.
  const double angle = std::atan2(v, u);
  for (int k = 0; k < kFanBlades; ++k) {
    const double a = angle - turn - 2.0 * std::numbers::pi * k / kFanBlades;
    const double x = r * std::cos(a), y0 = r * std::sin(a);
    const double y = y0 + 0.35 * (x - 0.15) * (x - 0.15);
    const double q = std::sqrt(((x - 0.48) / 0.36) * ((x - 0.48) / 0.36) + (y / 0.19) * (y / 0.19));
    if (q < 1.0) return fanPart((1.0 - q) * 0.19 * pixels, kFanBlade, 0.95 + 0.3 * y / 0.19);
  }
  return 0;
}

// A capsule with a nose cone, tail fins and a flame behind.
uint32_t missile(double u, double v, uint32_t tint) {
  const double h = 0.22;
  if (u > -0.6 && u < 0.55 && std::fabs(v) < h) return S::argb(S::scale(tint, 0.7 - 0.5 * v / h * 0.6), 1.0);
  if (u >= 0.55 && u < 0.95 && std::fabs(v) < h * (0.95 - u) / 0.4) return S::argb(S::scale(0xE04030u, 0.9 - 0.3 * v / h), 1.0);
  if (u > -0.75 && u < -0.35 && std::fabs(v) < h + 0.35 * (-0.35 - u) / 0.4) return S::argb(S::scale(tint, 0.5), 1.0);
  if (u <= -0.6 && std::fabs(v) < h * 0.8) {
    const double t = (-0.6 - u) / 0.4;
    return S::argb(S::mix(0xFFFFD0u, kFlame, t), (1.0 - t) * (1.0 - std::fabs(v) / h));
  }
  return 0;
}

} // namespace

void HullPainter::paint(SpriteKind kind, SkinShader& skin) {
  const uint32_t tint = skin.tint;
  const double aspect = skin.aspect();
  switch (kind) {
    case SpriteKind::PlayerHull:
    case SpriteKind::PlayerCockpit:
    case SpriteKind::PaintFuselage:
    case SpriteKind::PaintPods:
    case SpriteKind::PaintWing:
    case SpriteKind::PlayerSpecular: {
      const ShipShape shape{skin.count > 1 ? 2.0 * skin.phase() - 1.0 : 0.0};
      const int variant = skin.variant;
      skin.shade([&](double u, double v) { return playerShip(shape, u, v, kind, variant); });
      break;
    }
    case SpriteKind::Saucer: skin.shade([&](double u, double v) { return saucer(u, v, tint); }); break;
    case SpriteKind::Satellite: skin.shade([&](double u, double v) { return satellite(u, v, tint); }); break;
    case SpriteKind::Missile: skin.shade([&](double u, double v) { return missile(u, v, tint); }); break;
    case SpriteKind::GunSatellite: {
      // The grooves turn by a whole groove over the frames, never back to the start.
      const double turn = skin.count > 1 ? double(skin.index) / double(skin.count) : 0.0;
      skin.shade([&](double u, double v) { return gunSatellite(u, v, tint, turn); });
      break;
    }
    case SpriteKind::SphereShip: {
      const int cracks = std::min(skin.index, 2);
      skin.shade([&](double u, double v) { return sphereShip(u, v, tint, cracks); });
      break;
    }
    case SpriteKind::Submarine: {
      const bool bDamaged = skin.index >= 1;
      skin.shade([&](double u, double v) { return submarine(u, v, tint, bDamaged); });
      break;
    }
    case SpriteKind::Fan: {
      // The frames but the last turn the blades; the last is their blur.
      const int frames = std::max(1, skin.count - 1);
      const bool bBlur = skin.count > 1 && skin.index == skin.count - 1;
      const double turn = 2.0 * std::numbers::pi / kFanBlades * double(skin.index) / double(frames);
      const double pixels = 0.5 * std::min(skin.rect.width, skin.rect.height);
      skin.shade([&](double u, double v) { return fan(u, v, pixels, turn, bBlur); });
      break;
    }
    case SpriteKind::AmmoGauge: {
      const double used = skin.phase();
      skin.shade([&](double u, double v) { return ammoGauge(u, v, tint, used); });
      break;
    }
    default: skin.shade([&](double u, double v) { return craft(u, v, tint, aspect); }); break;
  }
}
