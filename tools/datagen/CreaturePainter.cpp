#include "CreaturePainter.h"

#include <algorithm>
#include <cmath>

#include "SkinShader.h"

namespace {

using S = SkinShader;
constexpr double kPi = 3.14159265358979323846;

double sqr(double x) { return x * x; }

// The shape of one kind of creature, from its seed.
struct Build {
  double squash, radius;
  int eyes;
  bool bHorns;
  explicit Build(uint32_t seed)
      : squash(0.8 + 0.35 * S::hashUnit(1, 0, seed)),
        radius(0.5 + 0.08 * S::hashUnit(2, 0, seed)),
        eyes(S::hashUnit(3, 0, seed) < 0.3 ? 1 : 2),
        bHorns(S::hashUnit(4, 0, seed) < 0.5) {}
};

// An eye at (cx, cy): white, an iris in the colour, a black pupil looking by
// (lookX, lookY), a glint; shut (a lid line) when blink is 1.
uint32_t eye(double u, double v, double cx, double cy, double r, uint32_t iris, double lookX, bool bShut) {
  const double d = std::sqrt(sqr(u - cx) + sqr(v - cy)) / r;
  if (d >= 1.0) return 0;
  if (bShut) return std::fabs(v - cy) < 0.15 * r ? S::argb(0x202020u, 1.0) : S::argb(0xE8C8A0u, 1.0);
  const double p = std::sqrt(sqr(u - cx - lookX * r * 0.3) + sqr(v - cy)) / r;
  if (std::sqrt(sqr(u - cx - lookX * r * 0.3 + r * 0.2) + sqr(v - cy + r * 0.25)) / r < 0.16) return 0xFFFFFFFFu;
  if (p < 0.32) return S::argb(0x101010u, 1.0);
  if (p < 0.55) return S::argb(iris, 1.0);
  return S::argb(d > 0.85 ? 0x303030u : 0xFFFFFFu, 1.0);
}

uint32_t wingAt(double u, double v, double flap, uint32_t tint) {
  // Two leaf shapes from the shoulders, raised by the flap (-1 to 1).
  for (int side = -1; side <= 1; side += 2) {
    const double angle = (0.35 + 0.55 * flap) * side, c = std::cos(angle), s = std::sin(angle);
    const double x = (u - side * 0.35), y = v + 0.05;
    const double along = (x * c + y * s) * side, across = -x * s + y * c;
    if (along > 0.0 && along < 0.62 && std::fabs(across) < 0.22 * std::sin(kPi * along / 0.62))
      return S::argb(S::mix(S::mix(tint, 0xFFFFFFu, 0.6), 0xFFFFFFu, std::fabs(across) * 3.0), 0.9);
  }
  return 0;
}

uint32_t creature(double u, double v, const Build& b, uint32_t tint, double phase, int index) {
  const double bob = 0.04 * std::sin(2.0 * kPi * phase);
  const double r = b.radius, x = u / r, y = (v - 0.08 - bob) / (r * b.squash);
  const double body = x * x + y * y;
  if (body < 1.0) {
    const double ex = b.eyes == 1 ? 0.0 : 0.38 * r, ey = 0.02 - 0.25 * r * b.squash + bob;
    const bool bShut = index % 4 == 3;
    for (int k = 0; k < b.eyes; ++k)
      if (const uint32_t e = eye(u, v, b.eyes == 1 ? 0.0 : (k ? ex : -ex), ey, 0.26 * r * (b.eyes == 1 ? 1.4 : 1.0),
                                 S::scale(tint, 0.6), std::sin(2.0 * kPi * phase), bShut))
        return e;
    // A mouth below the eyes.
    if (std::fabs(v - (ey + 0.5 * r)) < 0.03 && std::fabs(u) < 0.22 * r) return S::argb(0x301010u, 1.0);
    // Lit from the top left, a paler belly.
    const double light = 0.7 + 0.3 * (-0.6 * x - 0.8 * y) - 0.25 * S::smooth(0.7, 1.0, body);
    return S::argb(S::mix(S::scale(tint, light), 0xFFFFFFu, 0.3 * S::smooth(0.2, 0.9, y) * (1.0 - std::fabs(x))), 1.0);
  }
  if (b.bHorns)
    for (int side = -1; side <= 1; side += 2) {
      const double hx = u - side * 0.3 * r, hy = v - (0.08 + bob - 0.85 * r * b.squash);
      if (hy < 0.05 && hy > -0.22 && std::fabs(hx - side * hy * 0.4) < 0.06 * (hy + 0.22) / 0.27)
        return S::argb(0xF0E0C0u, 1.0);
    }
  return wingAt(u, v, std::sin(2.0 * kPi * phase), tint);
}

// A face: a round head in the colour, eyes, brows and a smile; the frames turn
// the look and the mouth.
uint32_t face(double u, double v, uint32_t tint, double phase, int index) {
  const double head = sqr(u / 0.8) + sqr(v / 0.88);
  if (head >= 1.0) return 0;
  const double look = std::sin(2.0 * kPi * phase) * 0.6;
  for (int side = -1; side <= 1; side += 2) {
    if (const uint32_t e = eye(u, v, side * 0.3, -0.18, 0.17, 0x4060A0u, look, false)) return e;
    if (std::fabs(v + 0.42 + 0.05 * side * (u - side * 0.3)) < 0.035 && std::fabs(u - side * 0.3) < 0.16)
      return S::argb(S::scale(tint, 0.35), 1.0);
  }
  const double mouthY = 0.35 + (index % 2 ? 0.03 : 0.0);
  const double smile = v - (mouthY + 0.25 * sqr(u / 0.35) * -1.0 + 0.1);
  if (std::fabs(u) < 0.32 && std::fabs(smile) < 0.04) return S::argb(0x401818u, 1.0);
  if (sqr(u / 0.1) + sqr((v - 0.1) / 0.12) < 1.0) return S::argb(S::scale(tint, 0.8), 1.0);  // the nose
  const double light = 0.75 + 0.25 * (-0.6 * u - 0.8 * v) - 0.3 * S::smooth(0.75, 1.0, head);
  return S::argb(S::scale(S::mix(tint, 0xF0D0B0u, 0.35), light), 1.0);
}

// A boss part: a shell of armour plates around a glowing core.
uint32_t bossPart(double u, double v, uint32_t tint, uint32_t seed, double phase) {
  const double d = std::sqrt(u * u + v * v);
  if (d >= 0.95) return 0;
  const double angle = std::atan2(v, u) + kPi;
  const int plates = 6 + int(S::hashUnit(5, 0, seed) * 4.0);
  const double plate = std::fmod(angle / (2.0 * kPi) * plates, 1.0);
  if (d < 0.3) {
    const double pulse = 0.5 + 0.5 * std::sin(2.0 * kPi * phase);
    return S::argb(S::mix(0xFFFFFFu, S::mix(tint, 0xFF4020u, 0.5), d / 0.3 * (0.7 + 0.3 * pulse)), 1.0);
  }
  if (d < 0.36) return S::argb(0x202020u, 1.0);
  const bool bSeam = plate < 0.06 || std::fabs(d - 0.66) < 0.02;
  const double light = 0.6 + 0.4 * (-0.6 * u - 0.8 * v) / std::max(d, 1e-6) * 0.8 - 0.3 * S::smooth(0.85, 0.95, d);
  if (bSeam) return S::argb(S::scale(tint, 0.3), 1.0);
  // A rivet in the middle of each outer plate.
  if (d > 0.72 && d < 0.86 && std::fabs(plate - 0.5) < 0.05) return S::argb(0xE0E0E0u, 1.0);
  return S::argb(S::scale(tint, light), 1.0);
}

// A strand rising from the bottom, swaying with the frame, thinner at the tip.
uint32_t strand(double u, double v, uint32_t tint, double phase, double offset) {
  const double t = (1.0 - v) / 2.0;  // 0 at the root, 1 at the tip
  const double centre = offset + 0.3 * std::sin(t * 2.5 + 2.0 * kPi * phase) * t;
  const double width = 0.22 * (1.0 - 0.8 * t);
  const double across = (u - centre) / width;
  if (std::fabs(across) >= 1.0) return 0;
  const bool bSucker = std::fmod(t * 8.0, 1.0) < 0.35 && across > 0.2;
  return S::argb(bSucker ? S::mix(tint, 0xFFFFFFu, 0.5) : S::scale(tint, 0.6 + 0.4 * (1.0 - std::fabs(across))), 1.0);
}

// The water tentacle's arm as its strip lays the picture: x runs along the
// arm and repeats (the last column meets the first; the picture is as wide
// as its texture, so the repeat shows nothing else), y runs across it, edge
// to edge; the strip itself tapers it to the tip. An opaque round body lit
// towards its upper edge, mottled, with eight dark rings and a row of twelve
// pale suckers along its lower half to the picture.
uint32_t tentacleArm(double u, double v, uint32_t tint, double width, double height) {
  const double alpha = std::clamp((1.0 - std::fabs(v)) * height / 3.0, 0.0, 1.0);
  if (alpha <= 0.0) return 0;
  const double x = (u + 1.0) * width / 2.0, y = (v + 1.0) * height / 2.0;
  const double round = std::sqrt(std::max(0.0, 1.0 - v * v));
  const double gleam = sqr(std::max(0.0, 1.0 - std::fabs(v + 0.4) / 0.3));
  // Whole numbers of waves to the picture, so that the repeat shows no seam.
  const double along = 2.0 * kPi * x / width;
  const double mottle = 0.06 * std::sin(4.0 * along + 4.0 * v) * std::sin(6.0 * along - 3.0 * v);
  const double ring = 0.3 * S::smooth(0.8, 0.97, std::cos(8.0 * along)) * round;
  uint32_t c = S::scale(tint, 0.35 + 0.75 * round + mottle - ring);
  c = S::mix(c, 0xFFF0E0u, 0.45 * gleam);
  // The suckers: a pale rim round a dark cup.
  const double pitch = width / 12.0;
  const double r = std::hypot(x - pitch * std::floor(x / pitch) - 0.5 * pitch, y - 0.76 * height);
  if (r < 6.0) c = r < 3.0 ? S::scale(tint, 0.4) : S::mix(tint, 0xF8E0D8u, 0.6 - 0.08 * (r - 3.0));
  return S::argb(c, alpha);
}

// One part of the astronaut in its place in a frame that all parts share:
// 0-2 the body (a helmet over the suit; the visor cracked from 1 on, the suit
// torn at 2), 3 and 4 the left and the right leg, 5 and 6 the same torn, 7
// the backpack, 8 the arm, from the shoulder at the frame's left edge to the
// glove at its right.
// Distance from the point to the segment a-b, less the radius: below 0 inside
// the capsule round it.
double capsule(double x, double y, double ax, double ay, double bx, double by, double r) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - ax - t * dx, y - ay - t * dy) - r;
}

