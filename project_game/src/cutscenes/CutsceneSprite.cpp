/*
 * Looks up sheet frames and moves sprites by animated values. Scripts change the values, and tick
 * rebuilds the transform from them, so a position written directly is overwritten by the mover.
 */
#include "cutscenes/CutsceneSprite.h"

#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"

Skin* cutsceneFrame(const Texture* sheet, int64_t frame) {
  if (!sheet || sheet->skins.empty()) return nullptr;
  const auto n = int64_t(sheet->skins.size());
  // The second modulo handles negative frames: with four skins, -1 becomes 3 and 5 becomes 1.
  return sheet->skins[size_t(((frame % n) + n) % n)];
}

Texture* cutsceneSheet(const char16_t* name) {
  if (!qel || !qel->pResourceManager) return nullptr;
  return dynamic_cast<Texture*>(qel->pResourceManager->find(false, name));
}

CutsceneSprite::CutsceneSprite() { scaleFactor.set(1.0f); }

void CutsceneSprite::setPositionNow(V3 p) {
  mover.value = p;
  mover.from = p;
  mover.to = p;
  mover.t = 0.0f;
  setPosition(p.x, p.y, p.z);
}

void CutsceneSprite::moveTo(V3 p, float rate, int32_t easing) {
  // Starting from the current value lets a new move take over in mid-flight without a jump.
  mover.from = mover.value;
  mover.to = p;
  mover.t = 0.0f;
  mover.rate = rate;
  mover.type = easing;
}

void CutsceneSprite::tick(double time, double step) {
  mover.tick(time, step);
  rotation.tick(time, step);
  spin.tick(time, step);
  scaleFactor.tick(time, step);
  position = mover.value;
  Renderable::rotation = V3(0.0f, 0.0f, rotation.value + spin.value);
  const float f = scaleFactor.value;
  Renderable::scale = V3(baseScale.x * f, baseScale.y * f, 1.0f);
  updateXform();
  tickChildren(time, step);
}
