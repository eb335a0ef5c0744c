/*
 * Derives both the frame and the height from one phase, so the animation and the bobbing stay in
 * step.
 */
#include "cutscenes/CutsceneMorbletPuppet.h"

#include <cmath>

#include "base/GameRandom.h"
#include "cutscenes/CutsceneSprite.h"
#include "gfx/Texture.h"

namespace {
constexpr float BOB_HEIGHT = 4.0f;
} // namespace

CutsceneMorbletPuppet::CutsceneMorbletPuppet(V3 p)
    : homePosition(p), basePosition(p), sheet(cutsceneSheet(u"morbletPuppet")), phase(gameRandomFloat()) {
  setPosition(p.x, p.y, p.z);
  setSkin(cutsceneFrame(sheet, 0));
}

void CutsceneMorbletPuppet::tick(double time, double step) {
  phase = float(std::fmod(double(phase) + step, 1.0));
  const float tri = phase < 0.5f ? phase : 1.0f - phase;
  const int64_t frames = sheet ? int64_t(sheet->skins.size()) : 1;
  // With 5 frames, phase 0.3 gives floor(2.4) = 2; the last frame shows just around phase 0.5. A
  // null sheet counts as one frame, index 0.
  setSkin(cutsceneFrame(sheet, int64_t(std::floor(float(frames - 1) * 2.0f * tri))));
  position = basePosition + V3(0.0f, BOB_HEIGHT * tri, 0.0f);
  updateXform();
  tickChildren(time, step);
}