// The ice boss's figure pictures, in pixels of a 64 x 16 skin: the trunk with
// its head (0), the left and the right arm (1, 2) and the leg that is bent and
// mirrored (3); opaque inside, fading out over the last pixel and a half of
// the rim, clear around. The leg starts at the picture's left edge, where
// the bent strip is held, so that it hangs from the trunk.
uint32_t iceFigurePart(double u, double v, int index, double width, double height) {
  const double x = (u + 1.0) * width / 2.0, y = (v + 1.0) * height / 2.0;
  double d = 1.0;
  switch (index) {
    case 0:
      d = std::min(std::hypot((x - 32.0) / 6.5, (y - 9.5) / 6.0) * 6.0 - 6.0, std::hypot(x - 32.0, y - 2.5) - 2.8);
      break;
    case 1: d = capsule(x, y, 26.0, 7.0, 19.5, 3.5, 1.7); break;
    case 2: d = capsule(x, y, 38.0, 7.0, 44.5, 3.5, 1.7); break;
    case 3: d = capsule(x, y, 3.0, 12.5, 12.5, 14.5, 1.6); break;
    default: return 0u;
  }
  const double a = std::clamp((0.5 - d) / 1.5, 0.0, 1.0);
  return a > 0.0 ? S::argb(S::mix(0xA8DCFFu, 0xFFFFFFu, a), a) : 0u;
}

