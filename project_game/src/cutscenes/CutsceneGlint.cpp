/*
 * Advances one progress value at a random rate fixed in the constructor, and derives both size and
 * angle from it.
 */
#include "cutscenes/CutsceneGlint.h"

#include <cmath>
#include <numbers>

#include "base/GameRandom.h"
#include "cutscenes/CutsceneSprite.h"

namespace {
// Radians turned over a glint's life.
constexpr float TURN = 5.0f;
} // namespace

// A rate between 0.5 and 1 makes the life 2 to 1 seconds.
CutsceneGlint::CutsceneGlint(V3 p) : rate(0.5f + 0.5f * gameRandomFloat()) {
  setSkin(cutsceneFrame(cutsceneSheet(u"glint"), 0));
  bDecoration = true;
  setPosition(p.x, p.y, p.z);
  scale = V3(0.0f, 0.0f, 1.0f);
  // Replaces just the top byte, with an alpha of 128 to 255.
  color = (color & 0x00ffffffu) | ((128u + gameRandomNext() % 128u) << 24);
  updateXform();
}

void CutsceneGlint::tick(double time, double step) {
  progress = float(double(progress) + double(rate) * step);
  // Zero at both ends of the life, 1 at progress 0.5.
  const float s = std::sin(progress * std::numbers::pi_v<float>);
  scale = V3(s, s, 1.0f);
  rotation = V3(0.0f, 0.0f, progress * TURN);
  updateXform();
  tickChildren(time, step);
  if (progress >= 1.0f) bDead = true;
}