uint32_t astronautPart(double u, double v, uint32_t tint, int index) {
  constexpr uint32_t kSuit = 0xE8E8F0u, kVisor = 0x3070D0u;
  switch (index) {
    case 0: case 1: case 2: {
      const double helmet = std::sqrt(sqr(u) + sqr(v + 0.35)) / 0.42;
      if (helmet < 1.0) {
        if (helmet > 0.85) return S::argb(kSuit, 1.0);
        if (index >= 1 && (std::fabs(u - (v + 0.35)) < 0.05 || std::fabs(u + 0.5 * (v + 0.35)) < 0.04))
          return S::argb(0xFFFFFFu, 1.0);
        return S::argb(S::mix(kVisor, 0xC0E0FFu, S::smooth(0.4, -0.6, u + v + 0.35)), 1.0);
      }
      if (std::fabs(u) < 0.38 && v > 0.0 && v < 0.6) {
        if (index == 2 && std::fmod((u + v + 2.0) * 6.0, 1.0) < 0.2) return S::argb(0x401818u, 1.0);
        const bool bBadge = std::fabs(u + 0.15) < 0.08 && std::fabs(v - 0.2) < 0.08;
        return S::argb(bBadge ? tint : S::scale(kSuit, 0.8 + 0.2 * (0.38 - std::fabs(u)) / 0.38), 1.0);
      }
      return 0;
    }
    case 3: case 4: case 5: case 6: {
      const double x = (index == 3 || index == 5) ? -0.2 : 0.2;
      const bool bTorn = index >= 5;
      if (std::fabs(u - x) > 0.13 || v < 0.55 || v > 0.98) return 0;
      if (bTorn && v > 0.85) return 0;
      if (v > 0.88) return S::argb(0x505050u, 1.0);
      return S::argb(bTorn ? S::scale(kSuit, 0.55) : S::scale(kSuit, 0.9), 1.0);
    }
    case 7:
      return std::fabs(u) < 0.45 && v > -0.2 && v < 0.5 ? S::argb(S::scale(tint, 0.7), 1.0) : 0;
    default: {
      const double t = (u + 1.0) / 2.0;  // 0 at the shoulder, 1 at the glove
      if (t > 0.85) return sqr((u - 0.8) / 0.18) + sqr(v / 0.22) < 1.0 ? S::argb(tint, 1.0) : 0;
      if (std::fabs(v) > 0.14) return 0;
      return S::argb(std::fmod(t * 10.0, 1.0) < 0.25 ? S::scale(kSuit, 0.7) : kSuit, 1.0);
    }
  }
}

// The jellyfish. Skin 0 is the bell, its rim along the skin's left edge and
// its crown at the right, where the creature heads: translucent, with ribs
// from the rim's middle, four rings inside and a scalloped bright rim. Skin 1
// is what trails from the rim: thin tentacles from the right edge to the left,
// fading towards their tips, round two ruffled arms in the middle.
uint32_t jellyfishBell(double u, double v, uint32_t tint) {
  const double x = (u + 1.0) / 2.0, d = std::sqrt(x * x + v * v);
  const double scallop = 0.05 * (1.0 + std::cos(v * kPi * 5.0));
  if (d >= 1.0 || x < scallop) return 0;
  const uint32_t pale = S::mix(tint, 0xFFFFFFu, 0.55), rose = S::mix(tint, 0xFF70B0u, 0.5);
  if (d > 0.9 || x < scallop + 0.06) return S::argb(pale, 0.95);
  for (int k = 0; k < 4; ++k) {
    const double ring = std::sqrt(sqr(x - 0.3) + sqr(v - (-0.45 + 0.3 * k))) / 0.12;
    if (ring > 0.55 && ring < 1.0) return S::argb(rose, 0.9);
  }
  const double rib = std::fabs(std::sin(std::atan2(v, x) * 6.0));
  const double glow = 0.45 + 0.35 * d;
  return S::argb(S::mix(tint, pale, rib < 0.12 ? 0.8 : 0.25 * d), rib < 0.12 ? 0.8 : glow);
}

// The cave boss's vase on its side along the top band of the picture, in
// pixels from the top middle (x right, y down): a round belly to the right,
// a neck tapering to the left and a flared lip, banded across its length
// and spotted with polyps; opaque with a rim that fades over a pixel and a
// half, clear around.
uint32_t caveVase(double x, double y, uint32_t tint) {
  const double cy = 72.0;
  double half = 0.0;
  if (x > -45.0 && x < 130.0) half = std::max(half, 68.0 * std::sqrt(std::max(0.0, 1.0 - sqr((x - 35.0) / 95.0))));
  if (x > -150.0 && x <= -20.0) half = std::max(half, 20.0 + 12.0 * (x + 150.0) / 130.0);
  if (x > -168.0 && x <= -150.0) half = std::max(half, 30.0 - 0.4 * (x + 168.0));
  const double edge = half - std::fabs(y - cy);
  if (half <= 0.0 || edge <= 0.0) return 0;
  const double alpha = std::min(1.0, edge / 1.5);
  const uint32_t dark = S::scale(tint, 0.45), pale = S::mix(tint, 0xFFFFE0u, 0.45);
  if (edge < 4.0) return S::argb(dark, alpha);
  for (int k = 0; k < 7; ++k) {
    const double px = -20.0 + 22.0 * k, py = cy - 30.0 + 9.0 * ((k * 5) % 7);
    if (sqr(x - px) + sqr(y - py) < sqr(5.0 + (k % 3))) return S::argb(S::mix(tint, 0xFF80C0u, 0.6), alpha);
  }
  const double band = std::fabs(std::sin(x / 14.0));
  const double shade = 0.7 + 0.3 * (1.0 - std::fabs(y - cy) / half);
  return S::argb(S::scale(band < 0.2 ? pale : tint, shade), alpha);
}

uint32_t jellyfishTrail(double u, double v, uint32_t tint) {
  const double t = (1.0 - u) / 2.0;  // 0 at the rim, 1 at the tips
  const uint32_t pale = S::mix(tint, 0xFFFFFFu, 0.5);
  for (int k = 0; k < 2; ++k) {
    const double centre = (k ? 0.18 : -0.18) * (1.0 - 0.5 * t) + 0.06 * std::sin(t * 9.0 + k * kPi);
    const double width = 0.16 * (1.0 - 0.7 * t) * (0.75 + 0.25 * std::sin(t * 40.0));
    if (t < 0.75 && std::fabs(v - centre) < width) return S::argb(S::mix(tint, 0xFF70B0u, 0.4), 0.85 * (1.0 - t));
  }
  for (int k = 0; k < 6; ++k) {
    const double root = -0.75 + 0.3 * k;
    const double centre = root * (1.0 - 0.3 * t) + 0.08 * std::sin(t * 7.0 + k * 1.7);
    const double width = 0.045 * (1.0 - 0.6 * t);
    if (std::fabs(v - centre) < width) return S::argb(pale, 0.9 * (1.0 - 0.85 * t));
  }
  return 0;
}

} // namespace

void CreaturePainter::paint(SpriteKind kind, SkinShader& skin) {
  const uint32_t tint = skin.tint, seed = skin.seed;
  const double phase = skin.phase();
  const int index = skin.index;
  switch (kind) {
    case SpriteKind::Eyes:
      skin.shade([&](double u, double v) {
        for (int side = -1; side <= 1; side += 2)
          if (const uint32_t e = eye(u, v, side * 0.45, 0.0, 0.42, S::scale(tint, 0.6), std::sin(2.0 * kPi * phase),
                                     index == skin.count - 1))
            return e;
        return 0u;
      });
      break;
    case SpriteKind::Wings:
      skin.shade([&](double u, double v) { return wingAt(u, v, 1.0 - 2.0 * phase, tint); });
      break;
    case SpriteKind::Face: skin.shade([&](double u, double v) { return face(u, v, tint, phase, index); }); break;
    case SpriteKind::BossPart:
      skin.shade([&](double u, double v) { return bossPart(u, v, tint, seed + uint32_t(index), phase); });
      break;
    case SpriteKind::Tentacle: {
      const int strands = skin.aspect() > 1.5 ? 3 : 1;
      skin.shade([&](double u, double v) {
        for (int k = 0; k < strands; ++k)
          if (const uint32_t c = strand(u, v, tint, phase + 0.3 * k, strands == 1 ? 0.0 : -0.6 + 0.6 * k)) return c;
        return 0u;
      });
      break;
    }
    case SpriteKind::TentacleArm: {
      const double width = double(skin.rect.width), height = double(skin.rect.height);
      skin.shade([&](double u, double v) { return tentacleArm(u, v, tint, width, height); });
      break;
    }
    case SpriteKind::IceFigure:
      skin.shade([&](double u, double v) {
        return iceFigurePart(u, v, index, double(skin.rect.width), double(skin.rect.height));
      });
      break;
    case SpriteKind::Astronaut:
      skin.shade([&](double u, double v) { return astronautPart(u, v, tint, index); });
      break;
    case SpriteKind::Vase: {
      const double w = double(skin.rect.width) / 2.0, h = double(skin.rect.height) / 2.0;
      skin.shade([&](double u, double v) { return caveVase(u * w, (v + 1.0) * h, tint); });
      break;
    }
    case SpriteKind::Jellyfish:
      if (skin.count == 1) {
        // The boss's lone bell, from 100 left of the middle to 120 right of
        // it and 110 up and down, round its hit spheres; clear around.
        const double w = double(skin.rect.width) / 2.0, h = double(skin.rect.height) / 2.0;
        skin.shade([&](double u, double v) {
          const double bu = (u * w + 100.0) / 110.0 - 1.0, bv = v * h / 110.0;
          return bu < -1.0 || bu > 1.0 || bv < -1.0 || bv > 1.0 ? 0u : jellyfishBell(bu, bv, tint);
        });
        break;
      }
      skin.shade([&](double u, double v) { return index == 0 ? jellyfishBell(u, v, tint) : jellyfishTrail(u, v, tint); });
      break;
    default: {
      const Build build(seed);
      skin.shade([&](double u, double v) { return creature(u, v, build, tint, phase, index); });
      break;
    }
  }
}
